/*
 * Reads the co-op flag when an object is enabled or reaches its first frame and switches scene
 * parts by it; a later change of mode is not followed until such a hook runs again.
 */
#include "game/coop/NetID.h"

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

MD_COMPONENT(NetID);
MD_COMPONENT(AutoInitCompomentMultiplay);
MD_COMPONENT(DisableObjectMultiplay);

void AutoInitCompomentMultiplay::Describe(Type<AutoInitCompomentMultiplay>& type) {
    type.Field("components", &AutoInitCompomentMultiplay::components)
        .Field("componentType", &AutoInitCompomentMultiplay::componentType)
        .Field("isRevese", &AutoInitCompomentMultiplay::isRevese);
}

void AutoInitCompomentMultiplay::OnEnable() {
    // Exclusive or: in co-op with isRevese false, true != false enables; with both true it
    // disables.
    bool on = *GamePlay::isMultiplay != isRevese;
    const TypeInfo* type = TypeInfo::Find(componentType);
    // An unknown type name leaves the listed components as they were.
    if (!type) {
        Log::Warn("{}: no component type \"{}\" to switch", GetObject().Name(), componentType);
        return;
    }
    // Empty references and objects lacking the component are skipped.
    for (const Ref<Object>& entry : components)
        if (Object* object = entry.Get())
            if (Component* component = object->Get(*type)) component->SetEnabled(on);
}

// Equality, unlike the switch above: alone with reverse false, false == false shows the object.
void DisableObjectMultiplay::OnFirstFrame() { GetObject().SetActive(*GamePlay::isMultiplay == reverse); }

}  // namespace md
