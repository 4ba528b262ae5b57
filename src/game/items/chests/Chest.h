// The dungeon chest: a breakable object that rolls its loot when it appears (an optional
// ammunition pack, at most one item of a rarity drawn by the chest's level, and coins) and
// bursts it out as pick-ups when it is pressed or hit open. A locked chest first takes a key
// from the bag. In co-op every client breaks its own copy: the one that opened it tells the
// others with "RpcBreak", each drops its own coins, and only the master drops the items.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/combat/damage/Damage.h"
#include "game/items/chests/Object_Behavior.h"

namespace md {

class Chest : public Object_Behavior, public IEventPlayerClick {
public:
    static void Describe(Type<Chest>& type);

    static constexpr int Levels = 4;
    /// The contents, in drop order: item ids, 0 for an empty draw.
    std::vector<int> chest;
    /// The picture per level.
    std::vector<std::string> Skin;
    /// The padlock shown on a locked chest.
    Ref<Object> Locker;
    bool Locked = false;
    /// Locks the chest at random when it appears.
    bool randLock = false;
    /// Rarity weights Common, Rare, Epic, Legendary of the last draw.
    std::vector<float> typeRate{0, 0, 0, 0};
    int NumberOfCoint = 0;
    /// The chest rolls its own level when it appears.
    bool ChestDung = false;
    /// The effect that shows the chest opening where it stood; -1: none.
    int openEff = -1;

    void OnFirstFrame() override;
    void Break() override;
    void Damage(float dame, bool isCritical, int fromPlayer) override;

    virtual int chestLevel() const { return level; }
    /// Sets the level (clamped to 0..3) and its picture.
    virtual void chestLevel(int value);
    /// Appends the level's loot to the contents.
    virtual void GenerateRateBaseOnLevel();
    virtual void GenerateSprite();
    void Click() override { Break(); }

    /// Tells the other clients that this chest opened.
    void Cmdbreak();
    void RpcBreak();
    /// The breakable object's own break alone.
    void BaseBreak() { Object_Behavior::Break(); }

    /// The rarity weights and coin range of a level: coins are drawn in [coinsFrom, coinsTo).
    struct Table {
        float itemChance;  // 1: always
        std::vector<float> rates;
        int coinsFrom, coinsTo;
    };
    static const Table& LevelTable(int level);
    /// The network view id every client gives the chest that lies at pos.
    static int SyncViewId(glm::vec2 pos);

protected:
    int level = 0;

private:
    void JoinRoomView();
    void ShowOpening();
};

/// The fixed chest of the tutorial: two element stones and two of its material.
class ChestTutorial : public Chest {
public:
    static void Describe(Type<ChestTutorial>& type) { type.Extends<Chest>(); }
    static constexpr int Material = 651;
    void GenerateRateBaseOnLevel() override;
    /// Keeps the picture it was given.
    void GenerateSprite() override {}
};

}  // namespace md
