/*
 * Runs the developers' test scene: `Open` loads it when the editor setting is on, and the methods
 * registered in `Describe` work on whatever singletons are live at that moment. The checks walk
 * the item catalogue, perk texts, sound bank, effects and UI texts and report to the log instead
 * of returning a result. `FixSound` writes to the gun templates in place, while the tools for the
 * running game mostly forward to DevConsole, SkillSystem, MyBag or the avatar. `Catalogue` and
 * `Avatar` log an error and give null when their singleton is absent, so their callers only have
 * to skip the work.
 */
#include "game/devtools/TestGameAuto.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/content/Content.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/combat/perks/SkillPlayerManager.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/coop/MultiplayerSession.h"
#include "game/devtools/DevConsole.h"
#include "game/devtools/TextCheck.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/artifacts/Artifacts.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/screens/achievements/Achievement.h"

namespace md {

namespace {

// `AddTime` refuses to run unless the bag holds this item id.
constexpr int KnightShieldItem = 160;
// The sound id `FixSound` gives to a gun whose own id is -1.
constexpr int PistolSound = 12;
constexpr int BoughtSlots = 9;

/// id + "_" + name, as the checks name an item.
std::string ItemText(const ItemPref& item) { return std::to_string(item.id) + "_" + item.nameItem; }

// Both sides of a blueprint in one report, shaped as `id_name type|id_name type`, the upgraded
// item first and its product second.
std::string PairText(const ItemPref& item, const ItemPref& product) {
    return ItemText(item) + " " + ToString(item.type()) + "|" + ItemText(product) + " " + ToString(product.type());
}

// `check` is the caller's name, put in front of the error so the log tells which tool found no
// catalogue.
ItemManager* Catalogue(std::string_view check) {
    ItemManager* items = ItemManager::s();
    if (!items) Log::Error("{}: no item catalogue here", check);
    return items;
}

/// The catalogue's templates in order, with a null for each empty entry.
std::vector<ItemPref*> Entries(const ItemManager& items) {
    // An entry also becomes null when its template has no ItemPref, so callers see more nulls here
    // than a test of the TemplateRef alone would find. Positions still match `itemPrefs`.
    std::vector<ItemPref*> entries;
    for (const TemplateRef& entry : items.itemPrefs)
        entries.push_back(entry.target ? entry.target->Get<ItemPref>() : nullptr);
    return entries;
}

/// The gun templates with their shot patterns.
std::vector<ItemShootImediate*> Guns(const ItemManager& items) {
    std::vector<ItemShootImediate*> guns;
    for (ItemPref* item : Entries(items))
        if (WeaponPref* weapon = item ? item->weapon() : nullptr; weapon && weapon->weaponType() == Weapontype::Gun)
            if (ItemShootImediate* gun = weapon->gun()) guns.push_back(gun);
    return guns;
}

ControllPlayer* Avatar(std::string_view tool) {
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) Log::Error("{}: no avatar in the scene", tool);
    return avatar;
}

// Only the direct parent is named, so an object three levels deep shows its last two names.
std::string PathName(const Object& object) {
    return object.Parent() ? object.Parent()->Name() + "/" + object.Name() : object.Name();
}

/// Whether a font draws every character of the text (the markup included, which is plain ASCII).
bool CanDraw(Font* font, const std::string& text) {
    // With no font, every text counts as undrawable, even an empty one.
    if (!font) return false;
    // Codes below 0x20, such as line breaks and tabs, are skipped because they need no glyph.
    for (char32_t code : DecodeUtf8(text))
        if (code >= 0x20 && !font->HasGlyph(code)) return false;
    return true;
}

}  // namespace

