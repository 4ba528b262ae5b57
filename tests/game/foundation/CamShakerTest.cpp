/*
 * Tests the feedback effects around the camera: shakes, vibration, the red low-health overlay and
 * the black cover that fades at the start. The shake settings are static values shared by all
 * callers, so a new shake overwrites the running one, and the shaker component carries them to the
 * camera's noise. The tests start an effect, run the game for a known time and read the result.
 */
#include "game/foundation/effects/CamShaker.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// A scene with one camera and the shaker on the same object.
struct Shaken {
    GameFixture game;
    Camera* camera = nullptr;
    CamShaker* shaker = nullptr;
    Shaken() {
        Object* object = game.GetApp().CreateObject("camera");
        camera = object->Add<Camera>();
        shaker = object->Add<CamShaker>();
    }
};

TEST(CamShaker, TheLatestShakeWinsAndOnlyTheFrequencyFallsToZeroWhenItEnds) {
    Shaken s;
    CamShaker::Shake(0.6f, 25, 0.5f);
    s.game.Run(0.1s);
    // Starts at 0.1 s and ends at 0.35 s, while the first shake would have lasted until 0.5 s. The
    // frequency is therefore still up at 0.3 s and must be zero at 0.4 s, whatever the first one
    // had left.
    CamShaker::Shake(2, 10, 0.25f);
    EXPECT_FLOAT_EQ(s.camera->noiseAmplitude, 2 * s.shaker->profileAmplitude);
    EXPECT_FLOAT_EQ(s.camera->noiseFrequency, 10 * s.shaker->profileFrequency);
    s.game.Run(0.2s);
    EXPECT_GT(*CamShaker::frequencyGain, 0);
    s.game.Run(0.1s);
    EXPECT_EQ(*CamShaker::frequencyGain, 0) << "0.25 s after the second shake started";
    EXPECT_EQ(s.camera->noiseFrequency, 0);
    EXPECT_EQ(*CamShaker::amplitudeGain, 2) << "kept until the next shake";
    // The short form takes only frequency and time. It puts the amplitude back to the default,
    // replacing the 2 left over from before.
    CamShaker::Shake(30, 0.1f);
    EXPECT_EQ(*CamShaker::amplitudeGain, CamShaker::DefaultAmplitude);
}

TEST(CamShaker, AnAutomaticShakeWaitsForItsDelay) {
    Shaken s;
    Object* now = s.game.GetApp().CreateObject("now");
    // The component acts when it is enabled, so the object stays inactive until its fields are
    // set.
    now->SetActive(false);
    auto* quick = now->Add<CamShakeAuto>();
    quick->frequency = 40;
    quick->time = 1;
    now->SetActive(true);
    EXPECT_EQ(*CamShaker::frequencyGain, 40);
    Object* later = s.game.GetApp().CreateObject("later");
    later->SetActive(false);
    auto* slow = later->Add<CamShakeAuto>();
    slow->frequency = 7;
    slow->time = 1;
    slow->delayTime = 0.3f;
    later->SetActive(true);
    // Still inside the 0.3 s delay, so the first shake's 40 holds. At 0.35 s the delayed one
    // replaces it, although the first was to last a full second.
    s.game.Run(0.25s);
    EXPECT_EQ(*CamShaker::frequencyGain, 40);
    s.game.Run(0.1s);
    EXPECT_EQ(*CamShaker::frequencyGain, 7);
}

TEST(AutoVibrate, PlaysOnlyWhileVibrationIsAllowed) {
    GameFixture game;
    // A reference to the device's own list, so later calls show up in it without asking again.
    const std::vector<std::string>& calls = game.Platform().Device().Calls();
    AutoVibrate::Haptic(AutoVibrate::HapticTypes::HeavyImpact);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("6"), std::string::npos) << calls[0];
    bool allowed = false;
    *AutoVibrate::isVibrate = [&] { return allowed; };
    AutoVibrate::Haptic(AutoVibrate::HapticTypes::Success);
    Object* object = game.GetApp().CreateObject("pulse");
    // With vibration refused, neither the direct call nor the component may reach the device, and
    // the count stays at 1.
    object->Add<AutoVibrate>();
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Redscreen, DeepensAsHealthRunsLow) {
    struct Case {
        // Both limits belong to the stronger step: a ratio up to 0.1 gives 0.4, up to 0.2 gives
        // 0.2, and 0.21 already gives none.
        float ratio, alpha;
    };
    for (Case c :
         {Case{0.1f, 0.4f}, Case{0.05f, 0.4f}, Case{0.15f, 0.2f}, Case{0.2f, 0.2f}, Case{0.21f, 0}, Case{1, 0}})
        EXPECT_EQ(Redscreen::AlphaFor(c.ratio), c.alpha) << c.ratio;
    GameFixture game;
    Redscreen::ShowHealth(1, 10);  // no overlay in the scene: nothing happens
    Object* overlay = game.GetApp().CreateObject("red");
    auto* red = overlay->Add<Redscreen>();
    red->image = Ref<UiImage>(overlay->Add<UiImage>());
    game.GetApp().CreateObject("second")->Add<Redscreen>();
    EXPECT_EQ(Redscreen::s->Get(), red) << "the first one stays";
    Redscreen::ShowHealth(15, 100);
    EXPECT_FLOAT_EQ(red->image->colour.a, 0.2f);
}

TEST(CamEffOnBegin, TheBlackCoverFadesOutOverASecondAndAHalf) {
    GameFixture game;
    Object* cover = game.GetApp().CreateObject("cover");
    auto* begin = cover->Add<CamEffOnBegin>();
    begin->black = Ref<UiImage>(cover->Add<UiImage>());
    // 0.8 s of 1.5 s is a little over half way, so the alpha is near 0.47. By 1.6 s the fade is
    // over and the whole cover object is switched off.
    game.Run(0.8s);
    EXPECT_NEAR(begin->black->colour.a, 0.5f, 0.05f);
    game.Run(0.8s);
    EXPECT_FALSE(cover->IsActiveSelf());
}

}  // namespace
}  // namespace md
