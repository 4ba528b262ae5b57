/*
 * Opens a web address when its button is pressed. The address starts as the scene's value and may
 * be replaced once by the remote one after a delay; the check for a web address is made at the
 * press, so it covers both.
 */
#include "game/online/notices/ButtonLink.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/App.h"
#include "game/online/backend/BackendManager.h"

namespace md {

MD_COMPONENT(ButtonLink);

bool ButtonLink::IsWebAddress(const std::string& address) {
    std::string lower = address.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (std::string_view scheme : {"http://", "https://"})
        if (lower.starts_with(scheme) && address.size() > scheme.size()) return true;
    return false;
}

void ButtonLink::OnCreate() {
    // The callback runs later, so it holds a Ref and looks the button up again instead of keeping
    // a raw pointer.
    Ref<ButtonLink> self(this);
    GetApp().Delay(
        RemoteDelay,
        [self] {
            ButtonLink* link = self.Get();
            if (!link) return;
            std::string remote = BackendManager::GetValueRemoteConfig(link->key).AsString();
            // An empty remote value leaves the scene's address in place.
            if (remote.empty())
                Log::Info("cant get string value with key: {}", link->key);
            else
                link->url = remote;
        },
        &GetObject());
}

void ButtonLink::Button() {
    if (!IsWebAddress(url)) {
        Log::Warn("{}: \"{}\" is not an http or https address; not opened", GetObject().Name(), url);
        return;
    }
    GetApp().GetPlatform().Device().OpenUrl(url);
}

}  // namespace md
