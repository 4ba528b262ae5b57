/*
 * Holds the current run in one replaceable record and routes health, shield and currency changes
 * through it. The health and shield setters cap the value against maxima computed on demand, then
 * emit RunSeams signals for the display and, in multiplayer, for the other players. Coins and
 * element stones live in the record, while gems, ethernal and clock go to SaveData. Save writes
 * the record with the bag's ids as JSON, and LoadFromSave installs it again. Installing a record
 * destroys the previous one, so references from s() must not be kept across it.
 */
#include "game/combat/run/PlayerInfo.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/store/SaveStore.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {

namespace {
StoreFile& RunFile() { return DataManager::Store().File(PlayerInfo::filePath); }
}  // namespace

PlayerInfo& PlayerInfo::s() {
    if (!*current) SetNewInstance(PlayerInfo());
    return **current;
}

void PlayerInfo::s(const PlayerInfo& record) {
    *current = std::make_shared<PlayerInfo>(record);
    // The balance formulas read the hero's attack from the run state.
    *GamePlay::playerAtk = [] { return PlayerInfo::s().atk; };
}

void PlayerInfo::SetNewInstance(const PlayerInfo& record) {
    // The record is in place before the signals go out, so a listener that calls s() finds it
    // instead of creating another.
    s(record);
    RefeshUi();
}

void PlayerInfo::NewPlayerInFo() {
    PlayerInfo record;
    record._Heath = MaxHeath();
    record._Energy = MaxEnergy();
    record._Money = 0;
    record._UpdateRock = 0;
    record.curlevelDung = 1;
    SetNewInstance(record);
    // A new run has its own revive, whatever the last run did with its one.
    *GameManager::revive = false;
    RunSeams::currencyChanged->Emit();
    // These write to the record just installed, so they come after SetNewInstance.
    s().UpdateSpeed();
    s().UpdateATK();
}

// The warnings use the value as passed, and the cap comes before the signals that report the new
// health. With a maximum of 200, a value of 30 gives 0.15: the low-health warning is on and the
// overlay is 0.2. There is no lower limit, so health can go below zero. A maximum of 0 counts as
// ratio 0.
void PlayerInfo::Heath(float value) {
    _Heath = value;
    float max = MaxHeath();
    float ratio = max > 0 ? value / max : 0;
    RunSeams::lowHeathWarning->Emit(ratio <= 0.25f);
    RunSeams::redScreen->Emit(ratio <= 0.1f ? 0.4f : ratio <= 0.2f ? 0.2f : 0.0f);
    _Heath = std::min(_Heath, max);
    if (*GamePlay::isMultiplay) RunSeams::remoteHeath->Emit(_Heath);
    RunSeams::heathChanged->Emit();
}

void PlayerInfo::Energy(float value) {
    _Energy = std::min(value, MaxEnergy());
    if (*GamePlay::isMultiplay) RunSeams::remoteEnergy->Emit(_Energy);
    RunSeams::energyChanged->Emit();
}

void PlayerInfo::Money(int value) {
    _Money = value;
    RunSeams::currencyChanged->Emit();
}

void PlayerInfo::UpdateRock(int value) {
    _UpdateRock = value;
    RunSeams::currencyChanged->Emit();
}

int PlayerInfo::Gem() { return SaveData::gem(); }

void PlayerInfo::Gem(int value) {
    // Read before the write, since only a rise counts toward the collected total: 10 to 25 adds
    // 15, and spending adds nothing.
    int before = SaveData::gem();
    SaveData::gem(value);
    if (value > before) SaveData::gemCollectTotal(SaveData::gemCollectTotal() + (value - before));
    RunSeams::currencyChanged->Emit();
}

int PlayerInfo::Ethernal() { return SaveData::ethernal(); }

void PlayerInfo::Ethernal(int value) {
    SaveData::ethernal(value);
    RunSeams::currencyChanged->Emit();
}

float PlayerInfo::heathPercent() const {
    float max = MaxHeath();
    return max > 0 ? Heath() / max : 0;
}

float PlayerInfo::energyPercent() const {
    float max = MaxEnergy();
    return max > 0 ? Energy() / max : 0;
}

// Health 100 with enchantment 31 at 20 gives 120, and perk 2 at 0.1 makes that 132. Perk 62 then
// adds its share per kill: 0.01 with 50 kills adds 66, for 198. The maximum therefore moves during
// a run and must be asked for again. Without a character it is 0.
float PlayerInfo::MaxHeath() {
    const InternalData::Player* character = Characters::SaveChar();
    float h = character ? character->Heath() : 0;
    float e = CombatSeams::EnchantmentInUse(31) ? CombatSeams::Enchantment(31) / 100.0f : 0.0f;
    int player = mainPlayerId();
    float m = h * (1 + e) * (1 + CombatSeams::PerkPercent(player, 2));
    return m + m * CombatSeams::PerkPercent(player, 62) * static_cast<float>(PlayerStatistics::s().monsterKillTotal);
}

