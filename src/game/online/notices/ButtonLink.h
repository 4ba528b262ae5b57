// A button that opens a web address, which remote configuration may change: three seconds
// after the button appears the remote value under its key replaces the scene's address. Only
// an http or https address is ever opened, since the remote one comes from elsewhere.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class ButtonLink : public Component {
public:
    static void Describe(Type<ButtonLink>& type) {
        type.Field("key", &ButtonLink::key).Field("url", &ButtonLink::url).Method("Button", &ButtonLink::Button);
    }

    static constexpr float RemoteDelay = 3;

    std::string key;  // the remote-configuration key of the address
    std::string url;

    void Button();
    void OnCreate() override;

    static bool IsWebAddress(const std::string& address);
};

}  // namespace md
