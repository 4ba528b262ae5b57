/*
 * Maps value names from content onto Material fields, through a table of member pointers plus two
 * special cases.
 */
#include "engine/render/Material.h"

#include <array>
#include <utility>

namespace md {
namespace {

using Slot = float Material::*;
// A float member pointer cannot reach tint.a, so tintAmount has a null slot and Set handles it
// before the search.
constexpr std::array<std::pair<std::string_view, Slot>, 7> Values{{
    {"glow", &Material::glow},
    {"outline", &Material::outline},
    {"flash", &Material::flash},
    {"wave", &Material::wave},
    {"fire", &Material::fire},
    {"dissolve", &Material::dissolve},
    {"tintAmount", nullptr},
}};

}  // namespace

bool Material::Set(std::string_view name, float value) {
    if (name == "ramp") {
        // The fraction is dropped, so 2.9 selects ramp 2.
        ramp = static_cast<int>(value);
        return true;
    }
    if (name == "tintAmount") {
        tint.a = value;
        return true;
    }
    for (auto& [valueName, slot] : Values)
        if (slot && valueName == name) {
            this->*slot = value;
            return true;
        }
    return false;
}

// Trying the name on a throwaway Material keeps this answer in step with Set.
bool Material::IsName(std::string_view name) {
    Material probe;
    return probe.Set(name, 0);
}

}  // namespace md
