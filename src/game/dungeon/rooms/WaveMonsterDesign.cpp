/*
 * Works in two stages: DesignNewWave draws a few kinds from the recipe in monster into
 * chosenMonster, and GetMonster then draws single monsters from those kinds until the next design
 * replaces them.
 */
#include "game/dungeon/rooms/WaveMonsterDesign.h"

#include "base/Log.h"

namespace md {

void WaveMonsterDesign::DesignNewWave() {
    chosenMonster.ObjectList.clear();
    monster.ResetUnitList();
    int kinds = getNumTypeMonster();
    Log::Info("List Count: {}", monster.ObjectList.size());
    // An empty recipe leaves chosenMonster empty too; GetMonster tests for the same case before it
    // asks for a design.
    if (monster.ObjectList.empty()) return;
    for (int i = 0; i < kinds; i++) chosenMonster.ObjectList.push_back(monster.RandObUnitObAndRate());
}

int WaveMonsterDesign::GetMonster() {
    // The first call may come before a wave was designed, so it makes the design itself.
    if (chosenMonster.ObjectList.empty()) {
        if (monster.ObjectList.empty()) return -1;
        DesignNewWave();
    }
    int index = chosenMonster.RandIndex();
    if (index < 0) index = 0;
    return chosenMonster.ObjectList[static_cast<size_t>(index)].Object;
}

int WaveMonsterDesign::getNumTypeMonster() const {
    return RandV2::EngineRange(minNumTypeMonster, maxNumTypeMonster + 1);
}

std::string WaveMonsterDesign::Check() const {
    if (monster.ObjectList.empty()) return tag + ": no monster";
    if (minNumTypeMonster < 1 || maxNumTypeMonster < minNumTypeMonster) return tag + ": bad number of kinds";
    for (const auto& entry : monster.ObjectList)
        if (entry.rate <= 0) return tag + ": a monster without weight";
    return {};
}

}  // namespace md
