// The profiles `playtest run` starts from: a fresh one (the data folder as a new player finds it)
// or a maxed one, written into the save before the title screen, as a player would have it after
// buying and upgrading everything the hub sells.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace md::playtest {

enum class Profile { Fresh, Maxed };

/// The profile of that name ("fresh" or "maxed"); none for any other.
std::optional<Profile> ProfileNamed(std::string_view name);

/// Every character bought with every stat at its maximum, every skin and book of each bought,
/// every pet and effect bought (the last pet chosen, as buying one chooses it), every item and
/// enchantment the cultist sells unlocked and each enchantment at its top tier. Which character
/// and book are in use is left to the player, who chooses them on the character window.
void WriteMaxedProfile();

}  // namespace md::playtest