float PlayerInfo::GetMaxShield(bool countArmor) {
    const InternalData::Player* character = Characters::SaveChar();
    float base = character ? character->Energy() : 0;
    if (countArmor)
        for (ItemPref* item : MyBag::Items())
            if (ItemArmor* armor = item->armor(); armor && armor->inUse) {
                base += armor->armorPlus;
                // Only the first armor in use counts.
                break;
            }
    return base;
}

// A shield of 100 becomes 125 with the crystal, 150 with perk 1 at 0.2, and 75 with perk 60 at
// 0.5.
float PlayerInfo::MaxEnergy() {
    float shield = GetMaxShield(true);
    if (CombatSeams::HaveItemLocal(ItemIds::EnergyCrystal)) shield *= 1.25f;
    int player = mainPlayerId();
    return shield * (1 + CombatSeams::PerkPercent(player, 1)) * (1 - CombatSeams::PerkPercent(player, 60));
}

int PlayerInfo::mainPlayerId() { return *RunSeams::localViewId ? (*RunSeams::localViewId)() : -1; }

std::string PlayerInfo::skinPath() {
    const InternalData::Player* character = Characters::SaveChar();
    return character ? character->GetFullKeySkin() : std::string();
}

void PlayerInfo::UpdateSpeed() {
    const InternalData::Player* character = Characters::SaveChar();
    // Without a character to read (the list not there yet), it tries again every second.
    if (!character) {
        // Goes through s() instead of this, because the record may have been replaced when the
        // second is over.
        App::Current().Delay(1, [] { PlayerInfo::s().UpdateSpeed(); });
        return;
    }
    speed = character->Speed();
}

void PlayerInfo::UpdateATK() {
    const InternalData::Player* character = Characters::SaveChar();
    if (!character) {
        App::Current().Delay(1, [] { PlayerInfo::s().UpdateATK(); });
        return;
    }
    atk = character->ATK();
    if (*GamePlay::isMultiplay) RunSeams::remoteAtk->Emit(atk);
}

void PlayerInfo::RefeshUi() {
    RunSeams::currencyChanged->Emit();
    RunSeams::heathChanged->Emit();
    RunSeams::energyChanged->Emit();
}

// Damage drains the shield and passes the excess to health: 50 against a shield of 30 leaves the
// shield at 0 and takes 20 health. Healing goes to health, unless perk 60 is owned and the shield
// is below its maximum; then all of it goes to the shield, and what exceeds the maximum is lost.
void PlayerInfo::TakeDame(float dame) {
    if (dame > 0) {
        float rest = Energy() - dame;
        if (rest < 0) {
            Energy(0);
            Heath(Heath() + rest);
        } else {
            Energy(rest);
        }
        return;
    }
    float heal = -dame;
    bool perk60 = *RunSeams::ownsPerk && (*RunSeams::ownsPerk)(mainPlayerId(), 60);
    if (perk60 && Energy() < MaxEnergy())
        Energy(Energy() + heal);
    else
        Heath(Heath() + heal);
}

int PlayerInfo::Add(int id, int val) {
    switch (id) {
    case ItemIds::Clock: SaveData::clock(SaveData::clock() + val); return SaveData::clock();
    case ItemIds::Coin: return _Money += val;
    case ItemIds::ElementStone: return _UpdateRock += val;
    case ItemIds::Gem: Gem(Gem() + val); return Gem();
    case ItemIds::Ethernal:
        SaveData::ethernal(SaveData::ethernal() + val);
        RunSeams::currencyChanged->Emit();
        return SaveData::ethernal();
    default: return 0;
    }
}

int PlayerInfo::Get(int id) const {
    switch (id) {
    case ItemIds::Clock: return SaveData::clock();
    case ItemIds::Coin: return _Money;
    case ItemIds::ElementStone: return _UpdateRock;
    case ItemIds::Gem: return Gem();
    case ItemIds::Ethernal: return Ethernal();
    default: return 0;
    }
}

std::string PlayerInfo::GetName(int id) {
    switch (id) {
    case ItemIds::Coin: return "Coint";
    case ItemIds::ElementStone: return "UpdateRock";
    case ItemIds::Gem: return "Gem";
    case ItemIds::Ethernal: return "Ethernal";
    default: return "";
    }
}

