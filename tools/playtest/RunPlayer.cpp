#include "tools/playtest/RunPlayer.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <ranges>
#include <set>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/App.h"
#include "engine/ui/UiText.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/dungeon/run/RoomFloor.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/chests/Chest.h"
#include "game/items/model/ItemPref.h"
#include "game/items/world/ItemMono.h"
#include "game/screens/character/Win1.h"
#include "tools/playtest/Hands.h"
#include "tools/playtest/Navigation.h"
#include "tools/playtest/Session.h"

namespace md::playtest {
namespace {

// A fight is pictured once it has run this long, when the room is full of monsters.
constexpr double ShotAfter = 2.5;
constexpr float PortalReach = 0.1f;
constexpr float LootReach = 0.1f;
constexpr float ChestReach = 0.2f;
constexpr double LootPatience = 10;
constexpr double LootSettles = 1.5;  // a chest is solid: it is opened from beside it
constexpr int ArtifactEvery = 600;   // frames
constexpr double PotionEvery = 5;
constexpr float LowHealth = 0.5f;
constexpr std::string_view CharacterWindow = "character_window";
constexpr int TapTries = 30;

/// One object among all made in the run.
uint64_t Key(const Object& object) {
    Handle handle = object.GetHandle();
    return (static_cast<uint64_t>(handle.generation) << 32) | handle.index;
}

/// The chests of the room, shut or open: a shut one is looted, and both stand in the way.
std::vector<Chest*> ChestsIn(const PlatfomBlueprint& room) {
    std::vector<Chest*> found;
    auto* fight = static_cast<Dung*>(room.dung.Get());
    for (Chest* chest : App::Current().FindAll<Chest>())
        if (chest->GetObject().IsActive() && (!fight || fight->CheckInside(chest->GetObject().Position())))
            found.push_back(chest);
    return found;
}
/// Whether a short walk from `at` along `way` ends over a pit.
bool PitAhead(const PlatfomBlueprint& room, glm::vec2 at, glm::vec2 way) {
    constexpr float Ahead = RoomMap::Tile * 0.75f;
    if (!room.templ) return false;
    const RoomMap& map = room.templ->map;
    RoomCell cell = RoomFloor::CellAt(map, at + glm::normalize(way) * Ahead - room.GetObject().Position());
    return cell.column >= 0 && cell.row >= 0 && cell.column < map.width && cell.row < map.height &&
           map.IsPit(cell.column, cell.row);
}

/// Where the player got stuck: the room's tiles with the hero's cell, and its doors.
void DescribeStuck(const PlatfomBlueprint& room) {
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar || !room.templ) return;
    const RoomMap& map = room.templ->map;
    glm::vec2 at = avatar->GetObject().Position();
    RoomCell cell = RoomFloor::CellAt(map, at - room.GetObject().Position());
    std::fprintf(stderr, "stuck in room %d (%s) at %.2f %.2f, making for door %d\n", room.platID, room.tagNode.c_str(),
                 at.x, at.y, DoorTowardExit(room));
    for (int door = 0; door < DoorCount; door++) {
        Object* doorway = room.doorways[static_cast<size_t>(door)].Get();
        std::fprintf(stderr, "  door %d linked %d doorway %s\n", door, room.IsLinked(door),
                     !doorway              ? "none"
                     : doorway->IsActive() ? "open"
                                           : "shut");
    }
    for (Portal* portal : App::Current().FindAll<Portal>())
        std::fprintf(stderr, "  portal at %.2f %.2f usable %d shown %d\n", portal->GetObject().Position().x,
                     portal->GetObject().Position().y, portal->InPortal, portal->GetObject().IsActive());
    for (Collider* solid : App::Current().FindAll<Collider>())
        if (Object& near = solid->GetObject(); &near != &avatar->GetObject() && near.IsActive() && solid->IsEnabled() &&
                                               glm::distance(near.Position(), at) < 0.4f)
            std::fprintf(stderr, "  %s %s at %.2f %.2f\n", solid->trigger ? "trigger" : "solid", near.Name().c_str(),
                         near.Position().x, near.Position().y);
    for (Object* monster :
         *MonsterSystem::monster | std::views::transform([](const Ref<Object>& r) { return r.Get(); }))
        if (monster && monster->IsActive())
            std::fprintf(stderr, "  monster %s at %.2f %.2f\n", monster->Name().c_str(), monster->Position().x,
                         monster->Position().y);
    for (PlatfomBlueprint* other : App::Current().FindAll<PlatfomBlueprint>())
        if (other->GetObject().IsActive())
            std::fprintf(stderr, "  active room %d %s at %.2f %.2f\n", other->platID, other->tagNode.c_str(),
                         other->GetObject().Position().x, other->GetObject().Position().y);
    for (Object* hole : App::Current().FindWithTag("Hole"))
        if (hole->IsActive())
            std::fprintf(stderr, "  hole %s of %s at %.2f %.2f\n", hole->Name().c_str(),
                         hole->Parent() ? hole->Parent()->Name().c_str() : "-", hole->Position().x, hole->Position().y);
    auto* fight = static_cast<Dung*>(room.dung.Get());
    std::fprintf(stderr, "  monsters %d, cleared %d\n", MonsterSystem::MonCount(), fight && fight->lvFinish);
    for (int row = 0; row < map.height; row++) {
        std::string line = map.rows[static_cast<size_t>(row)];
        if (row == cell.row && cell.column >= 0 && cell.column < map.width)
            line[static_cast<size_t>(cell.column)] = '@';
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
}

std::string BossName(const Dung& room) {
    EffManager* effects = EffManager::s();
    const UnitID* unit = effects ? effects->GetUnitID(room.bossUnit) : nullptr;
    return unit ? unit->GetObject().Name() : std::to_string(room.bossUnit);
}

}  // namespace

std::string RunPlayer::Play() {
    // A new run reseeds the game's generator from the calendar, so the seed sets the day too.
    session.Platform().SetCalendarMillis(1'700'000'000'000LL +
                                         static_cast<int64_t>(options.seed % 100000) * 86'400'000LL);
    app.LoadScene("StartScreen");
    for (int frame = 0;; frame++) {
        hands.Step();
        gameSeconds += Frame;
        const std::string& scene = app.SceneName();
        int level = PlatManager::Level();
        PlatfomBlueprint* room = scene == "Dung1" ? ActiveRoom() : nullptr;
        if (scene == "Dung1") Note(room);
        if (ControllPlayer* hero = options.verbose ? ControllPlayer::s() : nullptr) {
            if (hero->isFalling && !falling)
                std::fprintf(stderr, "%.1f fell, health %.0f, %s\n", gameSeconds, PlayerInfo::s().Heath(),
                             NearestMonster(hero->GetObject().Position()) ? "fighting" : "walking");
            falling = hero->isFalling;
        }
        std::string place = fmt::format("{}:{}:{}", scene, level, room ? room->platID : -1);
        if (place != lastPlace || outcome.kills != lastKills) {
            if (options.verbose && place != lastPlace) std::fprintf(stderr, "%.1f %s\n", gameSeconds, place.c_str());
            lastPlace = place;
            lastKills = outcome.kills;
            lastProgress = gameSeconds;
        }
        if (scene == "GameOver" && ended.empty()) {
            outcome.level = level;  // 13 once the last level's portal was taken
            ended = level > LastLevel ? "completed" : "died";
        }
        // The run is over once the game-over screen has led the player back to the hub.
        if (!ended.empty() && scene == "Prison") return ended;
        if (!refusal.empty()) return "refused";
        if (scene == "Dung1" && level > options.levels) {
            outcome.level = level;
            return "completed";
        }
        if (gameSeconds - lastProgress > StuckSeconds) {
            if (options.verbose && room) DescribeStuck(*room);
            for (const std::string& line : trace) std::fprintf(stderr, "  %s\n", line.c_str());
            return "stuck";
        }
        Decide(frame);
    }
}

/// Keeps the outcome up to date while a level is played; the run's record is reset at its end.
void RunPlayer::Note(PlatfomBlueprint* room) {
    int level = PlatManager::Level();
    if (level < 1 || level > LastLevel) return;
    outcome.mode = PlatManager::ModeName(PlatManager::mode());
    outcome.level = std::max(outcome.level, level);
    if (!room) return;
    outcome.rooms[level].insert(room->platID);
    if (auto* fight = static_cast<Dung*>(room->dung.Get()); fight && fight->_bossRoom && fight->bossUnit >= 0)
        if (std::string boss = BossName(*fight);
            std::find(outcome.bosses.begin(), outcome.bosses.end(), boss) == outcome.bosses.end())
            outcome.bosses.push_back(boss);
    outcome.kills = SaveData::monsterKillTotal();
    outcome.coins = PlayerStatistics::s().cointTotal;
    outcome.items.clear();
    for (ItemPref* item : MyBag::Items()) outcome.items.push_back(item->id);
    outcome.perks.clear();
    for (const SkillPlayer* perk : SkillSystem::GetAllSkillMainPlayer())
        outcome.perks.emplace_back(perk->id, perk->curLevel());
}

void RunPlayer::Decide(int frame) {
    const std::string& scene = app.SceneName();
    if (scene == "StartScreen") {
        // The tutorial offered before a first run is skipped: the run is what is played.
        hands.Tap(app.FindByName("accept")) || hands.Tap("tutorial_offer", "frame/skip") ||
            hands.Tap(app.FindByName(options.hard ? "hard" : "normal")) || hands.Tap(app.FindByName("newGame"));
        return;
    }
    if (scene == "GameOver") {
        // The reward counts up, then the way back: the pieces of a chest, then the hub.
        hands.Tap("gear_panel", "panel/frame/okay") || hands.Tap("game_over", "frame/back");
        return;
    }
    if (scene == "Prison") return InHub();
    PlatfomBlueprint* room = scene == "Dung1" ? ActiveRoom() : nullptr;
    if (!room || !ControllPlayer::s()) return hands.LetGo();
    InDungeon(frame, *room);
}

void RunPlayer::InHub() {
    // The hub opens the character window on arrival: a player chooses there, then closes it to walk.
    if (Shown(app, CharacterWindow, "panel") && !Choose()) return;
    if (hands.Tap(CharacterWindow, "panel/frame/close")) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    Object* gate = app.FindByName("threshold");
    hands.Walk(gate ? gate->Position() - avatar->GetObject().Position() : glm::vec2(0, 1));
}

/// The character and the book asked for, chosen by the window's buttons; true once they are in
/// use (at once when none was asked for).
bool RunPlayer::Choose() {
    if (chosen) return true;
    if (options.character && !ChooseCharacter()) return false;
    if (options.book && !ChooseBook()) return false;
    const InternalData::Player* inUse = Win1::SaveChar();
    if (options.character && (!inUse || inUse->id != *options.character))
        return Refuse(fmt::format("the character window left {} in use", inUse ? inUse->id : "nobody"));
    if (options.book && inUse && !DataManager::GetIsUse(inUse->GetKeySkill(*options.book)))
        return Refuse(fmt::format("book {} of {} is not in use", *options.book, inUse->id));
    chosen = true;
    return true;
}

/// Browses with the arrow to the character, buying it when it is not owned yet.
bool RunPlayer::ChooseCharacter() {
    Object* label = Find(app, CharacterWindow, "panel/frame/hero/name/label");
    UiText* name = label ? label->Get<UiText>() : nullptr;
    if (!name) return Refuse("the character window shows no name");
    if (name->text != *options.character) {
        if (browsed++ > static_cast<int>(Characters::players().size()))
            return Refuse("the character window has no " + *options.character);
        hands.Tap(CharacterWindow, "panel/frame/hero/next");
        return false;
    }
    if (Shown(app, CharacterWindow, "panel/frame/hero/buy")) {
        if (boughtCharacter) return Refuse(*options.character + " is not owned and the gems do not pay for it");
        boughtCharacter = true;
        hands.Tap(CharacterWindow, "panel/frame/hero/buy");
        return false;
    }
    return true;
}

/// Opens the book's panel, buys it or puts it in use with its button, and closes the panel.
bool RunPlayer::ChooseBook() {
    if (!Shown(app, CharacterWindow, "books/panel")) {
        if (bookOpened) return true;  // closed after the choice
        // The window may not take a tap in its first frames: the book is tapped again.
        if (bookTaps++ > TapTries) return Refuse(fmt::format("book {} does not open its panel", *options.book));
        if (!hands.Tap(CharacterWindow, fmt::format("panel/frame/hero/book{}", *options.book)))
            return Refuse(fmt::format("the character has no book {}", *options.book));
        return false;
    }
    bookOpened = true;
    if (Shown(app, CharacterWindow, "books/panel/box/buy")) {
        if (boughtBook) return Refuse(fmt::format("book {} is not owned and its price is not paid", *options.book));
        boughtBook = true;
        hands.Tap(CharacterWindow, "books/panel/box/buy");
        return false;
    }
    hands.Tap(CharacterWindow, "books/panel/box/close");
    return false;
}

bool RunPlayer::Refuse(std::string why) {
    refusal = std::move(why);
    return false;
}

void RunPlayer::InDungeon(int frame, PlatfomBlueprint& room) {
    if (ChoosePerk()) return;
    // Without --immortal a death ends the run: the player gives up on the death panel.
    if (hands.Tap("death", "panel/frame/giveUp")) return;
    if (options.shots) Picture(room);
    glm::vec2 at = ControllPlayer::s()->GetObject().Position();
    if (Object* monster = NearestMonster(at)) return Fight(frame, room, *monster);
    fightSince = -1;
    Explore(frame, room);
}

/// The perk panel pauses the game with three cards: a tap selects one, a second takes it.
bool RunPlayer::ChoosePerk() {
    if (!Shown(app, "perks", "overlay")) return false;
    hands.LetGo();
    auto card = fmt::format("overlay/card{}", (options.seed + static_cast<uint64_t>(PlatManager::Level())) % 3);
    hands.Tap("perks", card);
    hands.Tap("perks", card);
    return true;
}

void RunPlayer::Fight(int frame, PlatfomBlueprint& room, Object& monster) {
    if (fightSince < 0) fightSince = gameSeconds;
    glm::vec2 at = ControllPlayer::s()->GetObject().Position();
    // A swing hurts what it sweeps into: keep a short step away from the target.
    glm::vec2 to = monster.Position();
    float distance = glm::distance(to, at);
    std::optional<glm::vec2> step = NextStep(room, at, to, {}, LineSlack());
    glm::vec2 way{0, 0};
    if (step && *step != to)
        way = *step - at;
    else if (distance > 0.13f)
        way = to - at;
    else if (distance < 0.06f)
        way = at - to;
    // A monster by a pit is fought from where the hero stands rather than followed in.
    if (way != glm::vec2(0, 0) && PitAhead(room, at, way)) way = {0, 0};
    hands.Walk(way);
    if (options.verbose && frame % 60 == 0) {
        const PhysicalBody* body = monster.Get<PhysicalBody>();
        std::fprintf(stderr, "%.1f fighting %s (%.0f of %.0f) at %.2f, health %.0f of %.0f\n", gameSeconds,
                     monster.Name().c_str(), body ? body->heath : 0.0f, body ? body->MaxHeath : 0.0f, distance,
                     PlayerInfo::s().Heath(), PlayerInfo::GetMaxHeath());
    }
    // Swings and bursts start on a press: hold the attack, let go now and then.
    hands.Hold(Key::Space, frame % 48 < 36);
    if (frame % 240 == 0) hands.Press(Key::C);
    UseArtifacts(frame, room);
}

void RunPlayer::Explore(int frame, PlatfomBlueprint& room) {
    hands.Hold(Key::Space, false);
    glm::vec2 at = ControllPlayer::s()->GetObject().Position();
    glm::vec2 target = room.GetObject().Position();
    bool toPortal = false;
    if (room.tagNode == "End" || room.tagNode == "Boss") {
        for (Portal* portal : app.FindAll<Portal>())
            if (portal->InPortal && portal->GetObject().IsActive()) {
                // The portal is taken from inside its reach.
                Box* reach = portal->Get<Box>();
                target = portal->GetObject().Position() + (reach ? reach->offset : glm::vec2(0, 0));
                toPortal = true;
            }
    } else if (int door = DoorTowardExit(room); door >= 0) {
        Object* doorway = room.doorways[static_cast<size_t>(door)].Get();
        target = doorway ? doorway->Position() : room.GetDoorPos(door);
    }
    // Loot on the way comes first: a shut chest is opened, an item on the floor picked up and a
    // shop's offer bought when the coins suffice, each with the pick-up button.
    std::vector<glm::vec2> obstacles;
    for (Chest* chest : ChestsIn(room)) obstacles.push_back(chest->GetObject().Position());
    if (Object* loot = NextLoot(room, at)) {
        target = loot->Position();
        toPortal = false;
        // What cannot be reached in a while is left behind.
        if (Key(*loot) != lootTarget) {
            lootTarget = Key(*loot);
            lootSince = gameSeconds;
        } else if (gameSeconds - lootSince > LootPatience) {
            tried.insert(lootTarget);
        }
        if (glm::distance(target, at) < (loot->Get<Chest>() ? ChestReach : LootReach)) {
            hands.Walk({0, 0});
            hands.Press(Key::E);
            // One try each: what does not open or cannot be taken is left behind.
            tried.insert(Key(*loot));
            if (options.verbose)
                std::fprintf(stderr, "%.1f tried %s, the bag holds %zu\n", gameSeconds, loot->Name().c_str(),
                             MyBag::Items().size());
            return;
        }
    }
    if (toPortal && glm::distance(target, at) < PortalReach) {
        hands.Walk({0, 0});
        hands.Press(Key::E);
        return;
    }
    std::optional<glm::vec2> step = NextStep(room, at, target, obstacles, LineSlack());
    glm::vec2 way = step ? *step - at : target - at;
    // Something the map does not show (a chest, a prop) stands in the way: strike it and step
    // aside for a moment. Progress is measured from where the hero last got to, so that rocking
    // on the spot between two steps does not count as walking.
    if (glm::distance(at, lastAt) > RoomMap::Tile / 2) {
        lastAt = at;
        stillSince = gameSeconds;
    }
    if (double still = gameSeconds - stillSince; still > 2) {
        hands.Hold(Key::Space, frame % 24 < 12);
        if (still < 2.5) way = (sidesteps % 2 ? 1.0f : -1.0f) * glm::vec2(-way.y, way.x);
        if (still > 3) {
            stillSince = gameSeconds;
            sidesteps++;
        }
    }
    hands.Walk(way);
    if (options.verbose)
        trace.push_back(fmt::format("{:.2f} at {:.3f} {:.3f} target {:.2f} {:.2f} way {:.2f} {:.2f}{}{}", gameSeconds,
                                    at.x, at.y, target.x, target.y, way.x, way.y, step ? "" : " (no path)",
                                    ControllPlayer::s()->isFalling ? " falling" : ""));
    if (trace.size() > 40) trace.pop_front();
}

/// How far off a path's line the hero may stand: more than half of what it walks in a frame,
/// or a quick hero overshoots the line on every frame and never gets on.
float RunPlayer::LineSlack() const {
    constexpr float Least = 0.008f;
    ControllPlayer* hero = ControllPlayer::s();
    float perFrame = hero ? hero->speed() / 100 * hero->SpeedScalee() * static_cast<float>(Frame) : 0;
    return std::max(Least, perFrame * 0.6f);
}

/// The nearest loot of the room not yet tried: a shut chest, an item lying free, or a shop's
/// offer the run's coins pay for.
Object* RunPlayer::NextLoot(const PlatfomBlueprint& room, glm::vec2 at) {
    Object* best = nullptr;
    auto consider = [&](Object& object) {
        if (tried.contains(Key(object))) return;
        if (!best || glm::distance(object.Position(), at) < glm::distance(best->Position(), at)) best = &object;
    };
    for (Chest* chest : ChestsIn(room))
        if (!chest->broke && !chest->Locked) consider(chest->GetObject());
    auto* fight = static_cast<Dung*>(room.dung.Get());
    for (ItemMono* lying : app.FindAll<ItemMono>()) {
        Object& object = lying->GetObject();
        if (!object.IsActive() || lying->picked || lying->Flying() || !lying->item) continue;
        if (lying->item->type() == ItemType::Money) continue;  // coins come to the hero by themselves
        // A chest's loot is thrown about first: it is picked up once it lies still.
        if (gameSeconds - seen.try_emplace(Key(object), gameSeconds).first->second < LootSettles) continue;
        if (fight && !fight->CheckInside(object.Position())) continue;
        if (dynamic_cast<ItemCursed*>(lying)) continue;  // a curse is not worth its price
        if (auto* offer = dynamic_cast<ItemMonoSell*>(lying); offer && !offer->CanSell()) continue;
        consider(object);
    }
    return best;
}

/// The artifact in the second slot now and then in a fight, and the potion in the first when
/// the health runs low or a boss appears.
void RunPlayer::UseArtifacts(int frame, const PlatfomBlueprint& room) {
    if (frame % ArtifactEvery == 0) hands.Press(Key::Num2);
    auto* fight = static_cast<Dung*>(room.dung.Get());
    bool boss = fight && fight->_bossRoom;
    bool low = PlayerInfo::s().Heath() < PlayerInfo::GetMaxHeath() * LowHealth;
    if ((low || (boss && !potionForBoss)) && gameSeconds - lastPotion > PotionEvery) {
        hands.Press(Key::Num1);
        lastPotion = gameSeconds;
        potionForBoss = potionForBoss || boss;
    }
    if (!boss) potionForBoss = false;
}

/// One picture of a fight in each theme met, and one of each boss.
void RunPlayer::Picture(PlatfomBlueprint& room) {
    Dung* fight = room.dung.Get() ? static_cast<Dung*>(room.dung.Get()) : nullptr;
    if (!fight || fightSince < 0 || gameSeconds - fightSince < ShotAfter) return;
    if (fight->_bossRoom) {
        Shot("boss-" + BossName(*fight));
    } else if (MonsterSystem::MonCount() >= 3) {
        Shot("fight-" + room.theme);
    }
}

void RunPlayer::Shot(const std::string& name) {
    if (!shotsTaken.insert(name).second) return;
    std::filesystem::path file = *options.shots / (name + ".png");
    app.Draw();  // the run draws only the frames it pictures
    if (!app.Get<Renderer>().Screenshot(file)) std::fprintf(stderr, "playtest run: no picture %s\n", name.c_str());
}

}  // namespace md::playtest
