/*
 * Holds three independent helpers for test scenes that report through the log. The sprite look-up
 * goes through achievements, then items, then perks; a hit in either of the first two ends it, so
 * perks are searched only when neither uses the sprite. The decoration stand keeps an index and
 * the object on show; Next and Prev move the index and leave the replacing to SpawnOb.
 */
#include "game/devtools/ContentScripts.h"

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "game/combat/perks/SkillPlayerManager.h"
#include "game/foundation/startup/GameData.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/screens/achievements/Achievement.h"

namespace md {

void CheckSprite::Describe(Type<CheckSprite>& type) {
    type.Field("spriteToCheck", &CheckSprite::spriteToCheck).Method("StartCheck", &CheckSprite::StartCheck);
}
MD_COMPONENT(CheckSprite);

void CheckSprite::StartCheck() {
    // When GameData or the ItemManager is absent, its part is skipped and the check goes on with
    // the rest.
    if (const GameData* data = GameData::s())
        for (const nlohmann::json& entry : data->achievements) {
            Achievement achievement = Achievement::FromJson(entry);
            for (const Achievement::AchievementLevel& level : achievement.achievementLevels)
                if (Matches(level.icon)) {
                    Log::Error("achivement: {}", achievement.nameTile());
                    return;
                }
        }
    // Entries without a target, or whose target has no ItemPref, are passed over.
    if (ItemManager* items = ItemManager::s())
        for (const TemplateRef& entry : items->itemPrefs)
            if (const ItemPref* item = entry.target ? entry.target->Get<ItemPref>() : nullptr;
                item && Matches(item->sprite())) {
                Log::Error("item: {}", item->nameItem);
                return;
            }
    // From here on a hit does not return, so one run lists all the perks that share the sprite.
    const SkillPlayerManager& perks = SkillPlayerManager::s();
    for (const SkillPlayer& perk : perks.globalSkill)
        if (Matches(perk.sprite)) Log::Info("global kill: {}", perk.name);
    for (const SkillPlayerManager::SkillPlayerAll& character : perks.skillPlayerAlls) {
        auto look = [&](const std::vector<SkillPlayer>& list) {
            for (const SkillPlayer& perk : list)
                if (Matches(perk.sprite)) Log::Info("from:{} sprite: {}", character.name, perk.name);
        };
        look(character.globalSkill);
        for (const SkillPlayerManager::SkillPlayerArtifact& artifact : character.skillPlayerArtifacts)
            look(artifact.SkillPlayer);
    }
    Log::Info("{}", "check done");
}

void ChangeDecoTest::Describe(Type<ChangeDecoTest>& type) {
    type.Field("spawnPoint", &ChangeDecoTest::spawnPoint)
        .Field("spawnOb", &ChangeDecoTest::spawnOb)
        .Field("spawnedObject", &ChangeDecoTest::spawnedObject)
        .Field("index", &ChangeDecoTest::index)
        .Method("SpawnOb", &ChangeDecoTest::SpawnOb)
        .Method("Next", &ChangeDecoTest::Next)
        .Method("Prev", &ChangeDecoTest::Prev);
}
MD_COMPONENT(ChangeDecoTest);

void ChangeDecoTest::SpawnOb() {
    if (Object* shown = spawnedObject.Get()) {
        // Gone from view now; freed at the end of the frame.
        shown->SetActive(false);
        GetApp().Destroy(shown);
    }
    // Cleared before the index is tested, so a bad index leaves the stand empty instead of
    // pointing at the destroyed object.
    spawnedObject = {};
    // The negative test comes first, because a cast of -1 to size_t gives a huge number. An empty
    // entry in the list is refused too.
    if (index < 0 || static_cast<size_t>(index) >= spawnOb.size() || !spawnOb[static_cast<size_t>(index)]) {
        Log::Error("ChangeDecoTest: no decoration {}", index);
        return;
    }
    // Without a spawn point the copy goes under this component's own object.
    Object* parent = spawnPoint.Get() ? spawnPoint.Get() : &GetObject();
    spawnedObject = Ref<Object>(GetApp().Instantiate(*spawnOb[static_cast<size_t>(index)].target, parent));
}

void ChangeDecoTest::Next() {
    index++;
    // With three templates, index 2 becomes 3 and then 0. With an empty list it ends at 0, which
    // SpawnOb refuses.
    if (static_cast<size_t>(index) >= spawnOb.size()) index = 0;
    SpawnOb();
}

void ChangeDecoTest::Prev() {
    index--;
    // With three templates, 0 becomes -1 and then 2. An empty list gives -1, which SpawnOb
    // refuses.
    if (index < 0) index = static_cast<int>(spawnOb.size()) - 1;
    SpawnOb();
}

MD_COMPONENT(TestSpiteBlast);

void TestSpiteBlast::OnEnable() {
    // Later activations of the same component log nothing.
    if (counted) return;
    counted = true;
    Log::Info("{}", GetObject().Children().size());
}

}  // namespace md
