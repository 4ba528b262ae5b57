// The developers' test area: a scene with the log mirror, the frame-rate text, the console and a
// button for each content check and tool. The checks look for holes and inconsistencies in the
// game's data, a few tools repair known faults of the item templates or put the running game into
// a wanted state; every result goes to the log. It is offered only when the `editor` setting is on.
#pragma once

#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class TestGameAuto : public Singleton<TestGameAuto> {
public:
    static void Describe(Type<TestGameAuto>& type);

    static constexpr const char* SceneName = "testArea";
    /// The player id that the tools' damage comes from.
    static constexpr int ToolPlayerId = -10;

    /// True from the start; nothing reads it.
    static inline AppLocal<bool> isTest{true};
    /// The monster templates that SpawnEnemey spawns from.
    std::vector<TemplateRef> monster;
    /// Set in the scene; nothing reads it.
    float force = 0;

    /// Whether the game runs inside the editor (the `editor` setting).
    static bool InEditor();
    /// Loads the test area; refused with a warning outside the editor.
    static bool Open();

    // The checks. Each ends with a line that says it is done.
    /// The perk name and description grids hold the same records in the same order: "cant
    /// found: " + name record + " at: " + position from 1 for each that differs.
    void CheckSkill();
    /// "found null in itemPrefs/sound/effs at: " + index for every hole, each list ending with
    /// "checked itemPrefs", "checked sound", "checked effs".
    void TestList();
    /// The upgrade recipes: a product that is missing, of another type or weapon kind, or a
    /// weaker weapon than the item it is made from.
    void CheckBluePrintGame();
    void CheckingDepthBluePrint() {}
    /// "checking null item", then "found null item: " + index for each empty catalogue entry, or
    /// "check done".
    void CheckNullItem();
    /// "START CHECKING GUN", "found <name> ammo = 0" for every gun whose reserve is 0, "CHECKING
    /// GUN DONE".
    void CheckErrorWeapon();
    /// Every UI text, shown or not, that no font can draw: "font missing at: " + parent/name; then
    /// "checked <n> texts".
    void FindMissingFont();
    /// Every perk whose first level holds more than one value.
    void CheckDesSkill();
    /// Every two perks that share a sprite.
    void CheckSkillSprite();
    /// Every text in every language: records, placeholders, characters; "checked texts" at the end.
    void CheckTexts();

    // What the catalogue holds.
    void FindAllArtifact();
    void FindAllPassiveItem();
    /// Every object that plays sound for the scene.
    void FindDoubleAudio();
    void LogTime();

    // Repairs of the item templates, kept until the game restarts.
    /// Guns that have no recoil get the normal one, and guns with no shot sound the pistol's.
    void FixSound();
    /// Derives the double-merge rules of every upgradeable item.
    void AddDoubleUpdate();

    // The running game.
    /// Loads the run save into the player's data and deletes it.
    void TestID();
    void AddItem(int id);
    void FillEnergy();
    /// `amount` monsters of template `monster[index]` at this object: through the co-op hub in
    /// co-op, as plain copies alone.
    void SpawnEnemey(int index, int amount);
    /// One level of every perk from fromID to toID for the local player.
    void AddSkill(int fromID, int toID);
    void PrintSkill(int playerID);
    /// The local player's perks to JSON and back, each pair read back logged.
    void PrintPlayerSkill();
    void DamagePlayer(float dame, bool isCrit);
    /// Every artifact in the bag is ready at once.
    void CooldownImediate();
    /// Lengthens the running knight shield of the bag's item 160.
    void AddTime(float time);
    /// 9 bought slots, which gives 13.
    void ResetSlotmax();
    /// Back to the title screen.
    void Leave();

    void OnFirstFrame() override;
};

}  // namespace md
