// The run controller of the tutorial scene: a level like the dungeon's, but always the same
// few rooms, laid out by hand, where a new player learns to move, fight and loot. It starts
// the hero as a run would and keeps no run on disk: the tutorial cannot be continued, and the
// title screen shows no saved run after it. The tutorial teaches and does not end a run: a
// hero brought low is healed in full.
#pragma once

#include <string>

#include "game/dungeon/run/PlatManager.h"

namespace md {

class PlatManagerTutorial : public PlatManager {
public:
    static void Describe(Type<PlatManagerTutorial>& type);

    /// The chest a cleared tutorial room drops where its last monster fell.
    TemplateRef tutorialChest;
    /// The tutorial's rooms as a map layout record: the start, the fight, the way out.
    std::string layout;
    /// The share of the greatest health below which the hero is healed.
    static constexpr float MercyShare = 0.3f;

    void OnFrame() override;

protected:
    void KeepRun() override;
    void BuildLevel() override;

private:
    Routine ReadyHero();
};

}  // namespace md