void TestGameAuto::Describe(Type<TestGameAuto>& type) {
    type.Field("monster", &TestGameAuto::monster)
        .Field("force", &TestGameAuto::force)
        .Method("CheckSkill", &TestGameAuto::CheckSkill)
        .Method("TestList", &TestGameAuto::TestList)
        .Method("CheckBluePrintGame", &TestGameAuto::CheckBluePrintGame)
        .Method("CheckingDepthBluePrint", &TestGameAuto::CheckingDepthBluePrint)
        .Method("CheckNullItem", &TestGameAuto::CheckNullItem)
        .Method("CheckErrorWeapon", &TestGameAuto::CheckErrorWeapon)
        .Method("FindMissingFont", &TestGameAuto::FindMissingFont)
        .Method("CheckDesSkill", &TestGameAuto::CheckDesSkill)
        .Method("CheckSkillSprite", &TestGameAuto::CheckSkillSprite)
        .Method("CheckTexts", &TestGameAuto::CheckTexts)
        .Method("FindAllArtifact", &TestGameAuto::FindAllArtifact)
        .Method("FindAllPassiveItem", &TestGameAuto::FindAllPassiveItem)
        .Method("FindDoubleAudio", &TestGameAuto::FindDoubleAudio)
        .Method("LogTime", &TestGameAuto::LogTime)
        .Method("FixSound", &TestGameAuto::FixSound)
        .Method("AddDoubleUpdate", &TestGameAuto::AddDoubleUpdate)
        .Method("TestID", &TestGameAuto::TestID)
        .Method("AddItem", &TestGameAuto::AddItem)
        .Method("FillEnergy", &TestGameAuto::FillEnergy)
        .Method("SpawnEnemey", &TestGameAuto::SpawnEnemey)
        .Method("AddSkill", &TestGameAuto::AddSkill)
        .Method("PrintSkill", &TestGameAuto::PrintSkill)
        .Method("PrintPlayerSkill", &TestGameAuto::PrintPlayerSkill)
        .Method("DamagePlayer", &TestGameAuto::DamagePlayer)
        .Method("CooldownImediate", &TestGameAuto::CooldownImediate)
        .Method("AddTime", &TestGameAuto::AddTime)
        .Method("ResetSlotmax", &TestGameAuto::ResetSlotmax)
        .Method("Leave", &TestGameAuto::Leave);
}
MD_COMPONENT(TestGameAuto);

bool TestGameAuto::InEditor() { return App::Current().GetContent().Setting<bool>("editor", false); }

// Returns false and leaves the current scene alone outside the editor; true means the load was
// requested.
bool TestGameAuto::Open() {
    if (!InEditor()) {
        Log::Warn("{}", "the test area is for the editor only");
        return false;
    }
    App::Current().LoadScene(SceneName);
    return true;
}

void TestGameAuto::OnFirstFrame() {
    DevConsoleControl::SetEnable(true);
    Log::Info("{}", "test area");
}

// The checks.

void TestGameAuto::CheckSkill() {
    Corvix::Project& project = Corvix::Project::singleton();
    Corvix::Internal::Grid* names = project.GetGrid("PlayerSkill");
    Corvix::Internal::Grid* descriptions = project.GetGrid("PlayerSkillDes");
    if (!names || !descriptions) {
        Log::Error("{}", "CheckSkill: no perk texts");
        return;
    }
    // Rows are matched by position, not looked up by id, so one missing row shifts all that follow
    // and the first report is the one to trace. Names A, B, C against descriptions A, C log B at
    // 2; the third name goes unreported, because the descriptions set the length. Logged positions
    // count from 1.
    for (size_t i = 0; i < descriptions->records.size(); i++) {
        // A description past the last name has no name to match.
        std::string name = i < names->records.size() ? names->records[i].recordID : "";
        if (name != descriptions->records[i].recordID) Log::Info("cant found: {} at: {}", name, i + 1);
    }
    Log::Info("{}", "checked skills");
}

