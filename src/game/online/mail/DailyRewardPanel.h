// The seven-day login reward: a button that shows when a full day of server time has passed
// since the last collection, and a ladder of seven rewards with the next one highlighted. A
// collection checks the day's gap again itself, so pressing twice pays once.
#pragma once

#include <vector>

#include "engine/scene/Type.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class DailyRewardPanel : public Singleton<DailyRewardPanel> {
public:
    static void Describe(Type<DailyRewardPanel>& type);

    static constexpr const char* lastedSaveKey = "dailyReward7days";
    static constexpr const char* comboKey = "colectCombo2";
    static constexpr int Days = 7;

    Ref<Object> panel, button;
    std::vector<Ref<CanvasGroup>> canvasGroups;

    static int colectCombo();
    static void colectCombo(int value);
    /// Whole and part days of server time since the last collection.
    static double DayGap();
    /// Whether a reward may be collected now.
    static bool CanCollect();

    void OnEnable() override { TrySetButtonOn(); }
    void TrySetButtonOn();
    void SetPanel(bool isOn);
    void Init();
    void Collect();
    void PushNotification();
};

}  // namespace md
