// The newsletter panel, shown once per installation a moment after its scene starts. The flag
// is saved before the panel shows, so leaving the scene within the delay uses up the showing.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace md {

class NewLetterPanel : public Component {
public:
    static void Describe(Type<NewLetterPanel>& type) {
        type.Field("panel", &NewLetterPanel::panel)
            .Field("key", &NewLetterPanel::key)
            .Field("delay", &NewLetterPanel::delay);
    }

    Ref<Object> panel;
    std::string key;  // the save-store flag that records the showing
    float delay = 1;

    void OnCreate() override;
};

}  // namespace md
