// playtest run: a player from the title screen into the hub and down through the dungeon's
// levels to the game-over screen. It acts only through touches and keys: it taps the title's
// buttons, walks with W, A, S and D along a path it finds over the room's tiles, fights with
// Space (and reloads with C) whatever monster is nearest, and takes the exit portal with E.
// It reads the scene to decide. The last line is one JSON object.
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/platform/TestPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/dungeon/run/RoomFloor.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/Session.h"

namespace md::playtest {
namespace {

constexpr double StuckSeconds = 180;
constexpr double Frame = 1.0 / 60;

/// FNV-1a over the course of the run.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(const std::string& text) {
        for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
    }
};

class Player {
public:
    Player(Session& session, bool immortal) : session(session), app(session.GetApp()), immortal(immortal) {}

    void Step() {
        session.Platform().Advance(Frame);
        app.Step();
        if (!immortal) return;
        if (*PlayerSeams::run) (*PlayerSeams::run)->SetHeath((*PlayerSeams::run)->MaxHeath());
        // A blow larger than the whole health would still kill between two refills: the hero
        // also takes no damage at all, renewed before each hold runs out.
        if (ControllPlayer::s() && app.Time().Time() >= nextHold) {
            ControllPlayer::HoldInvulnerable(HoldSeconds);
            nextHold = app.Time().Time() + HoldSeconds / 2;
        }
    }

    /// Taps the centre of a UI object with that name; false when there is none shown.
    bool Tap(std::string_view name) {
        Object* object = app.FindByName(name);
        if (!object || !object->IsActive()) return false;
        auto* rect = object->Get<UiRect>();
        if (!rect) return false;
        UiSystem& ui = app.Get<UiSystem>();
        glm::vec2 at = ui.CanvasToWindow(rect->CanvasBounds().Centre());
        session.Platform().Touch(9, TouchPhase::Began, at);
        Step();
        session.Platform().Touch(9, TouchPhase::Ended, at);
        Step();
        return true;
    }

    void Hold(Key key, bool down) {
        bool& held = keys[key];
        if (held == down) return;
        held = down;
        if (down)
            session.Platform().PressKey(key);
        else
            session.Platform().ReleaseKey(key);
    }
    void Walk(glm::vec2 direction) {
        constexpr float Dead = 0.02f;
        Hold(Key::D, direction.x > Dead);
        Hold(Key::A, direction.x < -Dead);
        Hold(Key::W, direction.y > Dead);
        Hold(Key::S, direction.y < -Dead);
    }
    void Press(Key key) {
        session.Platform().PressKey(key);
        Step();
        session.Platform().ReleaseKey(key);
    }

private:
    Session& session;
    App& app;
    static constexpr float HoldSeconds = 30;
    bool immortal;
    double nextHold = 0;
    std::map<Key, bool> keys;
};

/// The next point on a tile path from `from` to `to` inside a room; `to` when it is in reach.
std::optional<glm::vec2> NextStep(const PlatfomBlueprint& room, glm::vec2 from, glm::vec2 to) {
    const RoomMap& map = room.templ->map;
    glm::vec2 origin = room.GetObject().Position();
    auto cellOf = [&](glm::vec2 at) { return RoomFloor::CellAt(map, at - origin); };
    RoomCell start = cellOf(from), goal = cellOf(to);
    auto open = [&](RoomCell cell) {
        if (cell == goal) return true;
        char here = map.At(cell.column, cell.row);
        return map.Walkable(cell.column, cell.row) && here != RoomChar::Breakable && here != RoomChar::Brazier &&
               here != RoomChar::Trap;
    };
    if (start == goal) return to;
    std::map<std::pair<int, int>, RoomCell> came;
    std::deque<RoomCell> queue{start};
    came[{start.column, start.row}] = start;
    const RoomCell steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        RoomCell cell = queue.front();
        queue.pop_front();
        if (cell == goal) break;
        for (RoomCell step : steps) {
            RoomCell next{cell.column + step.column, cell.row + step.row};
            if (next.column < 0 || next.row < 0 || next.column >= map.width || next.row >= map.height) continue;
            if (came.contains({next.column, next.row}) || !open(next)) continue;
            came[{next.column, next.row}] = cell;
            queue.push_back(next);
        }
    }
    if (!came.contains({goal.column, goal.row})) return std::nullopt;
    RoomCell at = goal;
    while (!(came[{at.column, at.row}] == start)) at = came[{at.column, at.row}];
    if (at == goal) return to;
    return origin + map.CellCentre(at);
}

