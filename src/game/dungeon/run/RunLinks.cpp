// Connects the run's questions and notices to the co-op hub, the loading screen, the chest
// spawner and the HUD. A hook that is already set (a test's, or another part's) is kept.
#include "game/dungeon/run/RunLinks.h"

#include <memory>
#include <optional>

#include "engine/scene/App.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/hud/HudBars.h"
#include "game/screens/hud/HudCounters.h"
#include "game/screens/loading/Loading.h"

namespace md {

namespace {

// Fills a hook only while it is empty, so whoever sets it first wins and calling Install again
// leaves it as it was.
template <class F, class G>
void Keep(AppLocal<F>& hook, G&& value) {
    if (!*hook) *hook = std::forward<G>(value);
}

// Scans the scene numbers from 0 up to and including testArea; a scene numbered above testArea
// would not be found by its name.
std::optional<sceneIndex> SceneByName(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(sceneIndex::testArea); i++)
        if (SceneName(static_cast<sceneIndex>(i)) == name) return static_cast<sceneIndex>(i);
    return std::nullopt;
}

// Holds the signal connections made by Install. Null until the first call, it also marks whether
// they have been made.
AppLocal<std::shared_ptr<std::vector<Connection>>> screens{};

}  // namespace

// The handlers look their targets up when they run, not here, so Install may come before the HUD
// or the panels exist.
void RunLinks::Install() {
    Keep(DungeonSeams::isMaster, [] { return MultiplayerSession::isMaster(); });
    Keep(DungeonSeams::roomHardMode, [] { return MultiplayerSession::RoomHardMode(); });
    Keep(DungeonSeams::roomPlayerNames, [] { return MultiplayerSession::RoomPlayerNames(); });
    Keep(DungeonSeams::cmdSetDung, [](int index) { MultiplayerSession::CmdSetDung(index); });
    Keep(DungeonSeams::cmdLvFinish, [] { MultiplayerSession::CmdLvFinish(); });
    Keep(DungeonSeams::cmdEnterPortal, [] { MultiplayerSession::CmdEnterPortal(); });
    Keep(DungeonSeams::cmdPlayerReadyDung, [] { MultiplayerSession::CmdPlayerReadyDung(); });
    Keep(DungeonSeams::cmdSpawnChest,
         [](glm::vec2 at, int quality) { MultiplayerSession::CmdSpawnChest(at, quality); });
    Keep(DungeonSeams::spawnChest, [](glm::vec2 at, int quality) { ObjectManager::SpawnChest(at, quality); });
    // The loading screen takes a scene number, so a name with no number is loaded directly,
    // without that screen.
    Keep(DungeonSeams::loadThroughLoading, [](const std::string& name) {
        std::optional<sceneIndex> scene = SceneByName(name);
        if (!scene) {
            App::Current().LoadScene(name);
            return;
        }
        Loading::LoadSceneLoading(*scene);
    });
    // Without a panel the call does nothing.
    Keep(DungeonSeams::revive, [](float share) {
        if (ContinutPanel* panel = ContinutPanel::s()) panel->Revive(share);
    });
    // The hooks above guard themselves one by one, but a signal accepts further handlers: without
    // this return a second Install would connect each of them again, and one event would run its
    // handler twice.
    if (*screens) return;
    *screens = std::make_shared<std::vector<Connection>>();
    std::vector<Connection>& links = **screens;
    // A room number shown while there is no HUD is dropped, not kept for later.
    links.push_back(DungeonSeams::roomNumberShown->Connect([](int room) {
        if (AvatarHUB* hud = AvatarHUB::s()) hud->SetTextRoom(room);
    }));
    links.push_back(DungeonSeams::moneyPanelShown->Connect([](bool shown) {
        if (MoneyUI* money = MoneyUI::s->Get()) money->SetPanel(shown);
    }));
    links.push_back(DungeonSeams::moneyIconsRefreshed->Connect([] {
        if (MoneyUI* money = MoneyUI::s->Get()) money->RefeshIcon();
    }));
    // Passed on as another signal, so the run needs to know nothing of the panel that shows the
    // names.
    links.push_back(DungeonSeams::waitPanelShown->Connect(
        [](bool shown, std::vector<std::string> names) { CoopSeams::waitForOtherPlayer->Emit(shown, names); }));
    // Raises the loading screen's flag once the run reports its level as loaded.
    links.push_back(DungeonSeams::levelLoaded->Connect([] { *Loading::Loaded = true; }));
}

}  // namespace md
