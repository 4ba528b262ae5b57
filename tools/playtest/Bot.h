// A player for each game of `playtest coop`: it acts only through the Hands (touches and keys) and
// finds its way with the run's Navigation. It taps the title's buttons, walks along a path over
// the room's tiles, fights with Space (and reloads with C) whatever monster is nearest, and takes
// the exit portal with E. It reads the scene to decide.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "tools/playtest/Hands.h"
#include "tools/playtest/Session.h"
#include "tools/playtest/Sight.h"

namespace md {
class Object;
class PlatfomBlueprint;
}  // namespace md

namespace md::playtest {

struct BotOptions {
    bool immortal = false;
    bool hard = false;
    bool verbose = false;
    /// Written before each line of --verbose, to tell the players of `coop` apart.
    std::string label;
};

class Bot {
public:
    /// The player decides on every this many frames.
    static constexpr int DecideEvery = 6;

    Bot(Session& session, BotOptions options);

    /// One frame of the game: the clock moves on, the game steps and, every sixth frame, the
    /// player decides what to press. Run with this game's App current.
    void Step();
    /// The game's frame, without deciding.
    void Advance();
    /// Presses what the scene calls for: the title's buttons, the way to the hub's gate, or
    /// the dungeon's fights, doors and portals.
    void Decide();

    /// Taps the centre of an active UI object; false when it is not shown.
    bool Tap(Object* object);
    /// Taps the first active UI object of that name.
    bool Tap(std::string_view name);
    void Hold(Key key, bool down);
    void Walk(glm::vec2 direction);
    void Press(Key key);
    /// Lets go of every key.
    void Release();

    /// Where the player stands: scene, level and room, as "Dung1:3:5".
    std::string Place() const;
    int FrameCount() const { return frame; }
    double GameSeconds() const { return frame * Frame; }

private:
    void DecideInDungeon();
    /// Walks `way` from the hero, holding the keys no longer than the hero takes to get there.
    void WalkStep(glm::vec2 way);
    /// The next point of the path from `at` to `to`, one the keys can walk to.
    std::optional<glm::vec2> StepFrom(const PlatfomBlueprint& room, glm::vec2 at, glm::vec2 to,
                                      const std::vector<glm::vec2>& obstacles) const;

    Session& session;
    BotOptions options;
    Hands hands;
    int frame = 0;
    glm::vec2 lastAt{0, 0};
    double stillSince = 0;
    int sidesteps = 0;
    int walkFrames = -1;  // frames left before the walking keys are let go; -1 holds them
};

}  // namespace md::playtest