/// The door of `room` on the shortest way to the exit room, preferring rooms not yet entered.
int DoorTowardExit(const PlatfomBlueprint& room) {
    std::map<const PlatfomBlueprint*, int> firstDoor;
    std::deque<const PlatfomBlueprint*> queue{&room};
    firstDoor[&room] = -1;
    while (!queue.empty()) {
        const PlatfomBlueprint* at = queue.front();
        queue.pop_front();
        if (at->tagNode == "End") return firstDoor[at];
        for (int door = 0; door < DoorCount; door++) {
            if (!at->IsLinked(door) || !at->ExitDoor(door)) continue;
            const PlatfomBlueprint* next = at->GetNeibour(door);
            if (!next || firstDoor.contains(next)) continue;
            firstDoor[next] = at == &room ? door : firstDoor[at];
            queue.push_back(next);
        }
    }
    return -1;
}

Object* NearestMonster(glm::vec2 from) {
    Object* best = nullptr;
    float nearest = 1e9f;
    for (const Ref<Object>& entry : *MonsterSystem::monster)
        if (Object* monster = entry.Get(); monster && monster->IsActive())
            if (float d = glm::distance(monster->Position(), from); d < nearest) {
                nearest = d;
                best = monster;
            }
    return best;
}

PlatfomBlueprint* ActiveRoom() {
    if (Dung* current = PlatManager::currentDung(); current && current->GetObject().IsActive())
        if (current->platfomBlueprint) return current->platfomBlueprint.Get();
    MapBuilder* builder = MapBuilder::s();
    return builder ? builder->curPlatActive() : nullptr;
}

}  // namespace
}  // namespace md::playtest