void TestGameAuto::TestList() {
    if (ItemManager* items = Catalogue("TestList")) {
        for (size_t i = 0; i < items->itemPrefs.size(); i++)
            if (!items->itemPrefs[i]) Log::Info("found null in itemPrefs at: {}", i);
        Log::Info("{}", "checked itemPrefs");
    }
    // The sound bank as the bake wrote it: every entry names a file beside it.
    std::filesystem::path folder = App::Current().Config().bakedFolder / "audio";
    std::ifstream file(folder / "sounds.json");
    // Parsing with exceptions off gives a discarded value for malformed JSON, and an unopened file
    // gives a null one. Neither is an object, so both end in the single error below and the loop
    // over the kinds does nothing.
    nlohmann::json bank = file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    if (!bank.is_object()) Log::Error("TestList: no sound bank at {}", (folder / "sounds.json").string());
    for (const char* kind : {"sounds", "music"})
        if (bank.is_object() && bank.contains(kind) && bank[kind].is_object())
            for (auto& [id, entry] : bank[kind].items()) {
                std::string clip = entry.is_object() ? entry.value("file", "") : "";
                // The empty test has to come first: joining an empty name to `folder` gives the
                // folder itself, which exists and would pass.
                if (clip.empty() || !std::filesystem::exists(folder / clip))
                    Log::Info("found null in sound at: {}", id);
            }
    Log::Info("{}", "checked sound");
    if (EffManager* effects = EffManager::s()) {
        // An effect needs both a template and a UnitID on it; the null test runs first because the
        // second one dereferences `target`.
        for (size_t i = 0; i < effects->catalogue.size(); i++)
            if (!effects->catalogue[i] || !effects->catalogue[i].target->Get<UnitID>())
                Log::Info("found null in effs at: {}", i);
    } else {
        Log::Error("{}", "TestList: no effect pool here");
    }
    Log::Info("{}", "checked effs");
}

void TestGameAuto::CheckBluePrintGame() {
    Log::Info("{}", "checking item blue print");
    ItemManager* items = Catalogue("CheckBluePrintGame");
    if (!items) return;
    for (ItemPref* item : Entries(*items)) {
        if (!item) {
            Log::Info("{}", "found null item");
            continue;
        }
        // Items that cannot be upgraded have no blueprints to check and are passed over without a
        // report.
        UpdateableItem* upgradeable = item->upgradeableItem();
        if (!upgradeable) continue;
        for (const BluePrint& print : upgradeable->listBluePrint) {
            ItemPref* product = ItemManager::GetItem(print.UpdateToItemID);
            if (!product) {
                // Only this blueprint is given up; the item's other ones are still checked.
                Log::Info("could not find next upgrade: {}", ItemText(*item));
                continue;
            }
            if (item->type() == product->type()) {
                WeaponPref* weapon = item->weapon();
                WeaponPref* next = product->weapon();
                // Two items of the same type that are not both weapons have nothing further to
                // compare.
                if (!weapon || !next) continue;
                // Attack is compared only between weapons of one kind, and an equal value passes:
                // 40 to 35 is reported, 40 to 40 is not.
                if (weapon->weaponType() != next->weaponType())
                    Log::Info("not match weapon: {}", PairText(*item, *product));
                else if (weapon->ATK > next->ATK)
                    Log::Info("lower atk: {}", PairText(*item, *product));
            } else if (item->type() != ItemType::Material && product->type() != ItemType::Material) {
                // A change of type is accepted when either side is a material; between two other
                // types it is reported.
                Log::Info("not match type: {}", PairText(*item, *product));
            }
        }
    }
    Log::Info("{}", "checked item blue print");
}

void TestGameAuto::CheckNullItem() {
    Log::Info("{}", "checking null item");
    ItemManager* items = Catalogue("CheckNullItem");
    if (!items) return;
    bool found = false;
    // This tests the template reference itself, so an entry whose template lacks an ItemPref is
    // not reported here, though `CheckBluePrintGame` counts it as null.
    for (size_t i = 0; i < items->itemPrefs.size(); i++)
        if (!items->itemPrefs[i]) {
            Log::Info("found null item: {}", i);
            found = true;
        }
    // The closing line appears only when nothing was found, unlike in the other checks, which log
    // theirs either way.
    if (!found) Log::Info("{}", "check done");
}

void TestGameAuto::CheckErrorWeapon() {
    Log::Info("{}", "START CHECKING GUN");
    if (ItemManager* items = Catalogue("CheckErrorWeapon"))
        for (ItemShootImediate* gun : Guns(*items))
            if (gun->AmmoStorage() == 0) Log::Info("found {} ammo = 0", gun->nameItem);
    Log::Info("{}", "CHECKING GUN DONE");
}

