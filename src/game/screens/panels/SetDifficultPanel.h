// Two small panels: the choice of the next run's difficulty, Normal or Hard, which the run
// controller reads as its mode; and the guide overlays shown the first time the tutorial runs.
#pragma once

#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class RunAnimationOnChild;

class SetDifficultPanel : public Component {
public:
    static void Describe(Type<SetDifficultPanel>& type);

    static constexpr const char* ModeKey = "HardMode";
    static constexpr const char* HighlightTag = "Ac1";

    Ref<Object> panel;
    Ref<RunAnimationOnChild> runChild;

    static inline AppLocal<Ref<SetDifficultPanel>> s{};

    void SetPanel(bool isOn);
    void Normal();
    void Hard();

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void ShowChoice();
};

class Tutorial : public Singleton<Tutorial> {
public:
    static void Describe(Type<Tutorial>& type);

    static constexpr const char* key = "PassTutorial";

    std::vector<Ref<Object>> guide;
    int step = 0;

    void ShowNextGuide();
    void ResetGuide();

    void OnFirstFrame() override;
};

}  // namespace md