PLAYTEST_COMMAND(run, "--seed N [--mode Normal|Hard] [--immortal] [--verbose] [--data DIR]   title screen to game over",
                 "immortal", "verbose") {
    using namespace md;
    using namespace md::playtest;
    Log::SetEcho(false);
    auto cpuStart = std::chrono::steady_clock::now();
    Session session(arguments);
    Player player(session, arguments.Has("immortal"));
    App& app = session.GetApp();
    Digest digest;
    int exceptionsAtStart = Log::ExceptionCount();
    std::string result = "stuck";
    double gameSeconds = 0, lastProgress = 0;
    std::string lastPlace;
    glm::vec2 lastAt{0, 0};
    double stillSince = 0;
    int sidesteps = 0;
    bool hard = arguments.Get("mode", "Normal") == "Hard";
    if (hard) PlayerInfo::CompleteNormal(true);  // the Hard button opens only after a Normal run

    // A new run reseeds the game's generator from the calendar, so the seed sets the day too.
    uint64_t seed = std::stoull(arguments.Get("seed", "1"));
    session.Platform().SetCalendarMillis(1'700'000'000'000LL + static_cast<int64_t>(seed % 100000) * 86'400'000LL);
    app.LoadScene("StartScreen");
    for (int frame = 0;; frame++) {
        player.Step();
        gameSeconds += Frame;
        const std::string& scene = app.SceneName();
        int level = PlatManager::Level();
        PlatfomBlueprint* room = scene == "Dung1" ? ActiveRoom() : nullptr;
        std::string place = fmt::format("{}:{}:{}", scene, level, room ? room->platID : -1);
        if (place != lastPlace) {
            digest.Add(place + "@" + std::to_string(frame));
            if (room && room->platID == 0) digest.Add(MapBluePrint::PrintMaxtrix());
            if (arguments.Has("verbose")) std::fprintf(stderr, "%.1f %s\n", gameSeconds, place.c_str());
            lastPlace = place;
            lastProgress = gameSeconds;
        }
        if (scene == "GameOver") {
            result = level >= 13 ? "completed" : "died";
            break;
        }
        if (gameSeconds - lastProgress > StuckSeconds) break;
        if (arguments.Has("verbose") && frame % 600 == 0 && room && ControllPlayer::s())
            std::fprintf(stderr, "  %s monsters %d list %zu spawning %d cleared %d at %.2f %.2f\n",
                         room->tagNode.c_str(), MonsterSystem::MonCount(), MonsterSystem::monster->size(),
                         *MonsterSystem::spawning,
                         room->dung.Get() ? static_cast<Dung*>(room->dung.Get())->lvFinish : -1,
                         ControllPlayer::s()->GetObject().Position().x, ControllPlayer::s()->GetObject().Position().y);
        if (frame % 6 != 0) continue;
        if (scene == "StartScreen") {
            player.Tap("accept") || player.Tap(hard ? "hard" : "normal") || player.Tap("newGame");
            continue;
        }
        ControllPlayer* avatar = ControllPlayer::s();
        if (!avatar) continue;
        glm::vec2 at = avatar->GetObject().Position();
        if (scene == "Prison") {
            Object* gate = app.FindByName("threshold");
            player.Walk(gate ? gate->Position() - at : glm::vec2(0, 1));
            continue;
        }
        if (scene != "Dung1" || !room) {
            player.Walk({0, 0});
            continue;
        }
        if (Object* monster = NearestMonster(at)) {
            // A swing hurts what it sweeps into: keep a short step away from the target.
            glm::vec2 to = monster->Position();
            float distance = glm::distance(to, at);
            std::optional<glm::vec2> step = distance > 0.25f ? NextStep(*room, at, to) : std::nullopt;
            if (step)
                player.Walk(*step - at);
            else if (distance > 0.13f)
                player.Walk(to - at);
            else
                player.Walk(distance < 0.06f ? at - to : glm::vec2(0, 0));
            // Swings and bursts start on a press: hold the attack, let go now and then.
            player.Hold(Key::Space, frame % 48 < 36);
            if (frame % 240 == 0) player.Press(Key::C);
            continue;
        }
        player.Hold(Key::Space, false);
        glm::vec2 target = room->GetObject().Position();
        bool toPortal = false;
        if (room->tagNode == "End" || room->tagNode == "Boss") {
            for (Portal* portal : room->GetObject().GetAllInChildren<Portal>())
                if (portal->InPortal) {
                    target = portal->GetObject().Position();
                    toPortal = true;
                }
            if (!toPortal)
                for (Portal* portal : app.FindAll<Portal>())
                    if (portal->InPortal) {
                        target = portal->GetObject().Position();
                        toPortal = true;
                    }
        } else if (int door = DoorTowardExit(*room); door >= 0) {
            target = room->doorways[static_cast<size_t>(door)].Get()
                         ? room->doorways[static_cast<size_t>(door)]->Position()
                         : room->GetDoorPos(door);
        }
        if (toPortal && glm::distance(target, at) < 0.12f) {
            player.Walk({0, 0});
            player.Press(Key::E);
            continue;
        }
        std::optional<glm::vec2> step = NextStep(*room, at, target);
        glm::vec2 way = step ? *step - at : target - at;
        // Something the map does not show (a chest, a prop) stands in the way: strike it and
        // step aside for a moment.
        if (glm::distance(at, lastAt) > 0.02f) {
            lastAt = at;
            stillSince = gameSeconds;
        }
        if (double still = gameSeconds - stillSince; still > 2) {
            player.Hold(Key::Space, frame % 24 < 12);
            if (still < 2.5) way = (sidesteps % 2 ? 1.0f : -1.0f) * glm::vec2(-way.y, way.x);
            if (still > 3) {
                stillSince = gameSeconds;
                sidesteps++;
            }
        }
        player.Walk(way);
    }
    double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuStart).count();
    int exceptions = Log::ExceptionCount() - exceptionsAtStart;
    std::printf(
        "{\"result\":\"%s\",\"level\":%d,\"gameSeconds\":%.1f,\"cpuSeconds\":%.1f,\"exceptions\":%d,"
        "\"digest\":\"%016llx\"}\n",
        result.c_str(), PlatManager::Level(), gameSeconds, cpu, exceptions,
        static_cast<unsigned long long>(digest.value));
    return result == "stuck" || exceptions > 0 ? 1 : 0;
}
