/*
 * Reads the playable characters from the master data and gives access to what is stored for each
 * one. Definitions are parsed once into a shared list, and SaveChar picks the record in use from
 * the installed reader or from that list. The stored values are not kept in Player: its getters
 * load them from DataManager and its setters write them there, under keys built from the
 * character's id, which is why the setters are const.
 */
#include "game/combat/run/Characters.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "game/foundation/store/DataManager.h"

namespace md::InternalData {

namespace {
// A stat never stored reads as min. The upper bound is raised to at least min because std::clamp
// is undefined when the bounds are reversed: min 5 with max 0 gives 5.
float Clamped(const std::string& key, float min, float max) {
    return std::clamp(DataManager::Load(key, min), min, std::max(min, max));
}
void StoreClamped(const std::string& key, float value, float min, float max) {
    DataManager::Save(key, std::clamp(value, min, std::max(min, max)));
}
// Static, so that SaveSkin can return a reference that outlives the call.
const PlayerSkin& NoSkin() {
    static const PlayerSkin none;
    return none;
}
}  // namespace

bool Player::isBought() const { return DataManager::Load(GetKeyBought(), false); }
void Player::isBought(bool value) const { DataManager::Save(GetKeyBought(), value); }
int Player::SelectSkinIndex() const { return DataManager::Load("player." + id + ".selectSkin", 0); }
void Player::SelectSkinIndex(int index) const { DataManager::Save("player." + id + ".selectSkin", index); }

const PlayerSkin& Player::SaveSkin() const {
    if (skins.empty()) return NoSkin();
    int index = SelectSkinIndex();
    return index >= 0 && index < static_cast<int>(skins.size()) ? skins[index] : skins[0];
}

bool Player::GetBoughSkill(int index) const { return DataManager::Load(GetKeySkill(index), false); }
void Player::SetBoughtSkill(int index, bool val) const { DataManager::Save(GetKeySkill(index), val); }

int Player::getSkillIndex() const {
    for (int i = 0; i < 3; i++)
        if (DataManager::GetIsUse(GetKeySkill(i))) return i;
    return 0;
}

const Player::Skill* Player::saveSkill() const {
    int index = getSkillIndex();
    // getSkillIndex also gives 0 when no slot is in use, so the first skill is returned then. Slot
    // 2 in use with only two skills listed gives null.
    return index < static_cast<int>(skills.size()) ? &skills[index] : nullptr;
}

float Player::Heath() const { return Clamped(GetKeyHeath(), MinHeath, MaxHeath); }
void Player::Heath(float value) const { StoreClamped(GetKeyHeath(), value, MinHeath, MaxHeath); }
float Player::Speed() const { return Clamped(GetKeySpeed(), MinMoveSpeed, MaxMoveSpeed); }
void Player::Speed(float value) const { StoreClamped(GetKeySpeed(), value, MinMoveSpeed, MaxMoveSpeed); }
float Player::ATK() const { return Clamped(GetKeyATK(), MinATK, MaxATK); }
void Player::ATK(float value) const { StoreClamped(GetKeyATK(), value, MinATK, MaxATK); }
float Player::Energy() const { return Clamped(GetKeyEnergy(), MinEnergy, MaxEnergy); }
void Player::Energy(float value) const { StoreClamped(GetKeyEnergy(), value, MinEnergy, MaxEnergy); }

bool Player::GetBoughtSkin(const std::string& skinName) const { return DataManager::Load(GetKeySkin(skinName), false); }

void Player::UnlockKeySkin(int index) const {
    if (index >= 0 && index < static_cast<int>(skins.size())) DataManager::Save(GetKeySkin(skins[index].id), true);
}

}  // namespace md::InternalData

namespace md {

const std::vector<InternalData::Player>& Characters::players() {
    std::shared_ptr<std::vector<InternalData::Player>>& list = *loaded;
    if (!list) {
        // Stored before the table is read, so a missing table leaves an empty list that later
        // calls return unchanged.
        list = std::make_shared<std::vector<InternalData::Player>>();
        const nlohmann::json* table = App::Current().GetContent().Table("combat/characters");
        if (table && table->is_array()) {
            for (const nlohmann::json& row : *table) {
                // Only the row that throws is left out; the loop goes on with the next. Absent
                // fields take their defaults and do not throw.
                try {
                    list->push_back(row.get<InternalData::Player>());
                } catch (const nlohmann::json::exception& error) {
                    Log::Error("{}", std::string("a character that cannot be read: ") + error.what());
                }
            }
        }
    }
    return *list;
}

const InternalData::Player* Characters::SaveChar() {
    // A reader that returns null falls through to the first character.
    if (*selectedCharacter)
        if (const InternalData::Player* chosen = (*selectedCharacter)()) return chosen;
    const std::vector<InternalData::Player>& list = players();
    return list.empty() ? nullptr : &list.front();
}

}  // namespace md
