// The achievements panel that a hub character opens (its own dim backdrop over the hub): one
// row per achievement with its current level, its reward and a claim button, and the badge that shows while a reward
// waits. The list also hears the counters that push their values as they change.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "game/foundation/core/Singleton.h"
#include "game/screens/achievements/Achievement.h"

namespace md {

class UiImage;
class UiText;
class UiRect;

class AchievementPanel : public Singleton<AchievementPanel> {
public:
    static void Describe(Type<AchievementPanel>& type);

    static constexpr int OpenSound = 14;
    /// Achievements whose counters are read when the panel opens.
    static constexpr int ReadOnOpen[] = {0, 1, 2, 3, 4, 11, 12, 13};

    /// How many character effects, pets and characters are bought; the hub's screens set them.
    static inline AppLocal<std::function<int()>> effectsBought{};
    static inline AppLocal<std::function<int()>> petsBought{};
    static inline AppLocal<std::function<int()>> charactersBought{};

    Ref<Object> panel;
    Ref<UiRect> Content;
    TemplateRef AchivementPref;

    /// The table, read once from the master data.
    static const std::vector<Achievement>& achievements();
    static const Achievement* Find(int id);
    /// Listens to the counters that push their values; once per game.
    static void Install();
    /// Pushes the counters read on opening into their achievements.
    static void RefeshAchive();

    void OnCreate() override;
    void SetPanel(bool isOn);
    void Close() { SetPanel(false); }
    bool IsOpen() const;

private:
    static inline AppLocal<std::optional<std::vector<Achievement>>> table{};
    static inline AppLocal<std::shared_ptr<Connection>> counters{};
    static inline AppLocal<bool> installed{false};
};

class AchivementBar : public Component {
public:
    static void Describe(Type<AchivementBar>& type);

    static constexpr int ClaimSound = 36;

    Ref<UiText> title, des, number;
    Ref<UiImage> icon, rewardIcon;
    Ref<Object> locker, rewardBurron;
    int achievement = -1;

    void SetUp(int id);
    void Refesh() { SetUp(achievement); }
    void GetReward();
};

/// The badge over the hub character: shown while any reward waits to be claimed.
class CheckAchivement : public Component {
public:
    static void Describe(Type<CheckAchivement>& type) { type.Method("Check", &CheckAchivement::Check); }
    static bool AnyWaiting();
    void OnFirstFrame() override { Check(); }
    void Check();
};

}  // namespace md
