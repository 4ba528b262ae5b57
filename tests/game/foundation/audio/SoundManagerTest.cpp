/*
 * Drives the sound components through a real game and judges them by the play history, current
 * music and volume that the audio bank reports. Most tests share the Sounds fixture, whose Start
 * adds a manager and runs the frame that it needs before it plays effects. Played then hands out
 * the history in slices, so each check sees only what happened since the previous one. The last
 * test covers the separate AudioManager and builds its own game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/store/DataManager.h"
#include "support/GameFixture.h"

namespace md {
namespace {

namespace Settings = Corvix::Internal;

class Sounds : public ::testing::Test {
protected:
    Sounds() { Start(); }
    // Called again after a restart, which needs a new manager and a new first frame; the old
    // pointer is replaced here.
    void Start() {
        App::Scope scope(game.GetApp());
        manager = game.GetApp().CreateObject("core_data")->Add<SoundManager>();
        game.Frame();  // the first frame reads the switches
    }
    Audio& Bank() { return game.GetApp().Get<Audio>(); }
    // Returns the entries added since the last call and moves the mark to the end. The history
    // must hold at least as many entries as the mark, or the erase runs past its end.
    std::vector<std::string> Played() {
        std::vector<std::string> history = Bank().History();
        history.erase(history.begin(), history.begin() + static_cast<long>(seen));
        seen = Bank().History().size();
        return history;
    }
    GameFixture game;
    SoundManager* manager = nullptr;
    size_t seen = 0;
};

TEST_F(Sounds, EffectsAreSilentUntilTheFirstFrameAndWhileSwitchedOff) {
    ASSERT_TRUE(Bank().Has(22)) << "the tests need the baked sound bank";
    {
        // A second game is needed because the fixture's constructor has already run the first
        // frame of its own.
        GameFixture fresh;
        auto* early = fresh.GetApp().CreateObject("core")->Add<SoundManager>();
        early->Play(22);
        EXPECT_TRUE(fresh.GetApp().Get<Audio>().History().empty());
    }

    manager->Play(22);
    manager->Play(SoundManager::SoundType::SuccessUpgrade);
    EXPECT_EQ(Played(), (std::vector<std::string>{"play 22", "play 17"}));
    manager->SetVolSFX(false);
    manager->Play(22);
    manager->Play(22, 0.8f);
    EXPECT_TRUE(Played().empty());
}

// A spread of 0.8 allows pitches from 0.8 to 1.2. The draw varies, so it is repeated 50 times, and
// each plain play must keep the pitch just drawn.
TEST_F(Sounds, ASpreadLeavesThePlayerAtItsPitchForLaterPlainPlays) {
    for (int i = 0; i < 50; i++) {
        manager->Play(5, 0.8f);
        float pitch = manager->PlayerPitch(5);
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
        manager->Play(5);
        EXPECT_EQ(manager->PlayerPitch(5), pitch);
    }
    manager->Play(9999, 0.8f);  // swallowed: no such entry
    EXPECT_EQ(manager->PlayerPitch(9), 1);
}

TEST_F(Sounds, MusicCrossFadesThroughSilenceToTheBackgroundVolume) {
    manager->PlayBackground(41);
    EXPECT_EQ(Bank().CurrentMusic(), 41);
    game.Run(0.6s);
    EXPECT_FLOAT_EQ(Bank().MusicVolume(), 0.3f);

    // With music already playing, the change has two halves: at 0.25 s the old id is still fading,
    // by 0.55 s the new id is current, and by 1.05 s it is back at 0.3.
    manager->PlayBackground(44);
    game.Run(0.25s);
    EXPECT_EQ(Bank().CurrentMusic(), 41) << "the old music fades out first";
    EXPECT_LT(Bank().MusicVolume(), 0.3f);
    game.Run(0.3s);
    EXPECT_EQ(Bank().CurrentMusic(), 44);
    game.Run(0.5s);
    EXPECT_FLOAT_EQ(Bank().MusicVolume(), 0.3f);

    manager->SetVol(true);
    EXPECT_FLOAT_EQ(Bank().MusicVolume(), 1) << "switching the music on sets 1, not the fade volume";
    manager->PlayBackground(44);
    EXPECT_FLOAT_EQ(Bank().MusicVolume(), 1) << "the same id again does nothing";
    manager->PlayBackground(2);
    game.Run(1.1s);
    EXPECT_FLOAT_EQ(Bank().MusicVolume(), 0.3f);
}

// The id is stored even though nothing starts. When the switch comes back on, the same id counts
// as already current, so the bank stays at -1, no music.
TEST_F(Sounds, WithTheMusicOffTheIdIsRecordedSoLaterTheSameIdDoesNothing) {
    Settings::DataManager::Save("setting.music", false);
    manager->PlayBackground(41);
    EXPECT_EQ(manager->curBackgroundID, 41);
    EXPECT_EQ(Bank().CurrentMusic(), -1);
    Settings::DataManager::Save("setting.music", true);
    manager->PlayBackground(41);
    EXPECT_EQ(Bank().CurrentMusic(), -1);
}

TEST_F(Sounds, TheSwitchesAreSettingsThatOutliveARestart) {
    Settings::DataManager::Save("setting.SFX", false);
    Settings::DataManager::Save("setting.music", false);
    game.Frame();
    game.Restart();
    // The restarted game begins a new history, so the mark must return to zero with it.
    seen = 0;
    Start();
    EXPECT_FALSE(*SoundManager::sfx);
    EXPECT_FLOAT_EQ(Bank().MusicVolume(), 0);
    manager->Play(22);
    EXPECT_TRUE(Played().empty());
}

TEST_F(Sounds, DungeonLevelsDrawTheirMusicFromTheThemes) {
    std::set<int> drawn;
    for (int i = 0; i < 60; i++) {
        // Clearing the id lets every round record a fresh draw. If the three themes are equally
        // likely, 60 rounds miss one of them less than once in a billion.
        manager->curBackgroundID = 0;
        manager->PlaySoundRandBackground();
        drawn.insert(manager->curBackgroundID);
    }
    EXPECT_EQ(drawn, (std::set<int>{44, 45, 46}));
}

TEST_F(Sounds, SoundAutoPlaysWhenEnabledAfterItsDelay) {
    Object* object = game.GetApp().CreateObject("door");
    // The component is added while the object is inactive, so sound and delay are set before
    // enabling starts the 0.5 s wait. It is silent at 0.4 s and has played at 0.6 s.
    object->SetActive(false);
    auto* sound = object->Add<SoundAuto>();
    sound->sound = 23;
    sound->delay = 0.5f;
    object->SetActive(true);
    game.Run(0.4s);
    EXPECT_TRUE(Played().empty());
    game.Run(0.2s);
    EXPECT_EQ(Played(), std::vector<std::string>{"play 23"});
}

TEST(SettingsOverlaySounds, PlayUnderTheStoredMasterVolume) {
    GameFixture game;
    game.GetApp().Get<Preferences>().Save("MasterVol", 0.4f);
    Object* object = game.GetApp().CreateObject("overlay");
    auto* audio = object->Add<AudioManager>();
    // The first two numbers are the id and the clip, so PlayID(4) is recorded as "play 14". With a
    // source volume of 1, the stored 0.4 comes through unchanged.
    audio->sounds = {{4, 14, 1, 1}, {6, 91, 1, 1}};
    game.Frame();
    EXPECT_EQ(AudioManager::s(), audio);
    EXPECT_FLOAT_EQ(audio->GetSource(6).volume, 0.4f);
    audio->PlayID(4);
    ASSERT_FALSE(game.GetApp().Get<Audio>().History().empty()) << "the tests need the baked sound bank";
    EXPECT_EQ(game.GetApp().Get<Audio>().History().back(), "play 14");
    // The later manager gives way to the first and is gone after the frame, so this pointer must
    // not be read from then on.
    auto* second = game.GetApp().CreateObject("overlay again")->Add<AudioManager>();
    game.Frame();
    EXPECT_EQ(AudioManager::s(), audio);
    EXPECT_EQ(game.FindAll<AudioManager>().size(), 1u);
    (void)second;
}

}  // namespace
}  // namespace md
