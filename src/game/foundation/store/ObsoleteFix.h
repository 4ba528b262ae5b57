// Moves data of the older save layout to the current keys, once per installation: the
// per-character stats from "player.<id><stat>" to "player.<id>.<stat>", and the counters of the
// old player record file into the main store. It is marked done only once every step has
// succeeded, so a step that failed is tried again at the next start.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Type.h"

namespace md {

class ObsoleteFix : public Component {
public:
    static void Describe(Type<ObsoleteFix>& type);

    static constexpr const char* FixKey = "FixPlayerData";
    static constexpr const char* Stats[] = {"Heath", "Energy", "ATK", "Speed"};

    /// The ids of every character (the character list's), whose stat keys are moved.
    std::vector<int> characters;

    static bool FixPlayerData();
    static void FixPlayerData(bool done);

    void OnCreate() override;

    /// Copies each old stat key that exists to its new key; a new key is never written from an
    /// absent old one. False when an old key holds something other than a number.
    static bool ChangeKey(const std::vector<int>& characterIds);
    /// The new key of an old per-character key ("player.3Heath" -> "player.3.Heath").
    static std::string OldToNewKey(int characterId, std::string_view stat);
    /// Copies the counters of the player record file into the main store and deletes the file.
    /// A file that cannot be read is left where it is and nothing is copied: false.
    static bool ConvertPlayerDataToSaveData();

    void CaptureTime();
    void PrintTimeGap() const;

private:
    double capture = 0;
};

/// The place of a general save component in older scenes; it does nothing.
class GeneralFileSave : public Component {
public:
    static void Describe(Type<GeneralFileSave>&) {}
};

/// The place of an automatic save in older scenes; saving is done where each value changes.
class AutoSave : public Component {
public:
    static void Describe(Type<AutoSave>& type) { type.Method("SaveGame", &AutoSave::SaveGame); }
    void SaveGame() {}
};

}  // namespace md
