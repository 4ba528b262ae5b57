// The small pieces that tie scene objects to a co-op game: the network id by which every client
// finds its own copy of an item spawned for all, and two switches that show or enable parts of
// a scene only in co-op (or only alone).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace md {

/// The network id of this copy of an item spawned for every client; -1: none.
class NetID : public Component {
public:
    static void Describe(Type<NetID>& type) { type.Field("id", &NetID::id); }
    int id = -1;
};

/// Each time its object is enabled, enables the listed objects' components of one type in
/// co-op and disables them alone; `isRevese` the other way round.
class AutoInitCompomentMultiplay : public Component {
public:
    static void Describe(Type<AutoInitCompomentMultiplay>& type);

    std::vector<Ref<Object>> components;
    /// The type of the components switched on each listed object.
    std::string componentType;
    bool isRevese = false;

    void OnEnable() override;
};

/// Once, before its first frame, shows its object alone and hides it in co-op; `reverse`
/// the other way round.
class DisableObjectMultiplay : public Component {
public:
    static void Describe(Type<DisableObjectMultiplay>& type) {
        type.Field("reverse", &DisableObjectMultiplay::reverse);
    }

    bool reverse = false;

    void OnFirstFrame() override;
};

}  // namespace md
