/*
 * Rolls a chest's loot when it appears and throws it out as pick-ups when it opens. On the first
 * frame the level is settled, the contents, picture and lock follow from it, and the chest joins
 * the room under an id made from its place. A click, a hit that uses up the last health and the
 * room's message all lead to Break, which walks the contents, shows the opening and leaves marking
 * and removal to the base class. The base's broke flag, set only after that walk, keeps the loot
 * from dropping twice.
 */
#include "game/items/chests/Chest.h"

#include <cmath>
#include <exception>

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/sprite/BlasterSpriteCircle.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/world/ItemMono.h"

namespace md {

// The field "chestLevel" is bound to the raw level, not to the setter, so a loaded value is not
// clamped here and brings no picture; OnFirstFrame sets the picture later. The method name
// "RpcBreak" must stay equal to the string that Cmdbreak sends.
void Chest::Describe(Type<Chest>& type) {
    type.Extends<Object_Behavior>()
        .Field("chest", &Chest::chest)
        .Field("Skin", &Chest::Skin)
        .Field("Locker", &Chest::Locker)
        .Field("Locked", &Chest::Locked)
        .Field("randLock", &Chest::randLock)
        .Field("NumberOfCoint", &Chest::NumberOfCoint)
        .Field("ChestDung", &Chest::ChestDung)
        .Field("openEff", &Chest::openEff)
        .Field("chestLevel", &Chest::level)
        .Method("Click", &Chest::Click)
        .Method("RpcBreak", &Chest::RpcBreak);
}

namespace {

/// The landing effect shown under a chest shortly after it appears.
constexpr int LandingEffect = 37;

/// Every client of a co-op room but the master.
bool NotMasterInRoom() {
    // With the co-op flag set but no connection or room, this is false, so such a client drops the
    // whole contents itself.
    if (!*GamePlay::isMultiplay) return false;
    const Realtime* realtime = App::Current().Find<Realtime>();
    return realtime && realtime->InRoom() && !realtime->IsMasterClient();
}

}  // namespace

const Chest::Table& Chest::LevelTable(int level) {
    // Each row holds the item chance, the four rarity weights (they add up to 100) and the coin
    // range. The first row gives 2 to 8 coins, as the upper bound is excluded.
    static const Table tables[Levels] = {
        {0.6f, {80, 15, 5, 0}, 2, 9},
        {1.0f, {35, 55, 10, 0}, 3, 15},
        {1.0f, {10, 40, 40, 10}, 6, 19},
        {1.0f, {5, 20, 40, 35}, 12, 39},
    };
    // Clamped here as well, since a loaded level bypasses the setter: 7 reads the last row, -1 the
    // first.
    return tables[std::clamp(level, 0, Levels - 1)];
}

void Chest::chestLevel(int value) {
    level = std::clamp(value, 0, Levels - 1);
    GenerateSprite();
}

void Chest::OnFirstFrame() {
    Object_Behavior::OnFirstFrame();
    if (ChestDung) {
        // Each test runs only when the one before failed, so as percentages the levels come out at
        // 70, 18, 7.2 and 2.88. In the remaining 1.92 percent the chest keeps the level it was
        // loaded with.
        if (RandV2::Rand100(70))
            level = 0;
        else if (RandV2::Rand100(60))
            level = 1;
        else if (RandV2::Rand100(60))
            level = 2;
        else if (RandV2::Rand100(60))
            level = 3;
    }
    // Must follow the level roll, which picks the table row. It appends to the contents, so item
    // ids set in content stay in front of the rolled ones.
    GenerateRateBaseOnLevel();
    GenerateSprite();
    if (randLock) {
        // The contents and the picture were rolled for the level it had.
        Locked = RandV2::Rand01(0.5f);
        level = 0;
    }
    if (Object* lock = Locker.Get()) lock->SetActive(Locked);
    Delay(0.7f, [this] {
        if (EffManager* effects = EffManager::s())
            effects->Spawn(GetObject().Position() - glm::vec2(0, 0.05f), LandingEffect);
    });
    JoinRoomView();
}

void Chest::GenerateRateBaseOnLevel() {
    const Table& table = LevelTable(level);
    if (RandV2::Rand01(0.25f)) chest.push_back(ItemIds::AmmoPack);
    // A chance of 1 skips the random draw altogether.
    if (table.itemChance >= 1 || RandV2::Rand01(table.itemChance)) {
        // The weights are copied before baking, so the shared row keeps its raw numbers for the
        // next chest.
        typeRate = table.rates;
        RandV2::Bake(typeRate);
        int rarity = RandV2::GetRandIndexBakedRate(typeRate);
        ItemPref* item =
            rarity < 0 ? nullptr : ItemManager::GetRandSpawbableItemForChest(static_cast<RareType>(rarity));
        // A draw that finds no item still leaves an entry, 0, which Break skips.
        chest.push_back(item ? item->id : 0);
        if (level == 1) Log::Info("generate items");
    }
    NumberOfCoint = RandV2::EngineRange(table.coinsFrom, table.coinsTo);
    // Coins are stored as one entry each, so 5 coins become five separate pick-ups. The lowest
    // range starts at 2, so the cast never meets a negative count.
    chest.insert(chest.end(), static_cast<size_t>(NumberOfCoint), ItemIds::Coin);
}

void Chest::GenerateSprite() {
    // With fewer pictures than levels the sprite keeps the one it has.
    if (level >= static_cast<int>(Skin.size())) return;
    if (auto* sprite = Get<Sprite>()) sprite->image = Skin[static_cast<size_t>(level)];
}

void Chest::Damage(float dame, bool isCritical, int fromPlayer) {
    // The base counts the hit first and may call Break, which refuses while the chest is locked.
    // With one hit of health, the first hit only takes the key and the second opens the chest,
    // because the count is by then at or below zero.
    Object_Behavior::Damage(dame, isCritical, fromPlayer);
    if (!Locked) return;
    MyBag* bag = MyBag::s();
    // One key is taken at most, since Locked is cleared right after. Clicking never gets here, so
    // only a hit can unlock.
    if (!bag || !bag->FindAndRemove(ItemIds::ChestKey)) return;
    Locked = false;
    if (Object* lock = Locker.Get()) {
        if (BlasterSpriteCircle* blaster = BlasterSpriteCircle::s->Get())
            if (auto* sprite = lock->Get<Sprite>()) blaster->Blast(sprite->image, lock->WorldMatrix());
        lock->SetActive(false);
    }
}

void Chest::Break() {
    // Tested before any loot is laid; the base's own check comes too late to stop a second drop.
    if (Locked || broke) return;
    glm::vec2 at = GetObject().Position();
    bool coinsOnly = NotMasterInRoom();
    for (int id : chest) {
        if (id == 0) continue;
        if (coinsOnly && id != ItemIds::Coin) continue;
        // A failing item is logged and passed over. If the exception left the loop, broke would
        // stay false and the next press would drop the earlier items again.
        try {
            Object* holder = ItemManager::SpawnNewItem(at, id);
            if (ItemMono* mono = holder ? holder->Get<ItemMono>() : nullptr)
                mono->MoveAnimation(at + glm::vec2(RandV2::EngineRange(-0.4f, 0.4f), RandV2::EngineRange(-0.3f, 0.3f)),
                                    RandV2::EngineRange(0.5f, 1.0f));
        } catch (const std::exception& error) {
            Log::Warn("chest: item {} was not dropped: {}", id, error.what());
        }
    }
    ShowOpening();
    BaseBreak();
    if (*GamePlay::isMultiplay) Cmdbreak();
}

void Chest::ShowOpening() {
    EffManager* effects = EffManager::s();
    Object* shown = effects ? effects->Spawn(GetObject().Position(), openEff) : nullptr;
    if (!shown) return;
    if (auto* animator = shown->Get<SpriteAnimator>()) {
        // The skin name also serves as the name of the animator controller, so each entry needs
        // both a picture and a controller.
        animator->SetController(level < static_cast<int>(Skin.size()) ? Skin[static_cast<size_t>(level)]
                                                                      : "chest_level0");
        animator->Restart("opening");
    }
}

void Chest::Cmdbreak() {
    auto* view = Get<NetworkView>();
    Realtime* realtime = GetApp().Find<Realtime>();
    // View id 0 means the chest never joined the room, for instance because its id was taken; then
    // nothing is sent.
    if (!view || view->ViewId() == 0 || !realtime || !realtime->InRoom()) return;
    realtime->Call<Chest>(*view, RpcTarget::Others, "RpcBreak");
}

// Runs the full Break, which sends the message once more; a copy already broken stops at the broke
// check, so the exchange dies out.
void Chest::RpcBreak() { Break(); }

int Chest::SyncViewId(glm::vec2 pos) {
    // Scene views carry ids below the first actor's block; chests take the top of that range.
    constexpr int First = 70000, Count = 30000;
    // Rounding to hundredths absorbs tiny float differences between clients. The place (1, 0)
    // gives x = 100 and y = 0, a hash of 7385609300, remainder 29300 and so id 99300.
    auto x = static_cast<int64_t>(std::lround(pos.x * 100)), y = static_cast<int64_t>(std::lround(pos.y * 100));
    uint64_t hash = static_cast<uint64_t>(x) * 73856093u ^ static_cast<uint64_t>(y) * 19349663u;
    return First + static_cast<int>(hash % Count);
}

void Chest::JoinRoomView() {
    // Every client spawns its own copy at the same place, so the place names the view.
    auto* view = Get<NetworkView>();
    Realtime* realtime = GetApp().Find<Realtime>();
    if (!view || view->ViewId() != 0 || !realtime || !realtime->InRoom()) return;
    int id = SyncViewId(GetObject().Position());
    if (realtime->FindView(id)) {
        Log::Warn("chest: view id {} is taken; this chest opens alone", id);
        return;
    }
    // The id is set the way content sets it, then the view joins the room's.
    struct Quiet : LoadContext {
        void Error(const std::string& message) override { Log::Warn("chest: {}", message); }
        // The id is a plain number, so neither objects nor templates have to be resolved.
        void ResolveObject(const std::string&, std::function<void(Object*)>) override {}
        const Object* FindTemplate(const std::string&) override { return nullptr; }
    } context;
    for (const FieldInfo& field : TypeOf<NetworkView>().fields)
        if (field.name == "viewId") field.read(*view, Json(id), context);
    realtime->Register(*view);
}

void ChestTutorial::GenerateRateBaseOnLevel() {
    // Nothing is drawn and no coins are added, so the level has no effect on these contents.
    chest.insert(chest.end(), {ItemIds::ElementStone, ItemIds::ElementStone, Material, Material});
}

MD_COMPONENT(Chest);
MD_COMPONENT(ChestTutorial);

}  // namespace md
