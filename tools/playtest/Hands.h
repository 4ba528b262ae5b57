// The run's player's hands: it touches the screen and holds keys on the test platform, as a
// player does, and nothing else moves the game. Each step moves the test clock one frame.
#pragma once

#include <map>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "tools/playtest/Session.h"

namespace md {
class Object;
}

namespace md::playtest {

class Hands {
public:
    /// `immortal` tops up the hero's health after every frame.
    Hands(Session& session, bool immortal);

    /// One frame of the game.
    void Step();
    /// Taps the centre of a shown UI object; false when it is not shown.
    bool Tap(Object* object);
    /// Taps the UI object at `path` under the scene root `root`.
    bool Tap(std::string_view root, std::string_view path);
    void Hold(Key key, bool down);
    /// Holds the arrow keys (W, A, S, D) that walk along `direction`.
    void Walk(glm::vec2 direction);
    /// A press and its release one frame later.
    void Press(Key key);
    void LetGo();

private:
    static constexpr float HoldSeconds = 30;
    Session& session;
    bool immortal;
    double nextHold = 0;
    std::map<Key, bool> keys;
};

/// The object at `path` under the scene root named `root` (the root itself for an empty path).
Object* Find(App& app, std::string_view root, std::string_view path);
/// Whether the object at `path` under `root` is there and shown.
bool Shown(App& app, std::string_view root, std::string_view path);

}  // namespace md::playtest
