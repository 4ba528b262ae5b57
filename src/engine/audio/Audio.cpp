/*
 * Plays the baked sound bank through OpenAL, with a fixed set of sources for one-shots and a
 * separate one for looping music. The constructor opens a device if the platform wants output,
 * creates the sources and loads the bank; without a device the bank's entries are still listed, so
 * lookups, return values and the history work the same in a silent game. Contexts are current per
 * process and not per object, so the methods that reach OpenAL first make their own context
 * current through Use.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>

#include "base/Log.h"
#include "engine/audio/Wave.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Platform.h"

namespace md {

namespace {

// Takes ALSA's messages and drops them; the parameters have to match the handler type that ALSA
// calls.
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound card, ALSA and OpenAL print a screen of errors before giving up; the one
/// line the game writes says enough. A user's own ALSOFT_LOGLEVEL still wins.
void QuietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    // Looked up at run time, so the game also starts where ALSA is not installed. The handle is
    // not closed, which keeps the library loaded with the handler in it.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsa);
}

}  // namespace

/// The OpenAL device and context; absent when the game runs silent.
struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // A context must not be current when it is destroyed, and it has to go before its device. Both
    // checks are needed because Open drops half-filled objects when a step fails.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Gives a ready device whose context is current, or null when a step fails; whatever was
    // opened until then is released by the destructor. Capturing uses a loopback device, which
    // sends nothing to a sound card and mixes when asked.
    static std::unique_ptr<Device> Open(bool capture) {
        auto opened = std::make_unique<Device>();
        if (capture) {
            // Loopback is an extension of OpenAL Soft, so its functions are fetched by name and
            // may be missing.
            auto openLoopback =
                reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            opened->render =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            if (!openLoopback || !opened->render) return nullptr;
            opened->device = openLoopback(nullptr);
            opened->loopback = true;
            // Pairs of name and value, ended by 0. Stereo and 16 bits must agree with the buffer
            // that Capture hands to render.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT,
                                         ALC_FREQUENCY,
                                         SampleRate,
                                         0};
            if (!opened->device) return nullptr;
            opened->context = alcCreateContext(opened->device, attributes);
        } else {
            // Has to come before the device is opened, since that is when the messages would
            // appear.
            QuietSoundLibraries();
            opened->device = alcOpenDevice(nullptr);
            if (!opened->device) return nullptr;
            opened->context = alcCreateContext(opened->device, nullptr);
        }
        if (!opened->context || !alcMakeContextCurrent(opened->context)) return nullptr;
        return opened;
    }
};

Audio::Audio(App& app) : app(app) {
    AudioDevice* output = app.GetPlatform().GetAudio();
    bool capture = output && output->Captures();
    // A capturing output gets a device even if it also calls itself silent. With no output, or a
    // silent one, there is no warning, as silence was asked for.
    if (capture || (output && !output->IsSilent())) {
        device = Device::Open(capture);
        if (!device) Log::Warn("no sound output: the game runs silent");
    }
    if (device) {
        voices.resize(VoiceCount);
        voiceStarted.resize(VoiceCount);
        alGenSources(VoiceCount, voices.data());
        // Music has its own source, so a burst of one-shots can never take it over.
        alGenSources(1, &musicSource);
        alSourcei(musicSource, AL_LOOPING, AL_TRUE);
    }
    LoadBank();
}

Audio::~Audio() {
    if (!device) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses. The device itself closes after this body, when the member is destroyed.
    alcMakeContextCurrent(device->context);
    alSourceStop(musicSource);
    for (unsigned voice : voices) alSourceStop(voice);
    alDeleteSources(VoiceCount, voices.data());
    alDeleteSources(1, &musicSource);
    for (auto& [id, entry] : bank)
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
}

void Audio::LoadBank() {
    Use();
    auto folder = app.Config().bakedFolder / "audio";
    std::ifstream file(folder / "sounds.json");
    if (!file) {
        Log::Warn("no sound bank at {}: the game runs silent", (folder / "sounds.json").string());
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so ends in the error below.
    nlohmann::json index = nlohmann::json::parse(file, nullptr, false);
    if (!index.is_object()) {
        Log::Error("{}: not a sound bank", (folder / "sounds.json").string());
        return;
    }
    auto add = [&](const nlohmann::json& entries, bool music) {
        if (!entries.is_object()) return;
        for (auto& [key, value] : entries.items()) {
            Entry entry;
            entry.music = music;
            entry.name = value.value("name", value.value("file", key));
            entry.volume = value.value("volume", 1.0f);
            entry.pitch = value.value("pitch", 1.0f);
            entry.loopStart = value.value("loopStart", 0.0);
            int id = 0;
            try {
                id = std::stoi(key);
                // Without a device no WAV is read and the buffer stays 0, yet the entry is still
                // added, so Has and NameOf answer.
                if (device) {
                    Wave wave = ReadWave(folder / value.at("file").get<std::string>());
                    alGenBuffers(1, &entry.buffer);
                    alBufferData(entry.buffer, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                                 wave.samples.data(), static_cast<ALsizei>(wave.samples.size() * 2), wave.sampleRate);
                    // Loop points are counted in frames, not samples. A loopStart of 1.5 at 44100
                    // Hz gives 66150, and 882000 stereo samples end at 441000. The music plays
                    // from its beginning once and then repeats from the start point; without the
                    // extension the whole buffer repeats.
                    if (music && entry.loopStart > 0 && alIsExtensionPresent("AL_SOFT_loop_points")) {
                        ALint points[] = {static_cast<ALint>(entry.loopStart * wave.sampleRate),
                                          static_cast<ALint>(wave.samples.size() / wave.channels)};
                        alBufferiv(entry.buffer, AL_LOOP_POINTS_SOFT, points);
                    }
                }
            } catch (const std::exception& error) {
                Log::Error("sound {}: {}", key, error.what());
                // One bad entry is left out and the rest of the bank still loads.
                continue;
            }
            bank[id] = entry;
        }
    };
    add(index.value("sounds", nlohmann::json::object()), false);
    add(index.value("music", nlohmann::json::object()), true);
}

// Several Apps may run in one process, each with its own context.
void Audio::Use() const {
    if (device) alcMakeContextCurrent(device->context);
}

bool Audio::Has(int id) const { return bank.contains(id); }

std::string Audio::NameOf(int id) const {
    auto found = bank.find(id);
    return found == bank.end() ? "" : found->second.name;
}

// Takes the first source that is not playing, or else the one with the lowest start number. If
// three busy voices carry 7, 5 and 6, the second is taken and gets the next count. Needs a device,
// as voices is empty without one.
unsigned Audio::TakeVoice() {
    size_t oldest = 0;
    for (size_t i = 0; i < voices.size(); i++) {
        ALint state = 0;
        alGetSourcei(voices[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            oldest = i;
            break;
        }
        if (voiceStarted[i] < voiceStarted[oldest]) oldest = i;
    }
    voiceStarted[oldest] = ++playCount;
    return voices[oldest];
}

bool Audio::Play(int id, float pitch, float volume) {
    Use();
    auto found = bank.find(id);
    if (found == bank.end()) return false;
    // Written before the device check, so a silent run leaves the same history as an audible one.
    history.push_back(fmt::format("play {}", id));
    if (!device || !found->second.buffer) return true;
    unsigned voice = TakeVoice();
    // A source's buffer cannot be exchanged while it plays, and a taken voice may still be busy.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(found->second.buffer));
    // OpenAL wants a pitch above zero, so very low products are raised to 0.05.
    alSourcef(voice, AL_PITCH, std::max(0.05f, pitch * found->second.pitch));
    alSourcef(voice, AL_GAIN, std::max(0.0f, volume * found->second.volume * masterVolume));
    alSourcePlay(voice);
    return true;
}

bool Audio::PlayMusic(int id) {
    Use();
    if (id == musicId) return true;
    auto found = bank.find(id);
    // An unknown id changes nothing: the current music goes on and musicId keeps its value.
    if (found == bank.end()) return false;
    musicId = id;
    history.push_back(fmt::format("music {}", id));
    if (!device || !found->second.buffer) return true;
    alSourceStop(musicSource);
    alSourcei(musicSource, AL_BUFFER, static_cast<ALint>(found->second.buffer));
    alSourcef(musicSource, AL_GAIN, musicVolume * found->second.volume * masterVolume);
    alSourcePlay(musicSource);
    return true;
}

void Audio::StopMusic() {
    Use();
    // A negative id means no music, so a second stop adds nothing to the history.
    if (musicId < 0) return;
    musicId = -1;
    history.push_back("stop music");
    if (device) alSourceStop(musicSource);
}

void Audio::SetMusicVolume(float volume) {
    Use();
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    // musicId was found in the bank when it was set, so the lookup does not add an empty entry.
    if (device && musicId >= 0) alSourcef(musicSource, AL_GAIN, musicVolume * bank[musicId].volume * masterVolume);
}

void Audio::SetMasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    // Setting the music volume to itself computes the gain again with the new master volume.
    SetMusicVolume(musicVolume);
}

void Audio::StopAll() {
    Use();
    StopMusic();
    if (device)
        for (unsigned voice : voices) alSourceStop(voice);
}

bool Audio::Silent() const { return !device || bank.empty(); }

std::vector<int16_t> Audio::Capture(int frames) {
    Use();
    // Two samples per frame, so 441 frames give 882 values. They start at zero, and without a
    // loopback device the result is plain silence.
    std::vector<int16_t> mix(static_cast<size_t>(frames) * 2);
    if (device && device->loopback) device->render(device->device, mix.data(), frames);
    return mix;
}

}  // namespace md
