// The perk offer at fixed dungeon levels of a single-player run: the game pauses and shows three
// cards; a tap selects a card and a second tap on it takes one level of its perk.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace md {

class SkillPlayer;

/// One perk card: title, description and icon.
class EnCard : public Component {
public:
    static void Describe(Type<EnCard>& type) {
        type.Field("tit", &EnCard::tit).Field("des", &EnCard::des).Field("icon", &EnCard::icon);
    }
    /// Title = name and one "+" per level owned; description = the next level's.
    void Setup(const SkillPlayer& perk);

    Ref<UiText> tit;
    Ref<UiText> des;
    Ref<UiImage> icon;
};

/// What the offer asks of the later parts of the game; each answers "nobody" until told.
struct PerkChoiceSeams {
    /// The current dungeon level.
    static inline AppLocal<std::function<int()>> dungeonLevel{};
    static inline AppLocal<std::function<bool()>> isMultiplay{};
    /// Whether the local avatar exists; until told, whether the local player has an id.
    static inline AppLocal<std::function<bool()>> avatarExists{};
    /// The selected character's id and ability slot.
    static inline AppLocal<std::function<std::pair<std::string, int>()>> chosenCharacter{};
    /// A perk was taken: the controls refresh their dash-charge counter.
    static inline AppLocal<Signal<>> perkTaken{};
    /// A perk was taken in co-op: this player is ready for the level.
    static inline AppLocal<Signal<>> playerReadyDung{};
};

class LevelBuffPanel : public Component {
public:
    static void Describe(Type<LevelBuffPanel>& type) {
        type.Field("panel", &LevelBuffPanel::panel)
            .Field("enCard", &LevelBuffPanel::enCard)
            .Field("scaleTo", &LevelBuffPanel::scaleTo)
            .Method("IconChose", &LevelBuffPanel::IconChose)
            .Method("Confirm", &LevelBuffPanel::Confirm);
    }

    static constexpr std::array<int, 6> level{2, 3, 5, 7, 9, 11};
    static constexpr int SelectSound = 15;
    static constexpr int TakeSound = 17;

    void OnCreate() override;

    static bool isBuffLevel();
    void Init();
    void RefeshPlayerBuff();
    void IconChose(int index);
    void Confirm();

    Ref<Object> panel;
    std::vector<Ref<EnCard>> enCard;
    float scaleTo = 1.15f;

    std::vector<int> buffs;
    int chosenIcon = -1;

private:
    Routine Opening();
    void ScaleCard(size_t index, float to);
};

}  // namespace md
