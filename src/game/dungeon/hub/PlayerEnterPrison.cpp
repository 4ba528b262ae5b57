/*
 * Prepares the hub in stages that depend on each other. Creation installs the hooks other objects
 * call, and the first frame starts a routine that counts the visit, resets the run state and then
 * waits for the bag and the player before touching either. A last step is deferred past that
 * routine to set the light and refresh the skills. The review prompt lives in the shared
 * AnnounceManager window, so teardown has to detach it from this object. The yard is built
 * separately, when its own component is created.
 */
#include "game/dungeon/hub/PlayerEnterPrison.h"

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/App.h"
#include "engine/ui/ModalWindow.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/hub/MultiplayerHUB.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/minimap/MiniMap.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/light/LightCycle.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/screens/character/Win1.h"
#include "game/screens/loading/Loading.h"

namespace md {

void PlayerEnterPrison::Describe(Type<PlayerEnterPrison>& type) {
    type.Method("SetToZoomCamNormal", &PlayerEnterPrison::SetToZoomCamNormal)
        .Method("LateStart", &PlayerEnterPrison::LateStart);
}
MD_COMPONENT(PlayerEnterPrison);

void PlayerEnterPrison::OnCreate() {
    // The hooks are installed at creation, ahead of this object's first frame. InstallPanels fills
    // only empty hooks, so coming back to the hub does not replace those already set.
    PlatManager::InstallSeams();
    Win1::InstallSeams();
    HubSeams::InstallPanels();
    *Win1::trial = -1;
}

void PlayerEnterPrison::OnFirstFrame() { Start(Entry()); }

void PlayerEnterPrison::SetToZoomCamNormal() {
    Delay(2, [] {
        if (CamControl* camera = CamControl::s()) camera->SetToNormalZoom(0.3f);
    });
}

// The test is for equality, so the prompt belongs to one visit: a stored 1 becomes 2 and asks,
// while a stored 2 becomes 3 and does not. The count is saved before the prompt opens, so leaving
// it unanswered does not bring it back.
void PlayerEnterPrison::CountVisit() {
    int visits = DataManager::Load(enterCountKey, 0) + 1;
    DataManager::Save(enterCountKey, visits);
    if (visits != ReviewVisit) return;
    AnnounceManager* announce = AnnounceManager::s();
    if (!announce) return;
    auto text = [](const char* record) { return CorvixLocal::GetStringData("Dungeon", record); };
    // Both answers clear this flag, which tells OnDestroy whether the prompt may still be open.
    reviewOpen = true;
    announce->ModalWindow(
        text("ThankForPlaying"), text("ReviewAsk"),
        [this] {
            reviewOpen = false;
            App::Current().GetPlatform().Device().RequestReview();
        },
        [this] { reviewOpen = false; }, text("GotIt"), text("Cancel"));
}

void PlayerEnterPrison::OnDestroy() {
    // A player who walks into the gate past the prompt must not meet it over the first room.
    if (!reviewOpen) return;
    // The modal window is shared, so its title is compared first; another message that has taken
    // its place must stay open.
    if (AnnounceManager* announce = AnnounceManager::s())
        if (ModalWindow* window = announce->modalWindow.Get();
            window && window->titleText == CorvixLocal::GetStringData("Dungeon", "ThankForPlaying")) {
            // The callbacks capture `this`, so they are dropped before closing and cannot run on
            // an object that is being destroyed.
            window->onConfirm = window->onCancel = nullptr;
            window->Close();
        }
}

// Runs before Entry's first wait, so the old run's state is gone by the time the bag and the
// player are used. The money signals come last, once the new PlayerInfo exists.
void PlayerEnterPrison::ResetRun() {
    *MapBluePrint::mapMultiplayGenerated = false;
    PlayerInfo::NewPlayerInFo();
    // The loading target is the hub until the run starts: the co-op ready check waits for it.
    *Loading::SceneLoad = sceneIndex::Prison;
    PlatManager::SetLevel(1);
    PlatManager::ResetPlayerNameReady();
    PlayerStatistics::s().ResetStatistics();
    BulletSystem::SetFreeze(false);
    GamePlay::InitSeedItem();
    *GameManager::curScence = sceneIndex::Prison;
    // Every run has its one revive.
    *GameManager::revive = false;
    // A co-op hub visit counts its players' ready declarations afresh.
    if (*GamePlay::isMultiplay) MultiplayerSession::ResetRoom();
    DungeonSeams::moneyIconsRefreshed->Emit();
    DungeonSeams::moneyPanelShown->Emit(true);
}

Routine PlayerEnterPrison::Entry() {
    SetToZoomCamNormal();
    CountVisit();
    ResetRun();
    // The kept bag gets its items at once, so that a player who walks straight into the gate
    // does not go down empty-handed; a bag still to come gets them when it is there.
    if (!MyBag::s()) {
        co_await Seconds(1.2);
        co_await Until([] { return MyBag::s() != nullptr; });
    }
    MyBag::s()->SetDefaultItem();
    // The stats are computed only once the player exists, and after the default items are in the
    // bag.
    co_await Until([] { return ControllPlayer::s() != nullptr; });
    if (MiniMap* minimap = MiniMap::s()) minimap->TurnPanel(false);
    PlayerInfo::s().UpdateAllStat();
    if (SoundManager* sound = SoundManager::s()) sound->PlayBackground(HubMusic);
    DungeonSeams::roomNumberShown->Emit(-1);
    if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(true);
    *checkReward = true;
    if (MultiplayerHUB* coop = MultiplayerHUB::s(); coop && *GamePlay::isMultiplay) coop->SetPanel(true);
    // Deferred with a zero delay, so it runs after this routine's own steps.
    Delay(0, [this] { LateStart(); });
}

void PlayerEnterPrison::LateStart() {
    // Despite its name, the key holds true once the first visit is over: a missing value means a
    // new player, who gets time 1 and has the flag saved below.
    bool returning = DataManager::Load(firstTimePlay, false);
    LightCycle* cycle = LightCycle::s();
    // A returning player now and then finds the yard at another time of day.
    if (returning && !RandV2::Rand01(0.9f) && RandV2::Rand01(0.1f)) {
        // Both rolls must succeed, roughly 0.1 × 0.1, or one entry in a hundred. Nothing is saved
        // here because the flag is already true on this branch.
        if (cycle) cycle->time = RandV2::EngineRange(0.0f, 1.0f);
    } else {
        if (cycle) cycle->time = 1;
        DataManager::Save(firstTimePlay, true);
    }
    if (MyBag* bag = MyBag::s()) bag->RefeshPlayerItemSkill();
    SkillSystem::s().ClearAllSkill(true);
}

void HubYard::Describe(Type<HubYard>& type) { type.Field("map", &HubYard::map); }
MD_COMPONENT(HubYard);

// Needs `map` filled in before creation. A map that does not parse is logged and leaves the hub
// without a yard, while the rest of the scene carries on.
void HubYard::OnCreate() {
    std::string error;
    auto parsed = RoomMap::Parse(map, &error);
    if (!parsed) {
        Log::Error("the hub's yard: {}", error);
        return;
    }
    auto templ = std::make_shared<RoomTemplate>();
    templ->name = "yard";
    templ->tagNode = "Hub";
    templ->map = std::move(*parsed);
    PlatfomBlueprint* yard = BuildRoom(templ, "hub", 1, &GetObject());
    // Puts the room at this object's origin, so moving the object moves the yard.
    yard->GetObject().SetLocalPosition({0, 0});
}

}  // namespace md
