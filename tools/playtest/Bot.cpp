#include "tools/playtest/Bot.h"

#include <cstdio>
#include <deque>
#include <optional>

#include <fmt/format.h>

#include "engine/scene/Object.h"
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

namespace md::playtest {

namespace {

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

}  // namespace

PlatfomBlueprint* ActiveRoom() {
    if (Dung* current = PlatManager::currentDung(); current && current->GetObject().IsActive())
        if (current->platfomBlueprint) return current->platfomBlueprint.Get();
    MapBuilder* builder = MapBuilder::s();
    return builder ? builder->curPlatActive() : nullptr;
}

Bot::Bot(Session& session, BotOptions options) : session(session), options(std::move(options)) {}

void Bot::Advance() {
    App& app = session.GetApp();
    session.Platform().Advance(Frame);
    app.Step();
    frame++;
    if (!options.immortal) return;
    if (*PlayerSeams::run) (*PlayerSeams::run)->SetHeath((*PlayerSeams::run)->MaxHeath());
    // A blow larger than the whole health would still kill between two refills: the hero
    // also takes no damage at all, renewed before each hold runs out.
    if (ControllPlayer::s() && app.Time().Time() >= nextHold) {
        ControllPlayer::HoldInvulnerable(HoldSeconds);
        nextHold = app.Time().Time() + HoldSeconds / 2;
    }
}

void Bot::Step() {
    Advance();
    if (frame % 6 == 0) Decide();
}

bool Bot::Tap(Object* object) {
    if (!object || !object->IsActive()) return false;
    auto* rect = object->Get<UiRect>();
    if (!rect) return false;
    UiSystem& ui = session.GetApp().Get<UiSystem>();
    glm::vec2 at = ui.CanvasToWindow(rect->CanvasBounds().Centre());
    session.Platform().Touch(9, TouchPhase::Began, at);
    Advance();
    session.Platform().Touch(9, TouchPhase::Ended, at);
    Advance();
    return true;
}

bool Bot::Tap(std::string_view name) { return Tap(session.GetApp().FindByName(name)); }

void Bot::Hold(Key key, bool down) {
    bool& held = keys[key];
    if (held == down) return;
    held = down;
    if (down)
        session.Platform().PressKey(key);
    else
        session.Platform().ReleaseKey(key);
}

void Bot::Walk(glm::vec2 direction) {
    constexpr float Dead = 0.02f;
    Hold(Key::D, direction.x > Dead);
    Hold(Key::A, direction.x < -Dead);
    Hold(Key::W, direction.y > Dead);
    Hold(Key::S, direction.y < -Dead);
}

void Bot::Press(Key key) {
    session.Platform().PressKey(key);
    Advance();
    session.Platform().ReleaseKey(key);
}

void Bot::Release() {
    for (auto& [key, held] : keys)
        if (held) {
            held = false;
            session.Platform().ReleaseKey(key);
        }
}

std::string Bot::Place() const {
    const std::string& scene = session.GetApp().SceneName();
    PlatfomBlueprint* room = scene == "Dung1" ? ActiveRoom() : nullptr;
    return fmt::format("{}:{}:{}", scene, PlatManager::Level(), room ? room->platID : -1);
}

void Bot::Decide() {
    App& app = session.GetApp();
    const std::string& scene = app.SceneName();
    if (scene == "StartScreen") {
        Tap("accept") || Tap(options.hard ? "hard" : "normal") || Tap("newGame");
        return;
    }
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    if (scene == "Prison") {
        Object* gate = app.FindByName("threshold");
        Walk(gate ? gate->Position() - avatar->GetObject().Position() : glm::vec2(0, 1));
        return;
    }
    if (scene != "Dung1" || !ActiveRoom()) {
        Walk({0, 0});
        return;
    }
    DecideInDungeon();
}

void Bot::DecideInDungeon() {
    App& app = session.GetApp();
    PlatfomBlueprint* room = ActiveRoom();
    glm::vec2 at = ControllPlayer::s()->GetObject().Position();
    double gameSeconds = GameSeconds();
    if (options.verbose && frame % 600 == 0)
        std::fprintf(stderr, "%s  %s monsters %d list %zu spawning %d cleared %d at %.2f %.2f\n", options.label.c_str(),
                     room->tagNode.c_str(), MonsterSystem::MonCount(), MonsterSystem::monster->size(),
                     *MonsterSystem::spawning, room->dung.Get() ? static_cast<Dung*>(room->dung.Get())->lvFinish : -1,
                     at.x, at.y);
    if (options.verbose && frame % 600 == 0)
        for (const Ref<Object>& entry : *MonsterSystem::monster)
            if (Object* monster = entry.Get())
                std::fprintf(stderr, "%s    %s at %.2f %.2f active %d; room at %.2f %.2f %dx%d\n",
                             options.label.c_str(), monster->Name().c_str(), monster->Position().x,
                             monster->Position().y, monster->IsActive(), room->GetObject().Position().x,
                             room->GetObject().Position().y, room->templ->map.width, room->templ->map.height);
    if (Object* monster = NearestMonster(at)) {
        // A swing hurts what it sweeps into: keep a short step away from the target.
        glm::vec2 to = monster->Position();
        float distance = glm::distance(to, at);
        std::optional<glm::vec2> step = distance > 0.25f ? NextStep(*room, at, to) : std::nullopt;
        if (step)
            Walk(*step - at);
        else if (distance > 0.13f)
            Walk(to - at);
        else
            Walk(distance < 0.06f ? at - to : glm::vec2(0, 0));
        // Swings and bursts start on a press: hold the attack, let go now and then.
        Hold(Key::Space, frame % 48 < 36);
        if (frame % 240 == 0) Press(Key::C);
        return;
    }
    Hold(Key::Space, false);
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
        target = room->doorways[static_cast<size_t>(door)].Get() ? room->doorways[static_cast<size_t>(door)]->Position()
                                                                 : room->GetDoorPos(door);
    }
    if (toPortal && glm::distance(target, at) < 0.12f) {
        Walk({0, 0});
        Press(Key::E);
        return;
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
        Hold(Key::Space, frame % 24 < 12);
        if (still < 2.5) way = (sidesteps % 2 ? 1.0f : -1.0f) * glm::vec2(-way.y, way.x);
        if (still > 3) {
            stillSince = gameSeconds;
            sidesteps++;
        }
    }
    Walk(way);
}

}  // namespace md::playtest
