/*
 * Matches a profile's name and fills the save for the maxed one, going through the game's own
 * lists of characters, pets, effects, items and enchantments. Items and enchantments are passed
 * over silently when their singleton does not exist.
 */
#include "tools/playtest/Profile.h"

#include "game/combat/run/Characters.h"
#include "game/dungeon/monsters/Allies.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/enchant/DataList.h"
#include "game/items/model/ItemPref.h"
#include "game/screens/character/Win1.h"
#include "game/screens/character/Win3.h"

namespace md::playtest {

// The match is exact, so "Maxed" with a capital gives none.
std::optional<Profile> ProfileNamed(std::string_view name) {
    if (name == "fresh") return Profile::Fresh;
    if (name == "maxed") return Profile::Maxed;
    return std::nullopt;
}

void WriteMaxedProfile() {
    for (const InternalData::Player& character : Characters::players()) {
        character.isBought(true);
        character.Heath(character.MaxHeath);
        character.Speed(character.MaxMoveSpeed);
        character.ATK(character.MaxATK);
        character.Energy(character.MaxEnergy);
        for (size_t book = 0; book < character.skills.size(); book++)
            character.SetBoughtSkill(static_cast<int>(book), true);
        for (const PlayerSkin& skin : character.skins) DataManager::Save(character.GetKeySkin(skin.id), true);
    }
    const std::vector<Pet>& pets = Win2::pets();
    for (const Pet& pet : pets) pet.Bought(true);
    // Pets are chosen by index from 0: with three pets this is 2, and an empty list would give -1.
    if (!pets.empty()) Win2::ChosenPet(static_cast<int>(pets.size()) - 1);
    for (const Win3::eff& effect : Win3::effs()) DataManager::Save(effect.BoughtKey(), true);
    if (ItemManager* catalogue = ItemManager::s())
        for (const TemplateRef& entry : catalogue->itemPrefs)
            if (ItemPref* item = entry.target ? entry.target->Get<ItemPref>() : nullptr; item && item->lockItem)
                item->isUnlock(true);
    if (DataList* table = DataList::singleton())
        for (const EnchantmentRecord& record : table->enchantments) {
            // A record without a name is left untouched.
            if (record.Name.empty()) continue;
            if (record.lockItem) record.isUnlock(true);
            // Tiers count from 0, so five values make the top tier 4; without values there is no
            // tier to set.
            if (!record.Value.empty()) record.lv(static_cast<int>(record.Value.size()) - 1);
        }
}

}  // namespace md::playtest
