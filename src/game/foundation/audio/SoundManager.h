// Every sound effect by its id in the sound bank, and the background music with a cross-fade.
// The bank is the engine's (baked from content/audio/); this service keeps, per id, the pitch
// its player was last left at, the global effect switch and the music switch (both settings).
#pragma once

#include <map>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/time/Tween.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/random/ObjectRate.h"

namespace md {

class Audio;

class SoundManager : public Singleton<SoundManager> {
public:
    static void Describe(Type<SoundManager>& type);

    /// Bank ids that the code names.
    enum class SoundType { SuccessUpgrade = 17, PurchaseSuccess = 43, CoinCollect8Bit = 89, SoftClick = 91 };
    static constexpr int CollectSound = 62;
    static constexpr int HubMusic = 41;
    static constexpr int BossMusic = 2;
    static constexpr int ShopMusic = 63;
    static constexpr float FadeSeconds = 0.5f;

    /// The global sound-effect switch; off until the manager's first frame reads the setting.
    static inline AppLocal<bool> sfx{false};

    /// The dungeon music themes (bank ids), from the table "audio/music_themes".
    ObjectRate<int> musicThemeID;
    float maxVolBack = 0.3f;
    int curBackgroundID = 0;

    void OnCreate() override;
    void OnFirstFrame() override;

    /// Plays the entry once at the pitch its player has now; nothing while effects are off.
    void Play(int id);
    void Play(SoundType soundType) { Play(static_cast<int>(soundType)); }
    /// Sets the player's pitch to a draw in [bounRand, 2 - bounRand] times the entry's pitch,
    /// then plays; every failure is swallowed.
    void Play(int id, float bounRand);
    void Play(int id, float lower, float upper);
    void PlayWithPitch(int id, float basePitch, float lower, float higher);
    void PlayCollectSound() { Play(CollectSound); }

    /// Switches the music to a bank entry with a cross-fade; the same id again does nothing.
    void PlayBackground(int id);
    /// One of the dungeon themes, each as likely as the others.
    void PlaySoundRandBackground();
    /// The music's volume: 1 when on (not maxVolBack), 0 when off.
    void SetVol(bool val);
    void SetVolSFX(bool val) { *sfx = val; }
    void MuteAll();
    /// Re-reads both switches from the settings.
    void Refesh();

    /// Awaitable: holds once a SoundManager exists, checked every 200 ms.
    static Process::ConditionWait WaitInit();

    /// The pitch factor the entry's player was last left at (1 unless a spread changed it).
    float PlayerPitch(int id) const;

private:
    Audio& Bank() const;
    void PlayAt(int id, float pitch);
    void FadeMusic(float from, float to, Ease ease, std::function<void()> complete);

    std::map<int, float> playerPitch;
    Process fade;
};

/// Plays a sound when its object is enabled, after an optional delay.
class SoundAuto : public Component {
public:
    static void Describe(Type<SoundAuto>& type);

    int sound = -1;  // a bank id; -1: none
    float delay = 0;
    float bound = 1;  // pitch spread, as SoundManager::Play(id, bound)

    void OnEnable() override;
    void PlayStep();
};

/// The interface sounds of the in-game settings overlay, under a master volume (the plain
/// preference "MasterVol"). Kept across scene loads; a second one removes itself.
class AudioManager : public Component {
public:
    static void Describe(Type<AudioManager>& type);

    struct Sound {
        int id = 0;    // the id callers play it by
        int clip = 0;  // its bank id
        float pitch = 1;
        float volume = 1;
    };
    std::vector<Sound> sounds;

    static AudioManager* s() { return held->Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override { SetUpDataSetting(); }

    void PlayID(int id, float pitch, float Volum);
    void PlayID(int id, float pitch);
    void PlayID(int id);
    Sound& GetSource(int id);
    void MasterVol(float vol);
    void StopAllSound();
    void SetUpDataSetting();

private:
    static inline AppLocal<Ref<AudioManager>> held{};
};

}  // namespace md

namespace md {

template <>
struct FieldCodec<AudioManager::Sound> {
    static AudioManager::Sound Decode(const nlohmann::json& json) {
        if (!json.is_object()) throw FieldError("a sound is {id, clip, pitch, volume}");
        AudioManager::Sound sound;
        sound.id = FieldCodec<int>::Decode(json.value("id", nlohmann::json(0)));
        sound.clip = FieldCodec<int>::Decode(json.value("clip", nlohmann::json(0)));
        sound.pitch = FieldCodec<float>::Decode(json.value("pitch", nlohmann::json(1)));
        sound.volume = FieldCodec<float>::Decode(json.value("volume", nlohmann::json(1)));
        return sound;
    }
    static void Read(AudioManager::Sound& value, const nlohmann::json& json, LoadContext& context) {
        ReadByDecode(value, json, context);
    }
    static nlohmann::json Write(const AudioManager::Sound& value) {
        return {{"id", value.id}, {"clip", value.clip}, {"pitch", value.pitch}, {"volume", value.volume}};
    }
    static void Remap(AudioManager::Sound&, const RefRemap&) {}
};

}  // namespace md
