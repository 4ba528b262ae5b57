#include "tools/playtest/Bot.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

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
#include "game/dungeon/rooms/RoomMap.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/dungeon/run/RoomFloor.h"
#include "game/items/chests/Chest.h"
#include "tools/playtest/Navigation.h"
#include "tools/playtest/Sight.h"

namespace md::playtest {

Bot::Bot(Session& session, BotOptions options)
    : session(session), options(std::move(options)), hands(session, this->options.immortal) {}

void Bot::Advance() {
    if (walkFrames >= 0 && walkFrames-- == 0) hands.Walk({0, 0});
    hands.Step();
    frame++;
}

void Bot::Step() {
    Advance();
    if (frame % DecideEvery == 0) Decide();
}

bool Bot::Tap(Object* object) { return hands.Tap(object); }
bool Bot::Tap(std::string_view name) { return hands.Tap(session.GetApp().FindByName(name)); }
void Bot::Hold(Key key, bool down) { hands.Hold(key, down); }
void Bot::Walk(glm::vec2 direction) {
    walkFrames = -1;
    hands.Walk(direction);
}

void Bot::WalkStep(glm::vec2 way) {
    Walk(way);
    // The keys walk at full speed: a step shorter than the walk until the next decision is held
    // only for the frames it takes, or the hero overshoots it and rocks across its line.
    ControllPlayer* hero = ControllPlayer::s();
    float perFrame = hero ? hero->speed() / 100 * hero->SpeedScalee() * static_cast<float>(Frame) : 0;
    if (perFrame <= 0) return;
    int frames = static_cast<int>(std::ceil(glm::length(way) / perFrame));
    if (frames < DecideEvery) walkFrames = frames;
}

std::optional<glm::vec2> Bot::StepFrom(const PlatfomBlueprint& room, glm::vec2 at, glm::vec2 to,
                                       const std::vector<glm::vec2>& obstacles) const {
    std::optional<glm::vec2> step = NextStep(room, at, to, obstacles);
    // A step back onto the path's line shorter than the least the keys walk (a frame held, and
    // the one the body still moves after) is overshot every time, and the hero rocks across the
    // line for good: it walks on from the line instead, a hair beside it.
    ControllPlayer* hero = ControllPlayer::s();
    float least = hero ? 2 * hero->speed() / 100 * hero->SpeedScalee() * static_cast<float>(Frame) : 0;
    if (step && *step != to && glm::distance(*step, at) < least)
        if (std::optional<glm::vec2> on = NextStep(room, *step, to, obstacles); on && *on != *step) step = on;
    return step;
}

void Bot::Press(Key key) { hands.Press(key); }
void Bot::Release() { hands.LetGo(); }

std::string Bot::Place() const {
    const std::string& scene = session.GetApp().SceneName();
    PlatfomBlueprint* room = scene == "Dung1" ? ActiveRoom() : nullptr;
    return fmt::format("{}:{}:{}", scene, PlatManager::Level(), room ? room->platID : -1);
}

void Bot::Decide() {
    App& app = session.GetApp();
    const std::string& scene = app.SceneName();
    if (scene == "StartScreen") {
        // The tutorial offered before a first run is skipped: the run is what is played.
        Object* offer = app.FindByName("tutorial_offer");
        Tap("accept") || Tap(offer ? offer->Find("frame/skip") : nullptr) || Tap(options.hard ? "hard" : "normal") ||
            Tap("newGame");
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
        std::optional<glm::vec2> step = distance > 0.25f ? StepFrom(*room, at, to, {}) : std::nullopt;
        if (step)
            WalkStep(*step - at);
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
    // A chest stands where the map shows floor: the path goes round it.
    std::vector<glm::vec2> obstacles;
    auto* fight = static_cast<Dung*>(room->dung.Get());
    for (Chest* chest : app.FindAll<Chest>())
        if (chest->GetObject().IsActive() && (!fight || fight->CheckInside(chest->GetObject().Position())))
            obstacles.push_back(chest->GetObject().Position());
    std::optional<glm::vec2> step = StepFrom(*room, at, target, obstacles);
    glm::vec2 way = step ? *step - at : target - at;
    // Something the map does not show (a chest, a prop) stands in the way: strike it and
    // step aside for a moment. Progress is measured from where the hero last got to, so that
    // rocking on the spot between two steps does not count as walking.
    if (glm::distance(at, lastAt) > RoomMap::Tile / 2) {
        lastAt = at;
        stillSince = gameSeconds;
    }
    if (double still = gameSeconds - stillSince; still > 2) {
        Hold(Key::Space, frame % 24 < 12);
        // A whole tile aside, however short the step it was stopped on.
        if (still < 2.5 && glm::length(way) > 1e-5f)
            way = (sidesteps % 2 ? 1.0f : -1.0f) * RoomMap::Tile * glm::normalize(glm::vec2(-way.y, way.x));
        if (still > 3) {
            stillSince = gameSeconds;
            sidesteps++;
        }
    }
    WalkStep(way);
    if (options.verbose && frame % 600 == 0) {
        ControllPlayer& hero = *ControllPlayer::s();
        std::fprintf(stderr,
                     "%s    target %.2f %.2f%s way %.2f %.2f%s dir %.2f %.2f stun %d falling %d speed %.2f x%.2f "
                     "time x%.2f keyboard %d still %.1f\n",
                     options.label.c_str(), target.x, target.y, toPortal ? " (portal)" : "", way.x, way.y,
                     step ? "" : " (no path)", hero.dir.x, hero.dir.y, hero.isStun, hero.isFalling, hero.speed(),
                     hero.SpeedScalee(), app.Time().TimeScale(), hero.UseKeyBoard, gameSeconds - stillSince);
    }
}

}  // namespace md::playtest