void TestGameAuto::FindMissingFont() {
    App& app = App::Current();
    Font* font = app.Get<Renderer>().GetFont();
    int count = 0;
    // Each text is tested against the renderer's one font, and `count` includes those reported as
    // well as those that pass.
    for (UiText* text : app.FindAll<UiText>(true)) {
        count++;
        if (!CanDraw(font, text->text)) Log::Info("font missing at: {}", PathName(text->GetObject()));
    }
    Log::Info("checked {} texts", count);
}

void TestGameAuto::CheckDesSkill() {
    // Lists the perks whose first row holds more than one value, judging by that row alone. The
    // null and empty tests must come before `front()`, which is undefined on an empty list.
    for (const SkillPlayer* perk : SkillPlayerManager::s().GetAllSkillPlayer())
        if (perk->values && !perk->values->empty() && perk->values->front().values.size() > 1)
            Log::Info("{}", perk->translateKey);
    Log::Info("{}", "checked skill values");
}

void TestGameAuto::CheckSkillSprite() {
    std::vector<const SkillPlayer*> perks = SkillPlayerManager::s().GetAllSkillPlayer();
    // Starting `j` after `i` keeps a perk from matching itself and reports each pair once: three
    // perks sharing a sprite give three lines.
    for (size_t i = 0; i < perks.size(); i++)
        for (size_t j = i + 1; j < perks.size(); j++)
            if (perks[i]->sprite == perks[j]->sprite)
                Log::Info("{} and {}", perks[i]->translateKey, perks[j]->translateKey);
    Log::Info("{}", "checked skill sprites");
}

void TestGameAuto::CheckTexts() {
    for (const std::string& fault : TextCheck::CheckContent()) Log::Warn("{}", fault);
    Log::Info("{}", "checked texts");
}

// What the catalogue holds.

void TestGameAuto::FindAllArtifact() {
    if (ItemManager* items = Catalogue("FindAllArtifact"))
        for (ItemPref* item : Entries(*items))
            if (item && item->artifactItem()) Log::Info("{}", item->nameItem);
}

void TestGameAuto::FindAllPassiveItem() {
    // Selects by item type and logs the object's name, where `FindAllArtifact` asks for the
    // artifact component and logs `nameItem`.
    if (ItemManager* items = Catalogue("FindAllPassiveItem"))
        for (ItemPref* item : Entries(*items))
            if (item && item->type() == ItemType::PassiveItem) Log::Info("{}", item->GetObject().Name());
}

void TestGameAuto::FindDoubleAudio() {
    // The one mixer listens for the whole game; two players of the scene's sound would play
    // each sound twice.
    App& app = App::Current();
    // Nothing is counted here: a single player is listed too, so a double shows as more than one
    // line of the same kind.
    for (SoundManager* player : app.FindAll<SoundManager>(true)) Log::Info("{}", player->GetObject().Name());
    for (AudioManager* player : app.FindAll<AudioManager>(true)) Log::Info("{}", player->GetObject().Name());
}

void TestGameAuto::LogTime() { Log::Info("{}", App::Current().Time().Time()); }

// Repairs.

void TestGameAuto::FixSound() {
    ItemManager* items = Catalogue("FixSound");
    if (!items) return;
    // The changes go straight into the templates' shooters and nothing here writes them to disk.
    // Guns without a shooter are skipped.
    for (ItemShootImediate* gun : Guns(*items)) {
        Shooter2D* shooter = gun->shooter2D.Get();
        if (!shooter) continue;
        if (shooter->recoilType == RecoilType::none) {
            shooter->recoilType = RecoilType::normal;
            Log::Info("fixed recoild: {}", gun->nameItem);
        } else if (shooter->shootSoundID == -1) {
            shooter->shootSoundID = PistolSound;
            Log::Info("fixed sound: {}", gun->nameItem);
        }
    }
    Log::Info("{}", "checked gun sounds");
}

void TestGameAuto::AddDoubleUpdate() {
    // The conditional gives null for an empty entry, so one test covers both a missing item and
    // one that cannot be upgraded.
    if (ItemManager* items = Catalogue("AddDoubleUpdate"))
        for (ItemPref* item : Entries(*items))
            if (UpdateableItem* upgradeable = item ? item->upgradeableItem() : nullptr) upgradeable->UpdateMerge();
}

// The running game.

void TestGameAuto::TestID() { PlayerInfo::s().LoadFromSave(true); }