void PlayerInfo::BuyProcess(int idMoney, int AmountMoney, const std::function<void()>& BuyFail,
                            const std::function<void()>& BuySuccess) {
    bool known = idMoney == ItemIds::Clock || idMoney == ItemIds::Coin || idMoney == ItemIds::ElementStone ||
                 idMoney == ItemIds::Gem || idMoney == ItemIds::Ethernal;
    // A balance equal to the price is enough. An unknown id reads as 0, so it succeeds only for a
    // price of 0 or less, and Add then changes nothing. The amount is taken before BuySuccess
    // runs, which therefore sees the new balance.
    if ((known || AmountMoney <= 0) && Get(idMoney) - AmountMoney >= 0) {
        Add(idMoney, -AmountMoney);
        if (BuySuccess) BuySuccess();
    } else if (BuyFail) {
        BuyFail();
    }
}

bool PlayerInfo::exitSave() { return RunFile().Exists(key); }

void PlayerInfo::Save(bool destroyItemInBag) {
    PlayerInfo& record = s();
    record.items.clear();
    for (ItemPref* item : MyBag::Items()) {
        record.items.push_back(item->id);
        Log::Info("{}", "saved " + std::to_string(item->id));
    }
    // The ids are already in the record by now; clearing the bag earlier would save an empty list.
    if (destroyItemInBag)
        if (MyBag* bag = MyBag::s()) bag->ClearAllItem();
    record.curlevelDung = *GamePlay::dungeonLevel ? (*GamePlay::dungeonLevel)() : record.curlevelDung;
    RunFile().Save(key, nlohmann::json(record).dump());
    Log::Info("{}", "player info saved data");
}

bool PlayerInfo::LoadFromSave(bool deleteKey) {
    if (!exitSave()) {
        Log::Info("{}", "not exit save");
        return false;
    }
    PlayerInfo loaded;
    try {
        // Parsed into a local record, so a failure leaves the current run as it was. The
        // unreadable save is deleted, and exitSave then reports none.
        loaded = nlohmann::json::parse(RunFile().Load(key, std::string())).get<PlayerInfo>();
    } catch (const nlohmann::json::exception&) {
        DeleteKey();
        Log::Info("{}", "some thing wrong with save file");
        return false;
    }
    // This may destroy the object the method was called on, so the rest works only with the local
    // copy and static members.
    s(loaded);
    if (*RunSeams::setDungeonLevel) (*RunSeams::setDungeonLevel)(loaded.curlevelDung);
    MyBag* bag = MyBag::s();
    for (int id : loaded.items) {
        // An id the catalogue no longer has is skipped; the items after it still come back.
        ItemPref* copy = ItemManager::GetNewItem(id, false, false);
        if (!copy || !bag) {
            Log::Info("{}", "cant not add new item when load save file: " + std::to_string(id));
            continue;
        }
        bag->RestoreItem(*copy);
        Log::Info("{}", std::to_string(id));
    }
    if (deleteKey) DeleteKey();
    return true;
}

void PlayerInfo::DeleteKey() {
    if (!RunFile().Exists(key)) return;
    RunFile().Delete(key);
    Log::Info("{}", "player info deleted");
}

// Steps from one lead byte to the next, taking the sequence length from its top bits. For "aéb"
// and a count of 2 the position goes 0, 1, 3, and three bytes are returned. A byte that is no
// valid lead counts as one character, and a sequence broken off at the end is limited to the text
// size.
std::string CutCharacters(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; seen++) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        at = std::min(text.size(), at + length);
    }
    return text.substr(0, at);
}

std::string PlayerInfo::PlayerName() {
    // The generated name is stored at once, so later reads return the same one.
    if (!DataManager::Store().Exists(playerNameKey))
        DataManager::Save(playerNameKey, "user" + std::to_string(RandV2::EngineRange(100000, 9999999)));
    return DataManager::Load(playerNameKey, std::string());
}

void PlayerInfo::PlayerName(const std::string& value) {
    DataManager::Save(playerNameKey, CutCharacters(value, MaxNameLength));
}

// These settings are stored apart from the run record, so replacing the record or deleting the run
// save leaves them as they are.
std::string PlayerInfo::avatarPath() { return DataManager::Load(avatarKey, std::string()); }
void PlayerInfo::avatarPath(const std::string& value) { DataManager::Save(avatarKey, value); }
bool PlayerInfo::CompleteNormal() { return DataManager::Load(completeNormalKey, false); }
void PlayerInfo::CompleteNormal(bool value) { DataManager::Save(completeNormalKey, value); }

}  // namespace md
