// Items lying in the world. A holder object keeps an inactive item copy, draws it, offers it
// to the pick-up button, flies it to the player and removes it (in co-op on every client).
// Money-kind items fly to the player by themselves. Shop pedestals stock themselves with a
// random item and sell it for coins in the dungeon or gems in the hub; a cursed pedestal gives
// its item for nothing and curses the player.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Type.h"
#include "game/combat/damage/Damage.h"
#include "game/items/model/ItemPref.h"

namespace md {

class ItemMono : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<ItemMono>& type);

    Ref<ItemPref> item;
    Ref<Sprite> spriteRenderer;
    Ref<Object> lightEffect;
    Ref<Object> rayEffect;
    bool picked = false;
    bool wallCollide = false;
    /// The network id given by a co-op spawn; -1 otherwise.
    int netId = -1;

    void OnFirstFrame() override;
    void OnFrame() override;

    /// The pick-up button's action on this holder.
    void Click() override;
    virtual bool allowSellItem() const { return true; }
    /// Whether the item may be taken at this price (a plain holder costs nothing).
    virtual bool CanSell() { return true; }
    /// Pays for an item that has been taken.
    virtual void Sell() {}
    virtual void LateStart();
    virtual void AutoGenerateItem() {}
    void SellThisItem();
    void MoveToPlayer(float time);
    void ItemCollected();
    void DestroyObject();
    /// Scatters the holder to pos after a random delay of up to 0.5 s (a chest's loot); a path
    /// that leaves the room lands next to the player instead.
    void MoveAnimation(glm::vec2 pos, float time);
    /// A trigger was entered: whether it is tagged "wall".
    void OnContactEnter(const Contact& contact) override;
    bool Flying() const { return flightTime > 0; }

protected:
    void ShowItem();
    /// The local avatar takes the item (into the bag); false when it refuses.
    static bool TakeItem(ItemPref& held);

private:
    float flightTime = 0;
    float flightElapsed = 0;
    float moneyDelay = -1;
    // The scatter: its wait, length, time run, start and target.
    float scatterDelay = -1;
    float scatterTime = 0;
    float scatterElapsed = 0;
    glm::vec2 scatterFrom{0, 0};
    glm::vec2 scatterTo{0, 0};
    void StepScatter(float dt);
};

/// Lays a new copy of one item at its place shortly after the scene starts, then goes.
class SpawnItem : public Component {
public:
    static void Describe(Type<SpawnItem>& type) { type.Field("id", &SpawnItem::id); }
    int id = 0;
    void OnFirstFrame() override;
};

/// Lays a random item of a rarity drawn from its table at its place when the scene starts.
class SpawnItemRandom : public Component {
public:
    static void Describe(Type<SpawnItemRandom>& type) { type.Field("rareList", &SpawnItemRandom::rareList); }
    /// Weights of Common, Rare, Epic and Legendary.
    std::vector<float> rareList{60, 25, 10, 5};
    void OnFirstFrame() override;
};

class ItemMonoSell : public ItemMono {
public:
    static void Describe(Type<ItemMonoSell>& type);

    int value = 0;
    Ref<WorldText> textValue;
    std::vector<int> rand{65, 20, 10, 5};
    int spawnSpecificItem = -1;

    void OnCreate() override;
    bool allowSellItem() const override { return false; }
    bool CanSell() override;
    void Sell() override;
    void AutoGenerateItem() override;
    /// Shows the price of the current offer again.
    virtual void Refesh();
    int FinalValue() const;
    /// The base price of an offer of that rarity on that level.
    static int Price(RareType rareType, int level, int previous);

private:
    bool baked = false;
};

class ItemCursed : public ItemMonoSell {
public:
    static void Describe(Type<ItemCursed>& type) { type.Extends<ItemMonoSell>(); }
    void LateStart() override;
    bool CanSell() override;
    void Sell() override;
};

}  // namespace md
