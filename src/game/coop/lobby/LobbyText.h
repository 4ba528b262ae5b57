// The lobby's and the co-op HUD's texts, from the "coop" grid, with their {slots} filled.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace md {

struct LobbyText {
    static constexpr const char* Grid = "coop";
    /// The record's text with each {slot} replaced by its value.
    static std::string Get(std::string_view key,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> slots = {});
};

}  // namespace md
