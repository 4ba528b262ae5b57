/*
 * Turns the player's saved progress into a JSON form for the cloud and writes such a form back.
 * Both directions rest on the same builder: the upload sends its result, and the download first
 * runs it to learn which keys are allowed in which map. A key added to the builder is therefore
 * accepted on download as well, but one that is put in only under a condition must also be added
 * to FormShape.
 */
#include "game/online/save/BackendAdapter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Log.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/online/backend/BackendManager.h"

namespace md {

namespace {

constexpr const char* FixedInts[] = {
    "playerdata.gem",       "playerdata.ethernal",  "playerdata.gemcollectedtotal", "playerdata.monsterkilledtotal",
    "playerdata.castspell", "playerdata.potionuse", "playerdata.bossKillTotal"};
constexpr const char* BagKey = "bagSlotPurcharsed";
constexpr const char* LastFlags[] = {"PassTutorial", "LangSettingShowup"};
// Why a downloaded value is skipped.
constexpr const char* WrongKind = "of the wrong kind";
constexpr const char* OutOfRange = "out of range";

// A table whose source has not been set counts as empty: it adds nothing to the form, and its keys
// are refused in a download.
std::vector<std::pair<std::string, bool>> Call(const BackendAdapter::Flags& flags) {
    return flags ? flags() : std::vector<std::pair<std::string, bool>>{};
}

}  // namespace

std::string BackendAdapter::ToCloudKey(std::string key) {
    std::replace(key.begin(), key.end(), '.', '_');
    return key;
}

// Undoes ToCloudKey for a key without a '_' of its own: "playerdata.gem" goes up as
// "playerdata_gem" and comes back unchanged.
std::string BackendAdapter::ToLocalKey(std::string key) {
    std::replace(key.begin(), key.end(), '_', '.');
    return key;
}

Json BackendAdapter::ConverPlayerDataToDictionary() {
    Json floats = Json::object(), ints = Json::object(), bools = Json::object();
    auto putInt = [&](const std::string& key, int value) { ints[ToCloudKey(key)] = value; };
    auto putBool = [&](const std::string& key, bool value) { bools[ToCloudKey(key)] = value; };
    // The default matters here: a player who has never saved a bag size uploads 9, not 0.
    putInt(BagKey, DataManager::Load(BagKey, DefaultBagSlots));
    for (const char* key : FixedInts) putInt(key, DataManager::Load(key, 0));
    putBool(PlayerInfo::completeNormalKey, PlayerInfo::CompleteNormal());
    putInt(KeyManager::clock, DataManager::Load(KeyManager::clock, 0));

    for (const InternalData::Player& character : Characters::players()) {
        putBool(character.GetKeyBought(), character.isBought());
        // Only bought skills are put in. A download leaves keys it does not mention alone, so a
        // missing skill does not clear one bought on this device.
        for (size_t i = 0; i < character.skills.size(); i++)
            if (character.GetBoughSkill(static_cast<int>(i))) putBool(character.GetKeySkill(static_cast<int>(i)), true);
        floats[ToCloudKey(character.GetKeyATK())] = character.ATK();
        floats[ToCloudKey(character.GetKeyHeath())] = character.Heath();
        floats[ToCloudKey(character.GetKeySpeed())] = character.Speed();
        floats[ToCloudKey(character.GetKeyEnergy())] = character.Energy();
        for (const PlayerSkin& skin : character.skins)
            putBool(character.GetKeySkin(skin.id), character.GetBoughtSkin(skin.id));
    }
    const Sources& from = *sources;
    for (auto& [key, value] : Call(from.pets)) putBool(key, value);
    for (auto& [key, value] : Call(from.effects)) putBool(key, value);
    // Achievements follow the same rule as skills: only those that are set go into the form, which
    // keeps it smaller.
    for (const Flags* achievements : {&from.achievementsClaimed, &from.achievementsUnlocked})
        for (auto& [key, value] : Call(*achievements))
            if (value) putBool(key, true);
    for (auto& [key, value] : Call(from.enchantments)) putBool(key, value);
    for (const char* key : LastFlags) putBool(key, DataManager::Load(key, false));
    return {{"keyFloat", floats}, {"keyInt", ints}, {"keyBool", bools}};
}

Json BackendAdapter::ConvetPlayerDataToDictionaryForFunction() {
    Json form = ConverPlayerDataToDictionary();
    form["userID"] = BackendManager::email();
    return form;
}

// Builds the form from the current data and takes its keys, turned back into save keys. The values
// do not matter, only the map each key stands in, since that fixes the kind a download may write.
BackendAdapter::Shape BackendAdapter::FormShape() {
    Shape shape;
    Json form = ConverPlayerDataToDictionary();
    for (auto& [key, value] : form["keyFloat"].items()) shape.floats.insert(ToLocalKey(key));
    for (auto& [key, value] : form["keyInt"].items()) shape.ints.insert(ToLocalKey(key));
    for (auto& [key, value] : form["keyBool"].items()) shape.bools.insert(ToLocalKey(key));
    // Keys that the form carries only while they are set.
    for (const InternalData::Player& character : Characters::players())
        for (size_t i = 0; i < character.skills.size(); i++)
            shape.bools.insert(character.GetKeySkill(static_cast<int>(i)));
    // Here the value is ignored, so an achievement not yet reached on this device can still arrive
    // from the cloud.
    for (const Flags* achievements : {&sources->achievementsClaimed, &sources->achievementsUnlocked})
        for (auto& [key, value] : Call(*achievements)) shape.bools.insert(key);
    return shape;
}

void BackendAdapter::ConvertJsonToPlayerDataRealtimeDatabase(const std::string& input) {
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object
    // and so ends at the check below.
    Json form = Json::parse(input, nullptr, false);
    if (!form.is_object()) {
        Log::Warn("the downloaded save is not an object");
        return;
    }
    Shape shape = FormShape();
    // Walks one map of the form. The save callback returns null once it has written the value, or
    // the reason for skipping it, so one bad entry does not stop the rest.
    auto each = [&](const char* map, const std::set<std::string>& allowed, auto&& save) {
        auto found = form.find(map);
        // A map that is missing or not an object is passed over, and the other maps are still
        // read.
        if (found == form.end() || !found->is_object()) return;
        for (auto& [cloudKey, value] : found->items()) {
            std::string key = ToLocalKey(cloudKey);
            if (!allowed.contains(key)) {
                Log::Warn("the downloaded save holds \"{}\", which it may not; skipped", cloudKey);
                continue;
            }
            if (const char* fault = save(key, value))
                Log::Warn("the downloaded save's \"{}\" is {}; skipped", cloudKey, fault);
        }
    };
    each("keyFloat", shape.floats, [](const std::string& key, const Json& value) -> const char* {
        if (!value.is_number()) return WrongKind;
        // A number beyond what a float holds would become infinity (or worse).
        double number = value.get<double>();
        // The test is made on the double, before the cast: 1e39 is refused because a float ends
        // near 3.4e38.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return OutOfRange;
        DataManager::Save(key, static_cast<float>(number));
        return nullptr;
    });
    each("keyBool", shape.bools, [](const std::string& key, const Json& value) -> const char* {
        if (!value.is_boolean()) return WrongKind;
        DataManager::Save(key, value.get<bool>());
        return nullptr;
    });
    each("keyInt", shape.ints, [](const std::string& key, const Json& value) -> const char* {
        // A number written with a fraction, such as 5.0, is not an integer to the parser and is
        // skipped.
        if (!value.is_number_integer()) return WrongKind;
        // The parser keeps non-negative whole numbers as unsigned, so each sign has its own test.
        // 2147483648 is one past the largest int and is refused, while -5 takes the signed branch
        // and passes.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                       : !std::in_range<int>(value.get<int64_t>()))
            return OutOfRange;
        DataManager::Save(key, static_cast<int>(value.get<int64_t>()));
        return nullptr;
    });
    // Sent once, after the three maps are written, so listeners read the finished data and not a
    // half-loaded save.
    SaveData::currencyChanged->Emit();
}

// Compares the key with the old spelling of each character's four stats. With a character
// "Archer", "player.ArcherATK" becomes "player.Archer.ATK"; a key already in the new form matches
// nothing and is returned as it is.
std::string BackendAdapter::OldToNewKey(const std::string& key) {
    for (const InternalData::Player& character : Characters::players())
        for (const char* stat : {"ATK", "Heath", "Energy", "Speed"})
            if (key == "player." + character.id + stat) return "player." + character.id + "." + stat;
    return key;
}

}  // namespace md