// Uses the console's overload without an amount, called directly, so no command line is parsed on
// the way.
void TestGameAuto::AddItem(int id) { DevConsole::AddItem(id); }

void TestGameAuto::FillEnergy() { DevConsole::AddEnergy(); }

void TestGameAuto::SpawnEnemey(int index, int amount) {
    // The negative test must precede the cast, since -1 as `size_t` would become a huge index. An
    // empty slot in `monster` is refused like an index out of range.
    if (index < 0 || static_cast<size_t>(index) >= monster.size() || !monster[static_cast<size_t>(index)]) {
        Log::Error("SpawnEnemey: no monster template {}", index);
        return;
    }
    const Object& source = *monster[static_cast<size_t>(index)].target;
    // All copies appear at this object's own position; an `amount` of zero or less spawns none.
    glm::vec2 at = GetObject().Position();
    for (int i = 0; i < amount; i++) {
        // In multiplayer the session is given a unit id and a position instead of the template, so
        // the template must carry a UnitID. Alone, the template is instantiated directly and needs
        // none.
        if (*GamePlay::isMultiplay) {
            const UnitID* unit = source.Get<UnitID>();
            if (!unit) {
                Log::Error("SpawnEnemey: {} has no unit id to spawn it by", source.Name());
                // Every round uses the same template, so the next one would fail the same way.
                return;
            }
            MultiplayerSession::Spawn(unit->UnitId, at);
        } else {
            GetApp().Instantiate(source, at);
        }
    }
}

void TestGameAuto::AddSkill(int fromID, int toID) {
    // Both ends are included: 3 to 5 adds perks 3, 4 and 5 to the main player, while 5 to 3 adds
    // nothing.
    for (int id = fromID; id <= toID; id++) SkillSystem::AddSkill(SkillSystem::getMainPlayerID(), id, 1);
}

void TestGameAuto::PrintSkill(int playerID) {
    const SkillSystem::PerkArray& slots = SkillSystem::GetSkillPlayer(playerID);
    // Empty slots are skipped but still numbered, so perks in slots 0 and 2 print as 0 and 2.
    for (size_t slot = 0; slot < slots.size(); slot++)
        if (const SkillPlayer* perk = slots[slot].get()) Log::Info("{} {} {}", slot, perk->name, perk->curLevel());
}

void TestGameAuto::PrintPlayerSkill() {
    nlohmann::json pairs = nlohmann::json::array();
    for (const SkillPlayer* perk : SkillSystem::GetAllSkillMainPlayer())
        if (perk) pairs.push_back({{"id", perk->id}, {"level", perk->curLevel()}});
    // The pairs go out to JSON text and are read back before printing, so the log shows what
    // survives the round trip. The text itself is not kept.
    std::string written = pairs.dump();
    for (const nlohmann::json& pair : nlohmann::json::parse(written))
        Log::Info("{} {}", pair.at("id").get<int>(), pair.at("level").get<int>());
}

void TestGameAuto::DamagePlayer(float dame, bool isCrit) {
    // The hit is attributed to `ToolPlayerId`, not to a player or monster in the scene.
    if (ControllPlayer* avatar = Avatar("DamagePlayer")) avatar->Damage(dame, isCrit, ToolPlayerId);
}

void TestGameAuto::CooldownImediate() {
    // Only artifacts in the bag are reached, not the catalogue's templates; an item of that type
    // without an artifact component is skipped.
    for (ItemPref* item : MyBag::GetAllItem(ItemType::Artifact))
        if (ArtifactItem* artifact = item->artifactItem()) artifact->ScaleCooldown(1);
}

void TestGameAuto::AddTime(float time) {
    // The item found is only a precondition: the time goes to a static call on the class, not to
    // that item.
    if (!MyBag::GetItem(KnightShieldItem)) {
        Log::Error("AddTime: no item {} in the bag", KnightShieldItem);
        return;
    }
    KnightHatV3::AddCooldown(time);
}

void TestGameAuto::ResetSlotmax() { MyBag::SlotMax(BoughtSlots); }

// Unlike `Open`, this has no editor test and always asks for the start scene.
void TestGameAuto::Leave() { App::Current().LoadScene("StartScreen"); }

}  // namespace md
