/*
 * Runs a room's fight from the first step inside to the chest. DungEntry passes the trigger's
 * contact to PlayerEntered, which starts the Entry routine; that shuts the room, gathers the
 * players and calls StartSpawnMonster. WaveRoutine then counts Wave down while SpawnPointMonster
 * makes the monsters, and CheckWave leads to LvFinish. The flags entered, StartSpawn and lvFinish
 * keep a stage from running twice, and WaveRoutine reads lvFinish again after its waits because
 * the room can finish meanwhile. In co-op the master spawns, and shared steps go through the
 * DungeonSeams hooks.
 */
#include "game/dungeon/run/Dung.h"

#include <cmath>

#include <glm/common.hpp>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/minimap/MiniMap.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/RoomDressing.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/RoomFloor.h"
#include "game/dungeon/tutorial/PlatManagerTutorial.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"

namespace md {

void Dung::Describe(Type<Dung>& type) {
    type.Field("Wall", &Dung::Wall)
        .Field("platfomBlueprint", &Dung::platfomBlueprint)
        .Field("hardModeLogo", &Dung::hardModeLogo)
        .Field("disableDung", &Dung::disableDung)
        .Method("StartSpawnMonster", &Dung::StartSpawnMonster)
        .Method("DestroyAllMonster", &Dung::DestroyAllMonster)
        .Method("LvFinish", &Dung::LvFinish);
}
MD_COMPONENT(Dung);

void DungEntry::Describe(Type<DungEntry>& type) { type.Field("dung", &DungEntry::dung); }
MD_COMPONENT(DungEntry);

void DungEntry::OnContactEnter(const Contact& contact) {
    Dung* room = dung.Get();
    // Both refs are resolved at the moment of contact, and a contact with either one gone is
    // dropped.
    Object* other = contact.other.Get();
    if (room && other) room->PlayerEntered(*other);
}

void Dung::OnCreate() {
    // A blueprint set in the editor wins; otherwise the one on this same object is used.
    if (!platfomBlueprint) platfomBlueprint = Ref<PlatfomBlueprint>(Get<PlatfomBlueprint>());
    PlatfomBlueprint* room = platfomBlueprint.Get();
    if (!room) return;
    room->dung = Ref<Component>(this);
    if (Object* entry = room->entry.Get()) {
        boxcollider2D = Ref<Box>(entry->Get<Box>());
        // A relay already on the entry object is reused, so that one contact does not reach the
        // room twice.
        auto* relay = entry->Get<DungEntry>() ? entry->Get<DungEntry>() : entry->Add<DungEntry>();
        relay->dung = Ref<Dung>(this);
    }
    if (!hardModeLogo) {
        // The hard room's mark: a skull on the floor by the room's top wall.
        Object* logo = GetApp().CreateObject("hard_logo", &GetObject());
        // The mark starts hidden because its active flag doubles as the room's hard state, which
        // hardRoom() reads.
        logo->SetActive(false);
        // The offset is from the room's centre: a map 12 tiles high puts the mark 12 / 2 - 2 = 4
        // tiles above it.
        if (room->templ) logo->SetLocalPosition({0, (room->templ->map.height / 2.0f - 2) * RoomMap::Tile});
        auto* mark = logo->Add<Sprite>();
        mark->image = "icon_badge_skull";
        mark->order.value = DrawOrder::Decal;
        hardModeLogo = Ref<Object>(logo);
    }
}

void Dung::OnEnable() {
    // A room can be enabled many times, but its wave count and its share of the hard rooms are
    // settled only once.
    if (!firstActivation) return;
    firstActivation = false;
    PlatManager* run = PlatManager::s();
    if (!run) return;
    // A hard template alone is not enough: once numberOfHardRoom has reached 0, the room is played
    // as an ordinary one.
    if (CheckHardRoom() && !_bossRoom && run->numberOfHardRoom > 0) SetupHardRoom();
    // One is added because WaveRoutine counts down before it spawns: a draw of 2 gives Wave 3,
    // which spawns at 2 and at 1 and finishes at 0.
    Wave = run->GetRandomWave() + 1;
}

void Dung::OnDisable() {
    PlatfomBlueprint* room = platfomBlueprint.Get();
    // The earlier track is known only after Entry has stored it, hence the test of entered.
    if (room && room->tagNode == "SellRoom" && entered)
        if (SoundManager* sound = SoundManager::s()) sound->PlayBackground(curMusicBackGround);
}

glm::vec2 Dung::TopLeft() const {
    PlatfomBlueprint* room = platfomBlueprint.Get();
    if (!room || !room->templ) return GetObject().Position();
    const RoomMap& map = room->templ->map;
    // The outermost ring of tiles is left out: a map 20 wide and 12 high has this corner 9 tiles
    // left of the centre and 5 above it. World y grows upwards.
    return GetObject().Position() + glm::vec2(-(map.width / 2.0f - 1), map.height / 2.0f - 1) * RoomMap::Tile;
}

glm::vec2 Dung::BottomRight() const {
    PlatfomBlueprint* room = platfomBlueprint.Get();
    if (!room || !room->templ) return GetObject().Position();
    const RoomMap& map = room->templ->map;
    return GetObject().Position() + glm::vec2(map.width / 2.0f - 1, -(map.height / 2.0f - 1)) * RoomMap::Tile;
}

glm::vec2 Dung::getSpawnPos() {
    PlatfomBlueprint* room = platfomBlueprint.Get();
    if (!room || !room->templ) return GetObject().Position();
    // RandomPlace answers relative to the room's centre, so the room's position is added.
    return GetObject().Position() + RoomFloor::RandomPlace(room->templ->map);
}

bool Dung::CheckInside(glm::vec2 pos) const {
    // The names fit x only: low is the top-left corner and so holds the larger y, which is why y
    // is tested from high.y up to low.y.
    glm::vec2 low = TopLeft(), high = BottomRight();
    return low.x <= pos.x && pos.x <= high.x && high.y <= pos.y && pos.y <= low.y;
}

bool Dung::CheckHardRoom() const {
    PlatfomBlueprint* room = platfomBlueprint.Get();
    // Tells only that the template is a hard one; whether this room is played as hard is
    // hardRoom()'s answer.
    return room && room->templ && room->templ->hard;
}

void Dung::SetupHardRoom() {
    if (Object* logo = hardModeLogo.Get()) logo->SetActive(true);
    // Takes one from the run's remaining hard rooms, which OnEnable tests before it makes another.
    if (PlatManager* run = PlatManager::s()) run->numberOfHardRoom--;
}

bool Dung::hardRoom() const {
    Object* logo = hardModeLogo.Get();
    return logo && logo->IsActiveSelf();
}

void Dung::SetUpBossRoom(int boss) {
    EffManager* effects = EffManager::s();
    const UnitID* unit = effects ? effects->GetUnitID(boss) : nullptr;
    Log::Info("setting up boss room: {}", unit ? unit->GetObject().Name() : std::to_string(boss));
    // Both are set before the unit is looked up: StartSpawnMonster then never starts waves here,
    // and CarryOnBoss knows which boss to bring back.
    _bossRoom = true;
    bossUnit = boss;
    // The room's ordinary decoration is switched off, as a boss decoration may be placed instead.
    if (auto* deco = GetInParent<SpawnObForDung>()) deco->SetEnabled(false);
    if (PlatManager* run = PlatManager::s())
        if (ObjectRate<std::string>* decos = run->CurrPlat().Templates("BossDeco"); decos && !decos->ObjectList.empty())
            if (const Object* deco = GetApp().GetContent().Template(decos->RandOb()))
                GetApp().Instantiate(*deco, &GetObject())->SetLocalPosition({0, 0});
    if (!unit) {
        Log::Warn("no boss unit {} in the catalogue", boss);
        return;
    }
    bool coop = *GamePlay::isMultiplay;
    // The other clients stop here, or each would spawn a boss of its own.
    if (coop && !DungeonSeams::Master()) return;
    // effects cannot be null here: without it unit would be null and the method would have
    // returned above.
    effects->Spawn(GetObject().Position(), boss, coop);
}

void Dung::StartSpawnMonster() {
    if (StartSpawn) return;
    PlatManager* run = PlatManager::s();
    if (!run) return;
    if (!run->loaded) {
        // Entered while the level was still settling: its doors are already shut, so the fight
        // must start once the level has loaded, or the player would be shut in for good.
        Start(StartWhenLoaded());
        return;
    }
    // Set only once the level has loaded. Set any earlier, it would turn away the second call that
    // StartWhenLoaded makes.
    StartSpawn = true;
    if (_bossRoom) {
        // The boss was already spawned by SetUpBossRoom, so the signal is all that is needed to
        // begin.
        fightStarted->Emit(this);
        return;
    }
    Start(WaveRoutine());
}

void Dung::TakeOverFight() {
    // A finished or disabled room has no fight to carry on, and only the master may run one.
    if (lvFinish || disableDung || !DungeonSeams::Master()) return;
    if (_bossRoom) {
        CarryOnBoss();
        return;
    }
    // Still entering: the entry starts the fight itself once everyone stands in the room.
    if (!entered || StartSpawn) return;
    // entered can still be set on a room that the player has left; only the current room's fight
    // is resumed.
    if (*PlatManager::CurrentDung != Ref<Dung>(this)) return;
    Log::Info("carrying on the fight of room {}", platfomBlueprint ? platfomBlueprint->platID : -1);
    StartSpawnMonster();
}

void Dung::CarryOnBoss() {
    // A leaving player's objects leave with it, so the boss that the old master spawned is gone
    // (or never arrived): unless it was beaten, the new master spawns it again for everyone.
    if (bossUnit < 0 || bossDefeated) return;
    // One living boss anywhere in the scene is enough to leave things as they are, so a second
    // copy is not made.
    for (BossAI* boss : GetApp().FindAll<BossAI>())
        if (!boss->isDead && !boss->GetObject().IsDestroyed()) return;
    EffManager* effects = EffManager::s();
    if (!effects || !effects->GetUnitID(bossUnit)) return;
    Log::Info("carrying on the boss of room {}", platfomBlueprint ? platfomBlueprint->platID : -1);
    effects->Spawn(GetObject().Position(), bossUnit, *GamePlay::isMultiplay);
    // Its fight had begun: the new copy is released at once rather than after its wait.
    if (entered) {
        // The flag may still be set from the first start, and StartSpawnMonster would then return
        // at once.
        StartSpawn = false;
        StartSpawnMonster();
    }
}

Routine Dung::StartWhenLoaded() {
    // The run is looked up anew at each test, so one that is missing for a while only prolongs the
    // wait.
    co_await Until([] {
        PlatManager* run = PlatManager::s();
        return run && run->loaded;
    });
    // If several of these routines were waiting, the first call sets StartSpawn and the others
    // return.
    StartSpawnMonster();
}

namespace {

int LiveMonsters() { return MonsterSystem::MonCount(); }

}  // namespace

Routine Dung::WaveRoutine() {
    co_await Seconds(1);
    while (!lvFinish) {
        // The next wave waits until no monster is left, looking again every 1.5 to 2.5 seconds.
        while (LiveMonsters() > 0) {
            Log::Info("waiting mon == 0");
            co_await Seconds(RandV2::EngineRange(1.5f, 2.5f));
            if (lvFinish) co_return;
        }
        // With Wave at 3 the passes see 2, 1 and 0: two waves are spawned and the third pass ends
        // the room.
        Wave--;
        PlatManager* run = PlatManager::s();
        if (!run) co_return;
        int count = run->MonsterNum();
        // The fraction is cut off: 7 monsters become 10 in a hard room, not 10.5 or 11.
        if (hardRoom()) count = static_cast<int>(count * 1.5f);
        run->ChangeWave(hardRoom());
        if (Wave <= 0) {
            // CheckWave wants exactly 0. If the room is not finished after the wait below, the
            // next pass counts down to -1, which is put back to 0 here, and the finish is asked
            // for again.
            Wave = 0;
            CheckWave();
            // In co-op the room finishes when "RpcLvFinish" comes back.
            co_await Seconds(1);
            continue;
        }
        while (count > 0) {
            if (lvFinish) co_return;
            // A co-op client that is not the master would still count through the wave, but leaves
            // the spawning to the master.
            if (!*GamePlay::isMultiplay || DungeonSeams::Master()) SpawnRoomMonster();
            count--;
            Log::Info("Spawning mon");
            // The pause spreads a wave out: five monsters take between 1 and 5 seconds to be
            // called.
            co_await Seconds(RandV2::EngineRange(0.2f, 1.0f));
        }
    }
}

void Dung::DestroyAllMonster() {
    // Entries may have died or vanished since they were added, so each ref is resolved and only
    // active monsters with a body are killed.
    for (const Ref<Object>& entry : SpawnedMonster)
        if (Object* monster = entry.Get(); monster && monster->IsActive())
            if (auto* body = monster->Get<PhysicalBody>()) body->Death();
    SpawnedMonster.clear();
}

Object* Dung::SpawnMonster(const UnitID& unit) { return SpawnMonster(unit.UnitId); }

Object* Dung::SpawnMonster(int unit) {
    SpawnPointMonster* point = SpawnPointMonster::s->Get();
    if (!point) return nullptr;
    Object* made = point->Spawn(unit);
    // Only a unit that was really made is recorded; the caller gets null otherwise.
    if (made) SpawnedMonster.emplace_back(made);
    return made;
}

void Dung::SpawnRoomMonster() {
    // The routine is started on the spawn point, not on the room, and adds its monster to the
    // room's list when done.
    if (SpawnPointMonster* point = SpawnPointMonster::s->Get()) point->Start(point->Spawn(hardRoom(), Ref<Dung>(this)));
}

bool Dung::CheckWave() {
    int live = LiveMonsters();
    Log::Info("mons {} wave {}", live, Wave);
    // Both conditions are needed: no monsters between two waves is not the end, nor is the last
    // count with monsters still alive.
    if (live == 0 && Wave == 0) {
        // In co-op the request goes through the hook, and LvFinish runs when the call comes back.
        // Alone, or with no hook installed, it runs directly.
        if (*GamePlay::isMultiplay && *DungeonSeams::cmdLvFinish)
            (*DungeonSeams::cmdLvFinish)();
        else
            LvFinish();
    }
    return false;
}

void Dung::LvFinish() {
    if (lvFinish) return;
    // Set before anything else, so that a repeated call does nothing and WaveRoutine stops at its
    // next test.
    lvFinish = true;
    if (MiniMap* minimap = MiniMap::s()) minimap->TurnPanel(true);
    DungeonSeams::moneyPanelShown->Emit(true);
    roomCleared->Emit();
    if (PlatfomBlueprint* room = platfomBlueprint.Get()) room->SetAllDoor(false);
    // Only the list is emptied; unlike DestroyAllMonster, this kills nothing.
    SpawnedMonster.clear();
    if (PlatManager* run = PlatManager::s()) run->LvFinish();
    if (GetApp().SceneName() == SceneName(sceneIndex::Tutorial))
        SpawnTutorialChest();
    else
        SpawnPrizeLvFinish();
}

glm::vec2 Dung::FloorPlaceNear(glm::vec2 at) const {
    // A monster may die at a wall, over a pit or at the hero's feet; a chest must stand on the
    // floor, and never on the hero, whom a solid chest would shut in.
    PlatfomBlueprint* room = platfomBlueprint.Get();
    // Without a map there is no floor to search, so the point is returned as it came.
    if (!room || !room->templ) return at;
    glm::vec2 origin = GetObject().Position();
    ControllPlayer* hero = ControllPlayer::s();
    // NearestPlace works relative to the room's centre. With no hero the place to avoid is put a
    // million units away, where it rules out no floor.
    glm::vec2 avoid = hero ? hero->GetObject().Position() - origin : glm::vec2(1e6f, 1e6f);
    return origin + RoomFloor::NearestPlace(room->templ->map, at - origin, avoid, ChestClearance);
}

glm::vec2 Dung::GatherPoint(glm::vec2 at) const {
    PlatfomBlueprint* room = platfomBlueprint.Get();
    if (!room || !room->templ) return at;
    const RoomMap& map = room->templ->map;
    glm::vec2 origin = GetObject().Position();
    // The two corners are sorted by component, so the result does not depend on which one holds
    // the larger y.
    glm::vec2 low = glm::min(map.EntryMin(), map.EntryMax()), high = glm::max(map.EntryMin(), map.EntryMax());
    glm::vec2 inset(GatherInset * RoomMap::Tile);
    // On a side 10 tiles long, from 0 to 10, a player at 0.2 is moved to 1.5. On one only 2 long
    // the inset bounds cross (1.5 and 0.5); min and max put them back in order, as clamp needs a
    // lower bound that is not above the upper.
    glm::vec2 inside =
        glm::clamp(at - origin, glm::min(low + inset, high - inset), glm::max(low + inset, high - inset));
    // The clamped point may still lie on a wall or pit, so the nearest floor place is taken.
    return origin + RoomFloor::NearestPlace(map, inside);
}

void Dung::SpawnTutorialChest() {
    Delay(ChestDelay, [this] {
        auto* run = dynamic_cast<PlatManagerTutorial*>(PlatManager::s());
        // Without a tutorial run, or without a chest set on it, nothing is dropped.
        if (!run || !run->tutorialChest) return;
        GetApp().Instantiate(*run->tutorialChest.target, FloorPlaceNear(*MonsterSystem::lastPointMonDie), &GetObject());
    });
}

void Dung::SpawnPrizeLvFinish() {
    // The quality is read now and copied into the delayed call, while the place is worked out only
    // when the chest drops, from where the hero stands then.
    int quality = hardRoom() ? 1 : 0;
    Delay(ChestDelay, [this, quality] {
        glm::vec2 at = FloorPlaceNear(*MonsterSystem::lastPointMonDie);
        if (*GamePlay::isMultiplay) {
            // Only the master calls the hook, since it also sends the chest to the others; a call
            // from each client would give several chests.
            if (DungeonSeams::Master() && *DungeonSeams::cmdSpawnChest) (*DungeonSeams::cmdSpawnChest)(at, quality);
        } else if (*DungeonSeams::spawnChest) {
            (*DungeonSeams::spawnChest)(at, quality);
        }
    });
}

void Dung::SetWall(bool isOn) {
    if (PlatfomBlueprint* room = platfomBlueprint.Get()) room->SetAllDoor(isOn);
}

void Dung::TryColiderTrue() {
    // Entry makes its room the current one before it calls this on all rooms, so the room just
    // entered is left as it is.
    if (PlatManager::currentDung() == this) return;
    if (Box* box = boxcollider2D.Get()) box->SetEnabled(true);
    // Lets a later visit run Entry again and make the room current; lvFinish still keeps a cleared
    // room from starting a second fight.
    entered = false;
}

void Dung::PlayerEnterGate(Object& go, int gate) {
    // Until the level has loaded its players are still to be gathered at its start: a door taken
    // now would leave the hero, once gathered, in a room that is no longer shown, outside the
    // one it stands in.
    if (PlatManager* run = PlatManager::s(); run && !run->loaded) return;
    if (PlatfomBlueprint* room = platfomBlueprint.Get()) room->PlayerEnter(go, gate);
}

void Dung::PlayerEntered(Object& avatar) {
    auto* player = avatar.Get<ControllPlayer>();
    if (!avatar.CompareTag("Player") || !player) return;
    // Done before the test of entered, so that the icon is set even when the entry itself is not
    // run again.
    if (MapBuilder* builder = MapBuilder::s()) builder->SetPlayerIcon(platfomBlueprint.Get());
    if (entered) return;
    // Other players' avatars touch the trigger on this client too; each client starts the entry
    // for its own player only.
    if (*GamePlay::isMultiplay && player != ControllPlayer::s()) return;
    Start(Entry(Ref<Object>(&avatar)));
}

Routine Dung::Entry(Ref<Object> avatar) {
    // Set before the first wait, so that further contacts during the gathering do not start a
    // second entry.
    entered = true;
    PlatfomBlueprint* room = platfomBlueprint.Get();
    if (room && room->tagNode == "SellRoom") {
        if (SoundManager* sound = SoundManager::s()) {
            // Remembered for OnDisable, which plays it again when the shop room is switched off.
            curMusicBackGround = sound->curBackgroundID;
            sound->PlayBackground(SellRoomMusic);
        }
    }
    *PlatManager::CurrentDung = Ref<Dung>(this);
    // A disabled room still becomes the current one, but shuts no doors and starts no fight.
    if (disableDung) co_return;
    if (!_bossRoom)
        if (MapBuilder* builder = MapBuilder::s())
            for (const Ref<PlatfomBlueprint>& other : builder->allPlats)
                if (PlatfomBlueprint* alive = other.Get())
                    if (Dung* dung = alive->GetObject().Get<Dung>()) dung->TryColiderTrue();
    // Comes after the loop above, so that walking through a cleared room also makes the others
    // ready to be entered again.
    if (lvFinish) co_return;
    if (*GamePlay::isMultiplay && *DungeonSeams::cmdSetDung && room) (*DungeonSeams::cmdSetDung)(room->platID);
    Delay(EntryDelay, [] {
        if (MiniMap* minimap = MiniMap::s()) minimap->TurnPanel(false);
        DungeonSeams::moneyPanelShown->Emit(false);
    });
    // A boss room's doors are not shut from here.
    if (!_bossRoom) SetWall(true);
    fightStarted->Emit(this);
    // In co-op the one who walked in stands at the trigger's edge: gathered there, a player
    // pulled in could be pushed out of it by the others and never enter, and the master's waves
    // would then never start. A lone player stays where it stepped in.
    if (Object* at = avatar.Get()) {
        // The chosen point is passed on to the call that gathers everyone; the fight starts only
        // after that call has finished.
        glm::vec2 gather = *GamePlay::isMultiplay ? GatherPoint(at->Position()) : at->Position();
        co_await PlayerSystem::TpAllPlayerToStartPoint(gather, 0, true);
    }
    // On the other clients StartSpawn stays false, which is what lets TakeOverFight start the
    // waves if one of them becomes the master.
    if (!*GamePlay::isMultiplay || DungeonSeams::Master()) StartSpawnMonster();
}

void SpawnPointMonster::Describe(Type<SpawnPointMonster>&) {}
MD_COMPONENT(SpawnPointMonster);

void SpawnPointMonster::OnCreate() {
    *s = Ref<SpawnPointMonster>(this);
    // Spawns cut short by the last level's end never arrived.
    *MonsterSystem::spawning = 0;
}

void SpawnPointMonster::ChangePoint() {
    // With no current room the point stays where it was.
    if (Dung* room = PlatManager::currentDung()) GetObject().SetPosition(room->getSpawnPos());
}

Routine SpawnPointMonster::Spawn(bool isHardRoom, Ref<Dung> room) {
    // Announced before the first wait and closed by EndSpawn below. The two must stay paired on
    // every path, so nothing in between returns early, even when no monster is made.
    MonsterSystem::BeginSpawn();
    ChangePoint();
    co_await Seconds(0.1);
    // The effect shows 0.4 seconds before the monster, as a warning to the player.
    if (EffManager* effects = EffManager::s()) effects->Spawn(GetObject().Position(), SpawnEffect);
    co_await Seconds(0.4);
    PlatManager* run = PlatManager::s();
    // Looked up again after the wait, since the manager found before it may be gone by now.
    EffManager* effects = EffManager::s();
    // -1 stands for no monster, and the spawn below is then skipped.
    m_tmpGameOb = run ? run->getRandomMonster(isHardRoom) : -1;
    Object* made = nullptr;
    if (m_tmpGameOb >= 0 && effects) made = effects->Spawn(GetObject().Position(), m_tmpGameOb, *GamePlay::isMultiplay);
    MonsterSystem::EndSpawn();
    // The room may have vanished during the half second, so its ref is tested before the list is
    // touched.
    if (made && room.Get()) room->SpawnedMonster.emplace_back(made);
}

Object* SpawnPointMonster::Spawn(int unit) {
    ChangePoint();
    EffManager* effects = EffManager::s();
    if (!effects) return nullptr;
    // Here the effect and the unit come at the same moment, without the wait and without the
    // BeginSpawn and EndSpawn pair of the wave routine.
    effects->Spawn(GetObject().Position(), SpawnEffect);
    return effects->Spawn(GetObject().Position(), unit, *GamePlay::isMultiplay);
}

}  // namespace md
