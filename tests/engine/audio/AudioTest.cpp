/*
 * Plays generated tones through an App on a TestPlatform and judges the mix by its loudness. The
 * fixture writes the sounds and their bank into a temporary folder, and MakeApp builds an App on
 * it with or without capture. Capture both returns the next frames of the mix and moves playback
 * on, so the order and the length of the captures decide which moment a test hears.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/TestPlatform.h"
#include "engine/scene/App.h"
#include "support/TempFolder.h"

namespace md {
namespace {

namespace fs = std::filesystem;

// Writes a sine as a WAV file with one channel of 16-bit samples. The header is put together by
// hand, so its sizes must agree with the samples.
void WriteTone(const fs::path& path, double seconds, double hertz) {
    int frames = static_cast<int>(seconds * Audio::SampleRate);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; i++)
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(8000 * std::sin(2 * M_PI * hertz * i / Audio::SampleRate));
    // WAV numbers are little-endian and these write a value as it lies in memory, so the machine
    // has to be little-endian as well.
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 more bytes of header and the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes
    // per frame and bits per sample. With 2 bytes a frame, the bytes per second are twice the
    // rate.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, Audio::SampleRate);
    put32(out, Audio::SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// The loudness of a mix. A sine with the peak of 8000 used here has about 5657 before any gain,
// far above the 1000 that the tests ask for, and silence has 0.
double Rms(const std::vector<int16_t>& mix) {
    double sum = 0;
    for (int16_t s : mix) sum += double(s) * s;
    return mix.empty() ? 0 : std::sqrt(sum / mix.size());
}

/// A bank of two effects and one music track, baked into a temporary folder.
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() : folder(temporary.Path()) {
        fs::create_directories(folder / "baked/audio");
        WriteTone(folder / "baked/audio/blip.wav", 0.1, 880);
        WriteTone(folder / "baked/audio/hum.wav", 1.0, 110);
        // The keys are the ids that the tests play: effect 4 and music 41.
        std::ofstream(folder / "baked/audio/sounds.json") << R"({"sounds": {"4": {"file": "blip.wav", "name": "dash"}},
            "music": {"41": {"file": "hum.wav", "loopStart": 0.5}}})";
    }

    std::unique_ptr<App> MakeApp(bool capture) {
        TestPlatformOptions options;
        options.dataFolder = folder / "data";
        options.captureAudio = capture;
        fs::create_directories(options.dataFolder);
        AppConfig config;
        config.platform = std::make_shared<TestPlatform>(options);
        config.bakedFolder = folder / "baked";
        config.dataFolder = options.dataFolder;
        config.draw = false;
        return std::make_unique<App>(config);
    }

    // Declared before folder, because members are initialised in this order and folder takes its
    // path from it.
    TempFolder temporary;
    fs::path folder;
};

TEST_F(AudioFixture, APlayedEffectIsHeardInTheMixAndEndsWithItsClip) {
    auto app = MakeApp(true);
    App::Scope scope(*app);
    Audio& audio = app->Get<Audio>();
    ASSERT_FALSE(audio.Silent());
    // Silence first, so that the loudness below can only come from the effect.
    EXPECT_LT(Rms(audio.Capture(2048)), 1);
    EXPECT_TRUE(audio.Play(4));
    EXPECT_GT(Rms(audio.Capture(2048)), 1000);
    audio.Capture(Audio::SampleRate / 5);  // past the clip's 0.1 s
    EXPECT_LT(Rms(audio.Capture(2048)), 1);
}

TEST_F(AudioFixture, OverlappingPlaysAddUpAndPitchShortensTheClip) {
    auto app = MakeApp(true);
    App::Scope scope(*app);
    Audio& audio = app->Get<Audio>();
    audio.Play(4);
    double one = Rms(audio.Capture(1024));
    audio.StopAll();
    // Drops some frames after the stop, so that nothing of the first play counts in the next
    // measurement.
    audio.Capture(4096);
    audio.Play(4);
    audio.Play(4);
    // Two equal tones started together are in phase and double the loudness; 1.5 leaves room for
    // the mixer.
    EXPECT_GT(Rms(audio.Capture(1024)), one * 1.5);
    audio.StopAll();
    audio.Capture(4096);
    // 0.1 s at double pitch lasts 0.05 s, and the capture below skips 0.07 s.
    audio.Play(4, 2.0f);  // twice as fast: over before 0.07 s
    audio.Capture(Audio::SampleRate * 7 / 100);
    EXPECT_LT(Rms(audio.Capture(1024)), 1);
}

TEST_F(AudioFixture, MusicLoopsAndItsVolumeAppliesAtOnce) {
    auto app = MakeApp(true);
    App::Scope scope(*app);
    Audio& audio = app->Get<Audio>();
    EXPECT_TRUE(audio.PlayMusic(41));
    // Two seconds of a one-second track: without the loop the next capture would be silent.
    audio.Capture(Audio::SampleRate * 2);  // past the end of the one-second track
    EXPECT_GT(Rms(audio.Capture(2048)), 1000);
    audio.SetMusicVolume(0);
    audio.Capture(4096);  // the mixer ramps a change of gain, so that it never clicks
    EXPECT_LT(Rms(audio.Capture(2048)), 1);
    // Neither the loop nor the change of volume adds an entry.
    EXPECT_EQ(audio.History(), (std::vector<std::string>{"music 41"}));
}

TEST_F(AudioFixture, WithoutASoundCardTheGameRunsSilentButKnowsItsBank) {
    auto app = MakeApp(false);
    App::Scope scope(*app);
    Audio& audio = app->Get<Audio>();
    EXPECT_TRUE(audio.Silent());
    // The answer tells whether the bank knows the id, not whether anything was heard; 999 is not
    // in the bank.
    EXPECT_TRUE(audio.Play(4));
    EXPECT_FALSE(audio.Play(999));
    // The name from the bank, not the one of the file, "blip.wav".
    EXPECT_EQ(audio.NameOf(4), "dash");
}

}  // namespace
}  // namespace md
