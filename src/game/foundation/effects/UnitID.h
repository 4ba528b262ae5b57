// The numeric id of a pooled template and of every copy of it: the effect pool spawns and
// parks such objects by id.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class UnitID : public Component {
public:
    static void Describe(Type<UnitID>& type) {
        type.Field("UnitString", &UnitID::UnitString).Field("UnitId", &UnitID::UnitId);
    }
    std::string UnitString;
    int UnitId = -1;
};

}  // namespace md
