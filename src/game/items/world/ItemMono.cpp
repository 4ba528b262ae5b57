/*
 * Runs an item lying in the world: its look, its scatter when thrown, its pickup and its flight to
 * the player. LateStart generates the item, draws it and, for money, starts the timer that sends
 * it to the player. A click goes through CanSell, TakeItem and Sell in that order, and
 * ItemCollected then pays out currency and removes the object. ItemMonoSell and ItemCursed reuse
 * this path with their own generation, condition and payment. The scatter and money timers are
 * idle when negative, the flight when its time is zero.
 */
#include "game/items/world/ItemMono.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/render/Lights.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemSeams.h"

namespace md {

void ItemMono::Describe(Type<ItemMono>& type) {
    type.Field("item", &ItemMono::item)
        .Field("spriteRenderer", &ItemMono::spriteRenderer)
        .Field("lightEffect", &ItemMono::lightEffect)
        .Field("rayEffect", &ItemMono::rayEffect)
        .Method("Click", &ItemMono::Click)
        .Method("SellThisItem", &ItemMono::SellThisItem);
}

void ItemMono::OnFirstFrame() {
    picked = false;
    Delay(0, [this] { LateStart(); });
}

void ItemMono::ShowItem() {
    ItemPref* held = item.Get();
    if (!held) return;
    bool passive = held->type() == ItemType::PassiveItem;
    // Only a passive item gets the light and the ray, and it is drawn as a scroll of its rarity;
    // other kinds show their own picture.
    if (Object* light = lightEffect.Get()) {
        light->SetActive(passive);
        if (Light* glow = light->Get<Light>(); glow && passive)
            glow->tint = glm::vec3(ItemRareTyeDataManager::GetLightColor(held->rareType)) * 0.6f;
    }
    if (Object* ray = rayEffect.Get()) ray->SetActive(passive);
    if (Sprite* sprite = spriteRenderer.Get()) {
        sprite->image = passive ? ItemRareTyeDataManager::GetScrollSprite(held->rareType) : held->sprite();
        sprite->GetObject().SetLocalRotation(held->getRotZ());
    }
}

void ItemMono::LateStart() {
    GetObject().SetLocalScale({1, 1});
    // This must come before ShowItem, which draws whatever `item` holds by then.
    AutoGenerateItem();
    ShowItem();
    ItemPref* held = item.Get();
    if (!held) return;
    // Data the item already has is kept; rolling again would change it.
    if (EnchanableItem* enchanable = held->enchanable(); enchanable && !enchanable->dataGenerated)
        enchanable->TryGenerateData();
    // Money needs no click: OnFrame counts this down and then starts the flight.
    if (held->type() == ItemType::Money) moneyDelay = RandV2::Bound25Percent(0.5f);
}

void ItemMono::OnFrame() {
    float dt = App::Current().Time().DeltaTime();
    if (scatterDelay >= 0) StepScatter(dt);
    if (moneyDelay >= 0) {
        moneyDelay -= dt;
        // Once below zero the timer is idle, so the flight is started a single time.
        if (moneyDelay < 0) MoveToPlayer(RandV2::Bound25Percent(0.65f));
    }
    if (flightTime <= 0) return;
    flightElapsed += dt;
    float t = std::clamp(flightElapsed / flightTime, 0.0f, 1.0f);
    // Slow at first and fast at the end: t = 0.6 gives 1 - 0.8 = 0.2, and t = 1 gives 1.
    float eased = 1 - std::sqrt(1 - t * t);  // ease-in circular
    glm::vec2 target;
    // Without a player position the item stays in place, but its time still runs out and it is
    // collected.
    if (*ItemSeams::playerPosition && (*ItemSeams::playerPosition)(target)) {
        target.y += 0.123f;
        Object& self = GetObject();
        // The step is a share of the distance still left, measured to where the player is now, so
        // the item follows a moving player and lands exactly on the target at t = 1.
        self.SetPosition(self.Position() + (target - self.Position()) * eased);
        self.SetLocalScale(glm::vec2(1 - eased));
    }
    if (t >= 1) {
        // Zeroed before collecting, so a later frame can't pay the same coin out twice.
        flightTime = 0;
        ItemCollected();
    }
}

void ItemMono::Click() {
    ItemPref* held = item.Get();
    // `picked` stops a second click while the item is still flying, which would take and charge
    // for it again.
    if (!held || picked) return;
    if (!CanSell()) return;
    if (held->type() == ItemType::Money) return;
    // The price is paid only once the avatar has really taken the item.
    if (!TakeItem(*held)) return;
    Sell();
    picked = true;
    if (SoundManager* sound = SoundManager::s()) sound->Play(20);
    SaveData::itemCollector(SaveData::itemCollector() + 1);
    // In multiplayer the object is removed at once, without the flight.
    if (*GamePlay::isMultiplay)
        ItemCollected();
    else
        MoveToPlayer(0.2f);
}

bool ItemMono::TakeItem(ItemPref& held) {
    // When the pickup seam is set its answer is final, and the bag below isn't tried.
    if (*ItemSeams::pickUp) return (*ItemSeams::pickUp)(held);
    // Without an avatar to hand it to, the bag takes it; an ammunition pack needs a gun.
    MyBag* bag = MyBag::s();
    if (!bag || held.id == ItemIds::AmmoPack || bag->isFull(held)) return false;
    bag->AddItem(held);
    return true;
}

void ItemMono::SellThisItem() {
    if (ItemPref* held = item.Get()) held->OpenSellPanel();
}

void ItemMono::MoveToPlayer(float time) {
    // One move at a time: a flight ends a scatter still running, and the other way round.
    scatterDelay = -1;
    // The lower bound keeps a time of zero from reading as "no flight" and from dividing by zero
    // in OnFrame.
    flightTime = std::max(time, 0.001f);
    flightElapsed = 0;
}

void ItemMono::ItemCollected() {
    ItemPref* held = item.Get();
    // An empty holder gets -1, matches no currency and is simply removed. Items other than money
    // were already handed over in TakeItem, so they gain nothing here.
    int id = held ? held->id : -1;
    bool money = id == ItemIds::Coin || id == ItemIds::ElementStone || id == ItemIds::Clock;
    if (id == ItemIds::Coin) {
        PlayerInfo::s().Money(PlayerInfo::s().Money() + 2);
        PlayerStatistics::s().cointTotal += 2;
    } else if (id == ItemIds::ElementStone) {
        PlayerStatistics::s().elementStoneTotal += 1;
        PlayerInfo::s().UpdateRock(PlayerInfo::s().UpdateRock() + 1);
    } else if (id == ItemIds::Clock) {
        SaveData::clock(SaveData::clock() + 1);
    }
    if (money)
        if (SoundManager* sound = SoundManager::s()) sound->Play(24);
    DestroyObject();
}

void ItemMono::DestroyObject() {
    // A networked object is also removed through the seam; a `netId` of -1 has no counterpart to
    // remove.
    if (netId != -1 && *GamePlay::isMultiplay && *ItemSeams::cmdDestroyNetIdObject)
        (*ItemSeams::cmdDestroyNetIdObject)(netId);
    App::Current().Destroy(&GetObject());
}

void ItemMono::OnContactEnter(const Contact& contact) {
    if (!contact.trigger) return;
    // The latest trigger contact decides. While the flag is set, StepScatter lets time run but
    // doesn't move the item.
    if (Object* other = contact.other.Get()) wallCollide = other->Tag() == "wall";
}

void ItemMono::MoveAnimation(glm::vec2 pos, float time) {
    flightTime = 0;
    // A random wait of up to half a second, so items thrown in the same frame can set off at
    // different times. Any value from zero up marks the scatter as running.
    scatterDelay = RandV2::EngineRange(0.0f, 0.5f);
    scatterTime = std::max(time, 0.001f);
    scatterElapsed = 0;
    scatterFrom = GetObject().Position();
    scatterTo = pos;
}

void ItemMono::StepScatter(float dt) {
    if (scatterDelay > 0) {
        scatterDelay -= dt;
        if (scatterDelay > 0) return;
        // Exactly zero means "moving": OnFrame keeps calling while the value isn't negative, and
        // the wait above is skipped from now on.
        scatterDelay = 0;
    }
    scatterElapsed += dt;
    float t = std::clamp(scatterElapsed / scatterTime, 0.0f, 1.0f);
    // Fast at first and slow at the end: halfway through the time, v is already 1 - 0.125 = 0.875.
    float v = 1 - (1 - t) * (1 - t) * (1 - t);  // ease-out cubic
    if (!wallCollide) {
        glm::vec2 point = scatterFrom + (scatterTo - scatterFrom) * v;
        glm::vec2 player;
        // A point outside the room isn't taken. The target becomes a spot close to the player, the
        // item stays where it is for this frame, and the next step is measured on the line from
        // `scatterFrom` to the new target. If either seam is unset the point is used as it is.
        if (*ItemSeams::insideRoom && !(*ItemSeams::insideRoom)(point) && *ItemSeams::playerPosition &&
            (*ItemSeams::playerPosition)(player)) {
            scatterTo = player + glm::vec2(RandV2::EngineRange(-0.1f, 0.1f), RandV2::EngineRange(-0.1f, 0.1f));
        } else {
            GetObject().SetPosition(point);
        }
    }
    if (t >= 1) {
        scatterDelay = -1;
        // A throw that ended against a wall, in it or over a pit leaves the item where a player
        // can reach it.
        if (*ItemSeams::floorNear) GetObject().SetPosition((*ItemSeams::floorNear)(GetObject().Position()));
        ItemPref* held = item.Get();
        // Money flies on to the player as soon as it has landed.
        if (held && held->type() == ItemType::Money) MoveToPlayer(0.8f);
    }
}

void SpawnItem::OnFirstFrame() {
    // The position is read when the wait is over, and the spawner removes itself after use.
    Delay(0.1f, [this] {
        ItemManager::SpawnNewItem(GetObject().Position(), id);
        App::Current().Destroy(&GetObject());
    });
}

void SpawnItemRandom::OnFirstFrame() {
    // The draw gets a copy, so `rareList` keeps its weights.
    std::vector<float> weights = rareList;
    int rare = RandV2::getRandomIndexWithRate(weights);
    // An index outside the four rarities is pulled back into range: -1 would become 0. Unlike
    // SpawnItem, this spawner stays in place.
    ItemManager::SpawnNewItem(GetObject().Position(), static_cast<RareType>(std::clamp(rare, 0, 3)));
}

void ItemMonoSell::Describe(Type<ItemMonoSell>& type) {
    type.Extends<ItemMono>()
        .Field("value", &ItemMonoSell::value)
        .Field("textValue", &ItemMonoSell::textValue)
        .Field("rand", &ItemMonoSell::rand)
        .Field("spawnSpecificItem", &ItemMonoSell::spawnSpecificItem);
}

void ItemMonoSell::OnCreate() {
    // The rates are baked once, and before AutoGenerateItem draws from them.
    if (!baked) RandV2::Bake(rand);
    baked = true;
}

int ItemMonoSell::Price(RareType rareType, int level, int previous) {
    int base = 0;
    switch (rareType) {
    case RareType::Common: base = 15; break;
    case RareType::Rare: base = 30; break;
    case RareType::Epic: base = 60; break;
    case RareType::Legendary: base = 110; break;
    // A rarity without a base price keeps the price it had.
    default: return previous;
    }
    // Each level adds a quarter of the base, rounded down in total: Rare at level 2 costs 30 + 15
    // = 45, Common at level 1 costs 15 + 3 = 18.
    return base + static_cast<int>(level * 0.25f * base);
}

void ItemMonoSell::AutoGenerateItem() {
    Log::Info("{}", "item generated");
    ItemPref* chosen = nullptr;
    // -1 asks for a random item; any other number is the id to sell.
    if (spawnSpecificItem == -1) {
        int tries = 0;
        for (; tries < 10; tries++) {
            RareType rare = static_cast<RareType>(RandV2::GetRandIndexBakedRate(rand));
            ItemPref* drawn = ItemManager::GetRandItemForSell(rare);
            if (!drawn) {
                Log::Info("{}", "GET ITEM FOR SALE IS NULL");
                continue;
            }
            // Stored before the money test, so if no try gives anything better the last money item
            // drawn is offered. `tries` reaches 10 only when the loop never broke off.
            chosen = drawn;
            if (drawn->type() != ItemType::Money) break;
        }
        if (tries == 10) Log::Info("{}", "infinity loop");
        if (!chosen) {
            if (WorldText* text = textValue.Get()) text->text.clear();
            // With no item CanSell refuses, so the empty stand can't be bought from.
            item = Ref<ItemPref>();
            return;
        }
    } else {
        chosen = ItemManager::GetItem(spawnSpecificItem);
    }
    // The stand sells a copy placed under itself, not the item it was given by the catalogue.
    Object* copy = chosen ? App::Current().Instantiate(chosen->GetObject(), &GetObject()) : nullptr;
    if (!copy) {
        Log::Info("{}", "cant spawn item: " + std::to_string(spawnSpecificItem));
        return;
    }
    ItemPref* offer = copy->Get<ItemPref>();
    offer->SetPoint(GetObject(), false);
    item = Ref<ItemPref>(offer);
    // Without a dungeon the price is that of level 1.
    int level = *GamePlay::dungeonLevel ? (*GamePlay::dungeonLevel)() : 1;
    value = Price(offer->rareType, level, value);
    Refesh();
}

int ItemMonoSell::FinalValue() const {
    // The discounts don't add up: with both items held the 70 one applies. Fractions are dropped,
    // so 45 becomes 31.
    if (CombatSeams::HaveItemLocal(ItemIds::Discount70)) return static_cast<int>(value * 0.7f);
    if (CombatSeams::HaveItemLocal(ItemIds::Discount80)) return static_cast<int>(value * 0.8f);
    return value;
}

void ItemMonoSell::Refesh() {
    // CanSell and Sell work the price out again themselves, so this label needs another Refesh to
    // show a discount gained later.
    if (WorldText* text = textValue.Get()) text->text = std::to_string(FinalValue());
}

bool ItemMonoSell::CanSell() {
    ItemPref* held = item.Get();
    MyBag* bag = MyBag::s();
    if (!held || (bag && bag->isFull(*held))) return false;
    // The scene chooses the currency, and Sell must use the same pairs: Money in "Dung1", Gem in
    // "Prison". Anywhere else the item can't be bought.
    const std::string& scene = App::Current().SceneName();
    if (scene == "Dung1") return PlayerInfo::s().Money() >= FinalValue();
    if (scene == "Prison") return PlayerInfo::s().Gem() >= FinalValue();
    return false;
}

void ItemMonoSell::Sell() {
    // The balance isn't checked here; Click has already asked CanSell.
    const std::string& scene = App::Current().SceneName();
    if (scene == "Dung1")
        PlayerInfo::s().Money(PlayerInfo::s().Money() - FinalValue());
    else if (scene == "Prison")
        PlayerInfo::s().Gem(PlayerInfo::s().Gem() - FinalValue());
}

void ItemCursed::LateStart() {
    ItemMono::LateStart();
    // Cleared last, because generating the item in the base step writes a price on the label.
    if (WorldText* text = textValue.Get()) text->text.clear();
}

bool ItemCursed::CanSell() {
    ItemPref* held = item.Get();
    MyBag* bag = MyBag::s();
    // There is no price to meet, just room in the bag when there is one.
    return held && !(bag && bag->isFull(*held));
}

void ItemCursed::Sell() {
    // The curse takes the place of a payment. Click calls this after TakeItem has succeeded, so a
    // refused item doesn't curse the player.
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(CorvixLocal::GetStringData("UI", "youcursed"),
                              CorvixLocal::GetStringData("UI", "youcurseddes"), nullptr, nullptr, "Got it", "cancel");
    if (*ItemSeams::setCursed) (*ItemSeams::setCursed)();
}

MD_COMPONENT(ItemMono);
MD_COMPONENT(ItemMonoSell);
MD_COMPONENT(ItemCursed);
MD_COMPONENT(SpawnItem);
MD_COMPONENT(SpawnItemRandom);

}  // namespace md
