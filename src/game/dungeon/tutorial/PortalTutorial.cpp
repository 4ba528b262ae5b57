#include "game/dungeon/tutorial/PortalTutorial.h"

#include <string>

#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/foundation/store/PlayerData.h"

namespace md {

MD_COMPONENT(PortalTutorial);

void PortalTutorial::Click() {
    Portal::Click();
    // The hub is no dungeon level: no arrival portal waits there.
    *PlatManager::arrivalPending = false;
    PlatManager::LoadThroughLoading(std::string(SceneName(sceneIndex::Prison)));
    PlayerData::s().passTutorial = true;
    PlayerData::Save();
}

}  // namespace md
