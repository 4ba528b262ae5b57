// The game's scenes; each value's name is the scene's name.
#pragma once

#include <string_view>

namespace md {

enum class sceneIndex {
    Dung1 = 0,
    Prison = 1,
    Exit = 2,
    Null = 3,
    GameOver = 4,
    Tutorial = 5,
    StartScreen = 6,
    Loading = 7,
    testArea = 8
};

inline constexpr std::string_view SceneName(sceneIndex scene) {
    constexpr std::string_view names[] = {"Dung1",    "Prison",      "Exit",    "Null",    "GameOver",
                                          "Tutorial", "StartScreen", "Loading", "testArea"};
    return names[static_cast<int>(scene)];
}

}  // namespace md
