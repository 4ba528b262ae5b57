// Sound: overlapping one-shots with pitch and volume, and looping music, from the baked bank
// (`<baked>/audio/sounds.json` and its WAV files). OpenAL Soft mixes. Without a sound card the
// game runs silent; a capturing platform renders the mix on demand, so tests can hear it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/App.h"

namespace md {

class Audio : public Service {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int VoiceCount = 32;

    explicit Audio(App& app);
    ~Audio() override;

    /// Whether the bank has a sound (effect or music) under that id.
    bool Has(int id) const;
    std::string NameOf(int id) const;
    /// Plays a one-shot of the bank entry at its own pitch and volume times these; plays
    /// overlap, and when every voice is busy the oldest one is taken. False for an unknown id.
    bool Play(int id, float pitch = 1, float volume = 1);
    /// Loops the bank entry from its loop start; the same id again does nothing.
    bool PlayMusic(int id);
    void StopMusic();
    int CurrentMusic() const { return musicId; }
    /// The music's own volume, 0 to 1, applied at once (fades are the caller's tweens).
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume; }
    /// Scales everything.
    void SetMasterVolume(float volume);
    void StopAll();

    /// True when nothing can be heard: no card or no bank.
    bool Silent() const;
    /// With a capturing platform: the next `frames` of the mix, stereo 16-bit interleaved.
    std::vector<int16_t> Capture(int frames);
    /// Each play and music change ("play 4", "music 41", "stop music"), oldest first.
    const std::vector<std::string>& History() const { return history; }

private:
    struct Device;
    struct Entry {
        std::string name;
        float volume = 1;
        float pitch = 1;
        double loopStart = 0;
        bool music = false;
        unsigned buffer = 0;
    };
    void LoadBank();
    void Use() const;
    unsigned TakeVoice();

    App& app;
    std::unique_ptr<Device> device;
    std::map<int, Entry> bank;
    std::vector<unsigned> voices;
    std::vector<uint64_t> voiceStarted;
    uint64_t playCount = 0;
    unsigned musicSource = 0;
    int musicId = -1;
    float musicVolume = 1;
    float masterVolume = 1;
    std::vector<std::string> history;
};

}  // namespace md
