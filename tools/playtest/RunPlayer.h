// The player of `playtest run`: from the title screen into the hub and down through the
// dungeon's levels to the game-over screen. It acts only through touches and keys: it taps the
// screens' buttons, closes the character window the hub opens on arrival, walks with W, A, S and
// D along a path it finds over the room's tiles, fights with Space (and reloads with C) whatever
// monster is nearest, opens the chests it meets, takes a perk on the perk panel, gives up on the
// death panel, takes the exit portal with E, and at the end goes from the game-over screen back
// to the hub. It reads the scene to decide.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include "tools/playtest/Hands.h"
#include "tools/playtest/Session.h"
#include "tools/playtest/Sight.h"

namespace md {
class App;
class Object;
class PlatfomBlueprint;
}  // namespace md

namespace md::playtest {

/// The dungeon's last level: its portal ends the run.
constexpr int LastLevel = 12;

/// What a run came to: its digest hashes these, so the same seed must give the same.
struct Outcome {
    std::string mode;
    int level = 0;
    std::map<int, std::set<int>> rooms;  // per level, the rooms entered
    int kills = 0;
    int coins = 0;
    std::vector<int> items;
    std::vector<std::pair<int, int>> perks;  // id, level
    std::vector<std::string> bosses;

    int RoomCount() const {
        int count = 0;
        for (const auto& [level, entered] : rooms) count += static_cast<int>(entered.size());
        return count;
    }
    std::string Text() const {
        std::string text = fmt::format("{};level {};kills {};coins {};rooms", mode, level, kills, coins);
        for (const auto& [at, entered] : rooms) text += fmt::format(" {}:{}", at, entered.size());
        text += ";items";
        for (int id : items) text += fmt::format(" {}", id);
        text += ";perks";
        for (auto [id, perkLevel] : perks) text += fmt::format(" {}.{}", id, perkLevel);
        text += ";bosses";
        for (const std::string& boss : bosses) text += " " + boss;
        return text;
    }
    /// FNV-1a of the text.
    uint64_t Digest() const {
        playtest::Digest hash;
        hash.Add(Text());
        return hash.value;
    }
};

/// What `playtest run` was asked to play.
struct RunOptions {
    uint64_t seed = 1;
    bool hard = false;
    bool immortal = false;
    bool verbose = false;
    int levels = LastLevel;
    std::optional<std::filesystem::path> shots;
    /// The character and the book (0 is each character's free one) chosen on the hub's
    /// character window; without them, those in use stay.
    std::optional<std::string> character;
    std::optional<int> book;
};

class RunPlayer {
public:
    RunPlayer(Session& session, const RunOptions& options)
        : session(session), app(session.GetApp()), hands(session, options.immortal), options(options) {}

    /// Plays until the run is over, got stuck or played its levels; the result's name, which is
    /// "refused" when the character window would not give the character or book asked for.
    std::string Play();
    /// Why the choice was refused.
    const std::string& Refusal() const { return refusal; }
    const Outcome& Result() const { return outcome; }
    double GameSeconds() const { return gameSeconds; }
    int Shots() const { return static_cast<int>(shotsTaken.size()); }

private:
    void Decide(int frame);
    void InHub();
    bool Choose();
    bool ChooseCharacter();
    bool ChooseBook();
    bool Refuse(std::string why);
    void InDungeon(int frame, PlatfomBlueprint& room);
    void Fight(int frame, PlatfomBlueprint& room, Object& monster);
    void Explore(int frame, PlatfomBlueprint& room);
    bool ChoosePerk();
    float LineSlack() const;
    Object* NextLoot(const PlatfomBlueprint& room, glm::vec2 at);
    void UseArtifacts(int frame, const PlatfomBlueprint& room);
    void Note(PlatfomBlueprint* room);
    void Picture(PlatfomBlueprint& room);
    void Shot(const std::string& name);

    Session& session;
    App& app;
    Hands hands;
    RunOptions options;
    Outcome outcome;
    double gameSeconds = 0, lastProgress = 0;
    std::string lastPlace, ended;
    int lastKills = 0;
    glm::vec2 lastAt{0, 0};
    double stillSince = 0, fightSince = -1;
    int sidesteps = 0;
    std::set<std::string> shotsTaken;
    std::deque<std::string> trace;  // the last moves, for --verbose
    std::set<uint64_t> tried;       // the loot already tried once
    double lastPotion = -100;
    std::map<uint64_t, double> seen;  // when each item was first seen lying
    uint64_t lootTarget = 0;
    double lootSince = 0;
    bool potionForBoss = false;
    bool falling = false;  // for --verbose
    // The choices on the character window: done once, a tap a frame.
    bool chosen = false, boughtCharacter = false, bookOpened = false, boughtBook = false;
    int browsed = 0, bookTaps = 0;
    std::string refusal;
};

}  // namespace md::playtest
