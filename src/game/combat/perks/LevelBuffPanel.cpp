/*
 * Offers a choice of perks on the dungeon levels listed in level. Outside co-op, Opening waits for
 * the avatar and calls Init if an offer is due; Init stops game time and deals the cards. The
 * first tap on a card enlarges it, and a second tap on the same card runs Confirm, which adds the
 * perk, closes the panel, restarts time and emits the signals. A card's index is also its perk's
 * index in buffs, and chosenIcon holds the enlarged one, or -1.
 */
#include "game/combat/perks/LevelBuffPanel.h"

#include <algorithm>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/core/Process.h"

namespace md {

namespace {

int DungeonLevel() { return *PerkChoiceSeams::dungeonLevel ? (*PerkChoiceSeams::dungeonLevel)() : 0; }
bool IsMultiplay() { return *PerkChoiceSeams::isMultiplay && (*PerkChoiceSeams::isMultiplay)(); }
// A lone player's avatar has no view and so no id: its existence is asked of the player side.
bool AvatarExists() {
    if (*PerkChoiceSeams::avatarExists) return (*PerkChoiceSeams::avatarExists)();
    return SkillSystem::getMainPlayerID() != -1;
}

void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::s()) sound->Play(id);
}

}  // namespace

void EnCard::Setup(const SkillPlayer& perk) {
    // One plus sign per level counted from 0: a curLevel of 1 adds two. The max keeps a negative
    // count from becoming a huge size.
    if (tit)
        tit->text = perk.GetTranslatedName() + std::string(static_cast<size_t>(std::max(0, perk.curLevel() + 1)), '+');
    if (des) des->text = perk.GetTranslatedDesNextLevel();
    if (icon) icon->image = perk.sprite;
}

void LevelBuffPanel::OnCreate() {
    SkillSystem::s();
    if (!IsMultiplay()) Start(Opening());
}

Routine LevelBuffPanel::Opening() {
    co_await Process::WaitUntil([] { return AvatarExists(); }, 25, -1);
    int current = DungeonLevel();
    // With level holding 1, 3 and 5 and dungeon level 3, reached is 2: a total of 1 brings an
    // offer, a total of 2 means this one was already taken. On dungeon level 4 reached is still 2,
    // but Init hides the panel because 4 is not listed.
    int reached =
        static_cast<int>(std::count_if(level.begin(), level.end(), [current](int at) { return at <= current; }));
    if (SkillSystem::GetBuffTotalSkillMainPlayer() < reached) Delay(1.0f, [this] { Init(); });
}

bool LevelBuffPanel::isBuffLevel() { return std::find(level.begin(), level.end(), DungeonLevel()) != level.end(); }

void LevelBuffPanel::Init() {
    if (!isBuffLevel()) {
        if (panel) panel->SetActive(false);
        return;
    }
    // Time stands still until Confirm sets the scale back to 1.
    App::Current().Time().SetTimeScale(0);
    if (panel) panel->SetActive(true);
    RefeshPlayerBuff();
}

void LevelBuffPanel::RefeshPlayerBuff() {
    auto [character, slot] =
        *PerkChoiceSeams::chosenCharacter ? (*PerkChoiceSeams::chosenCharacter)() : std::pair<std::string, int>{};
    buffs = SkillSystem::GetAvalibleSkills(character, slot);
    // The old choice pointed into the previous buffs and means nothing for the new offer.
    chosenIcon = -1;
    for (size_t i = 0; i < enCard.size(); i++) {
        if (!enCard[i]) continue;
        // A short offer leaves the cards it cannot fill hidden.
        bool filled = i < buffs.size();
        enCard[i]->GetObject().SetActive(filled);
        // Undoes the enlargement left by an earlier choice.
        enCard[i]->GetObject().SetLocalScale({1, 1});
        if (!filled) continue;
        if (const SkillPlayer* perk = SkillSystem::GetSkillPlayerForLevelBuffPanel(buffs[i])) enCard[i]->Setup(*perk);
    }
}

void LevelBuffPanel::IconChose(int index) {
    // Ignores an index that has no perk in the present offer.
    if (index < 0 || index >= static_cast<int>(buffs.size())) return;
    if (index == chosenIcon) {
        Confirm();
        PlaySound(TakeSound);
        return;
    }
    PlaySound(SelectSound);
    for (size_t i = 0; i < enCard.size(); i++) {
        if (static_cast<int>(i) != index) ScaleCard(i, 1);
    }
    ScaleCard(static_cast<size_t>(index), scaleTo);
    chosenIcon = index;
}

void LevelBuffPanel::ScaleCard(size_t index, float to) {
    if (index >= enCard.size() || !enCard[index]) return;
    Object& card = enCard[index]->GetObject();
    glm::vec2 from = card.Local().scale;
    TweenSpec spec;
    spec.duration = 0.5f;
    spec.ease = Ease::OutQuint;
    // Init has set the time scale to 0, so a tween on game time would not move.
    spec.unscaled = true;
    // The reference lets the update skip a card that is destroyed during the tween.
    Ref<Object> held(&card);
    spec.update = [held, from, to](float t) {
        if (Object* target = held.Get()) target->SetLocalScale(from + (glm::vec2(to) - from) * t);
    };
    App::Current().GetTweens().Start(&card, std::move(spec));
}

void LevelBuffPanel::Confirm() {
    if (chosenIcon < 0 || chosenIcon >= static_cast<int>(buffs.size())) return;
    SkillSystem::AddSkill(buffs[static_cast<size_t>(chosenIcon)]);
    // Cleared so that another Confirm stops at the check above instead of adding the perk twice.
    chosenIcon = -1;
    if (panel) panel->SetActive(false);
    App::Current().Time().SetTimeScale(1);
    // Listeners are told only after the perk is added, the panel is closed and time runs again.
    PerkChoiceSeams::perkTaken->Emit();
    if (IsMultiplay()) PerkChoiceSeams::playerReadyDung->Emit();
}

MD_COMPONENT(EnCard);
MD_COMPONENT(LevelBuffPanel);

}  // namespace md
