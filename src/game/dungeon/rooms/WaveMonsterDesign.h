// One wave recipe of a theme: the monster kinds a wave may hold, with weights, and how many
// kinds a wave draws from them. A theme keeps one recipe per difficulty and kind of room, under
// the difficulty's name followed by "_0" (an ordinary room) or "_1" (a hard room).
#pragma once

#include <string>

#include "game/foundation/random/ObjectRate.h"

namespace md {

class WaveMonsterDesign {
public:
    std::string tag;
    int minNumTypeMonster = 2;
    int maxNumTypeMonster = 5;
    /// Monster unit ids with their weights.
    ObjectRate<int> monster;
    /// The kinds of the current wave, with their weights.
    ObjectRate<int> chosenMonster;

    /// Draws the kinds of the next wave from a refilled bag, so that kinds repeat only when a
    /// wave takes more kinds than the recipe has.
    void DesignNewWave();
    /// One kind of the current wave by weight; -1 when the recipe has no monster.
    int GetMonster();
    int getNumTypeMonster() const;
    /// The recipe's faults, or empty text.
    std::string Check() const;
};

}  // namespace md
