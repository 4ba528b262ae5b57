// The HUD's counters, top right: the two currencies of the place (the run's coins and element
// stones in the dungeon, gems and ethernals in the hub), and the score pop-ups that the damage
// code raises ("+10 Knockout").
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class FancyMotion;
class UiImage;
class UiText;

class MoneyUI : public Component {
public:
    static void Describe(Type<MoneyUI>& type);

    static constexpr std::array<int, 2> RunCurrencies{777, 778};
    static constexpr std::array<int, 2> HubCurrencies{800, 801};

    Ref<FancyMotion> tweenOnstart;
    std::vector<Ref<UiImage>> images;
    std::vector<Ref<UiText>> amountTexts;
    /// Shown in the hub only.
    std::vector<Ref<Object>> itemBar;

    static inline AppLocal<Ref<MoneyUI>> s{};

    void RefeshIcon();
    /// Writes the amounts into the live counter; nothing while there is none.
    static void RefeshNum();
    void SetPanel(bool isOn);

    void OnEnable() override;
    void OnFirstFrame() override { RefeshIcon(); }

private:
    Connection runChanged, storeChanged;
};

/// One pop-up line: its texts, written together.
class SetText : public Component {
public:
    static void Describe(Type<SetText>& type);
    std::vector<Ref<UiText>> text;
    /// Seconds the line shows before it hides again.
    float lifeTime = 1.2f;
    void Set(int index, const std::string& content);
    void Set(int fromIndex, int toIndex, const std::string& content);
    void OnEnable() override;
};

class ScoreManager : public Singleton<ScoreManager> {
public:
    static void Describe(Type<ScoreManager>& type);
    std::vector<Ref<SetText>> barScores;
    void AddScore(int score, const std::string& content);
    void OnCreate() override;

private:
    Connection scoreAdded;
};

}  // namespace md
