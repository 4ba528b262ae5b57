// Keys by name, as content writes them (`key: Space`).
#pragma once

#include <string_view>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/scene/FieldCodec.h"

namespace md {

// Pairs keys with the text content uses for them. KeyName searches from the top, so a key listed
// twice would show its first name, and a key added to the enum needs a row here to have a name.
template <>
struct EnumNames<Key> {
    // Key::Unknown is written "None", and the digit keys by their digit alone: Key::Num7 is "7".
    // The names are string literals, so views of them stay valid for the whole run.
    static constexpr std::pair<Key, std::string_view> names[] = {
        {Key::Unknown, "None"},
        {Key::A, "A"},
        {Key::B, "B"},
        {Key::C, "C"},
        {Key::D, "D"},
        {Key::E, "E"},
        {Key::F, "F"},
        {Key::G, "G"},
        {Key::H, "H"},
        {Key::I, "I"},
        {Key::J, "J"},
        {Key::K, "K"},
        {Key::L, "L"},
        {Key::M, "M"},
        {Key::N, "N"},
        {Key::O, "O"},
        {Key::P, "P"},
        {Key::Q, "Q"},
        {Key::R, "R"},
        {Key::S, "S"},
        {Key::T, "T"},
        {Key::U, "U"},
        {Key::V, "V"},
        {Key::W, "W"},
        {Key::X, "X"},
        {Key::Y, "Y"},
        {Key::Z, "Z"},
        {Key::Num0, "0"},
        {Key::Num1, "1"},
        {Key::Num2, "2"},
        {Key::Num3, "3"},
        {Key::Num4, "4"},
        {Key::Num5, "5"},
        {Key::Num6, "6"},
        {Key::Num7, "7"},
        {Key::Num8, "8"},
        {Key::Num9, "9"},
        {Key::Space, "Space"},
        {Key::Enter, "Enter"},
        {Key::Escape, "Escape"},
        {Key::Tab, "Tab"},
        {Key::Backspace, "Backspace"},
        {Key::Delete, "Delete"},
        {Key::Left, "Left"},
        {Key::Right, "Right"},
        {Key::Up, "Up"},
        {Key::Down, "Down"},
        {Key::Home, "Home"},
        {Key::End, "End"},
        {Key::LeftShift, "LeftShift"},
        {Key::RightShift, "RightShift"},
        {Key::LeftControl, "LeftControl"},
        {Key::RightControl, "RightControl"},
        {Key::LeftAlt, "LeftAlt"},
        {Key::RightAlt, "RightAlt"},
        {Key::Backquote, "Backquote"},
        {Key::F1, "F1"},
        {Key::F2, "F2"},
        {Key::F3, "F3"},
    };
};

/// The name content uses for a key, as shown on an on-screen control ("Space", "E").
inline std::string_view KeyName(Key key) {
    for (auto& [value, name] : EnumNames<Key>::names)
        if (value == key) return name;
    // A key with no row gives an empty text, unlike Key::Unknown, which gives "None".
    return "";
}

}  // namespace md
