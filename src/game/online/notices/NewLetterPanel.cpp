/*
 * Switches a panel on after a delay, unless the save store already holds the flag under its key.
 */
#include "game/online/notices/NewLetterPanel.h"

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/store/SaveStore.h"

namespace md {

MD_COMPONENT(NewLetterPanel);

void NewLetterPanel::OnCreate() {
    // Without a key there is no flag to record the showing, so the panel is not shown at all.
    if (key.empty()) {
        Log::Warn("{}: the newsletter panel has no key", GetObject().Name());
        return;
    }
    auto& store = GetApp().Get<SaveStore>();
    if (store.Load(key, false)) return;
    store.Save(key, true);
    Ref<Object> shown = panel;
    GetApp().Delay(
        delay,
        [shown] {
            if (Object* target = shown.Get()) target->SetActive(true);
        },
        &GetObject());
}

}  // namespace md
