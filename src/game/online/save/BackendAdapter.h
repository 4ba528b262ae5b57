// The cloud-save form: the player's progress as three typed maps of cloud keys (a save key with
// '_' for '.'), built from the save store for an upload and written back from a download. The
// form is a fixed list of keys: counters and flags, and keys made from the master data
// (characters with their skills, stats and skins; pets, character effects, achievements and
// enchantments, whose tables other parts of the game hand in through `sources`). A download
// writes only keys that the form can hold, each in its own kind, so that a copy in the cloud
// can change nothing else on the device.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "net/Message.h"

namespace md {

class BackendAdapter {
public:
    /// Bought or reached flags of a table, as (save key, value), in table order.
    using Flags = std::function<std::vector<std::pair<std::string, bool>>()>;
    struct Sources {
        Flags pets;                  // "pet." + name
        Flags effects;               // "player.eff." + name
        Flags achievementsClaimed;   // "achivement." + title + level + ".Clamed"
        Flags achievementsUnlocked;  // "achivement." + title + level + ".Unlock"
        Flags enchantments;          // "En." + name + ".locked": whether it is unlocked
    };
    static inline AppLocal<Sources> sources{};

    static constexpr int DefaultBagSlots = 9;

    /// The form: {"keyFloat": {...}, "keyInt": {...}, "keyBool": {...}}. Reads, never writes.
    static Json ConverPlayerDataToDictionary();
    /// The form with "userID", the player key, for the function that nothing calls.
    static Json ConvetPlayerDataToDictionaryForFunction();
    /// Writes a downloaded form into the save store: floats, then flags, then whole numbers.
    /// A key that the form cannot hold, or a value of the wrong kind, is skipped and logged.
    static void ConvertJsonToPlayerDataRealtimeDatabase(const std::string& input);
    /// "player.ArcherATK" of the older layout to "player.Archer.ATK"; other keys unchanged.
    static std::string OldToNewKey(const std::string& key);

    static std::string ToCloudKey(std::string key);
    static std::string ToLocalKey(std::string key);

private:
    /// Every local key the form may hold, per map, with the keys that appear only when set.
    struct Shape {
        std::set<std::string> floats, ints, bools;
    };
    static Shape FormShape();
};

}  // namespace md
