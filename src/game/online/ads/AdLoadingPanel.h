// The overlay shown while a requested ad is still loading. The first one made is the one used;
// a later one takes over only when that one is gone. With none, showing and hiding do nothing.
#pragma once

#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace md {

class AdLoadingPanel : public Component {
public:
    static void Describe(Type<AdLoadingPanel>& type) { type.Field("panel", &AdLoadingPanel::panel); }

    static inline AppLocal<Ref<AdLoadingPanel>> s{};
    Ref<Object> panel;

    void SetPanel(bool isOn);
    /// SetPanel on the remembered overlay, when there is one.
    static void Show(bool isOn);

    void OnCreate() override;
};

}  // namespace md
