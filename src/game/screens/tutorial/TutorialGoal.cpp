/*
 * Polls the game each frame for the one thing a tutorial guide teaches, then asks Tutorial for the
 * next guide after a short hold. OnFrame calls Reached until it succeeds and from then on only
 * measures time. Reached compares the hero with a starting position and dash count taken when the
 * goal first sees him.
 */
#include "game/screens/tutorial/TutorialGoal.h"

#include <glm/geometric.hpp>

#include "engine/scene/App.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/chests/Chest.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/world/ItemMono.h"
#include "game/screens/panels/SetDifficultPanel.h"

namespace md {

void TutorialGoal::Describe(Type<TutorialGoal>& type) {
    type.Field("goal", &TutorialGoal::goal).Field("holdAfter", &TutorialGoal::holdAfter);
}
MD_COMPONENT(TutorialGoal);

// Clearing started as well makes Reached take a new starting position and dash count, so a guide
// shown again does not measure from its earlier showing.
void TutorialGoal::OnEnable() {
    met = false;
    started = false;
}

void TutorialGoal::OnFrame() {
    if (goal == Goal::None) return;
    double now = GetApp().Time().Time();
    if (!met) {
        met = Reached();
        // Rewritten on each frame until the goal is met, so it ends as the time of success: met at
        // 10.0 with a hold of 0.8, the guide moves on from 10.8.
        metAt = now;
        return;
    }
    if (now - metAt < holdAfter) return;
    if (Tutorial* tutorial = Tutorial::s()) tutorial->ShowNextGuide();
}

bool TutorialGoal::Reached() {
    ControllPlayer* hero = ControllPlayer::s();
    if (!started) {
        // The hero may come a few frames after the scene.
        if (!hero) return false;
        started = true;
        from = hero->GetObject().Position();
        dashes = hero->curDashCount;
    }
    Dung* room = PlatManager::currentDung();
    bool fightRoom = room && !room->disableDung && !room->_bossRoom;
    switch (goal) {
    case Goal::None: return false;
    // Straight-line distance from the starting point, not path length: 0.3 out and 0.3 back does
    // not count.
    case Goal::Move: return hero && glm::distance(hero->GetObject().Position(), from) >= MoveDistance;
    case Goal::Dash: {
        // A dash spends a charge; the charges come back on their own.
        if (!hero) return false;
        // The count is compared with the previous frame's, not the first one. Going from 1 to 2 as
        // a charge returns only raises the baseline, and the next drop from 2 to 1 is the dash.
        bool dashed = hero->curDashCount < dashes;
        dashes = hero->curDashCount;
        return dashed;
    }
    case Goal::Attack: return *ControllUiPanel::HodeButton;
    case Goal::EnterFight: return fightRoom && room->entered;
    case Goal::ClearRoom: return fightRoom && room->lvFinish;
    case Goal::OpenChest:
        // An opened chest is gone; its potions lie about, or are already in the bag.
        for (ItemMono* loot : GetApp().FindAll<ItemMono>())
            if (loot->item && loot->item->id == ChestTutorial::Material) return true;
        return MyBag::GetItem(ChestTutorial::Material) != nullptr;
    case Goal::PickUp: return MyBag::GetItem(ChestTutorial::Material) != nullptr;
    case Goal::OpenBag: return BagScreen::s() && BagScreen::s()->isOn;
    }
    return false;
}

}  // namespace md
