/*
 * Plays effects and music through the engine's sound bank for three components. SoundManager's
 * effect calls first test the shared effect switch; those with a pitch spread then store the drawn
 * pitch, which later plain plays of the same id reuse. Music changes run as a fade out, a switch
 * of track and a fade in, all held by one Process so that a new change replaces the one under way.
 * SoundAuto goes through SoundManager, while AudioManager keeps its own list of sounds and plays
 * them on the bank directly, untouched by the effect switch.
 */
#include "game/foundation/audio/SoundManager.h"

#include "base/Log.h"
#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/scene/Object.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace Settings = Corvix::Internal;

// Play is overloaded, so the cast picks the form that takes a single id.
void SoundManager::Describe(Type<SoundManager>& type) {
    type.Field("maxVolBack", &SoundManager::maxVolBack)
        .Method("Play", static_cast<void (SoundManager::*)(int)>(&SoundManager::Play))
        .Method("PlayBackground", &SoundManager::PlayBackground)
        .Method("Refesh", &SoundManager::Refesh);
}
MD_COMPONENT(SoundManager);

Audio& SoundManager::Bank() const { return GetApp().Get<Audio>(); }

void SoundManager::OnCreate() {
    musicThemeID.ObjectList.clear();
    if (const nlohmann::json* themes = GetApp().GetContent().Table("audio/music_themes")) {
        for (const nlohmann::json& entry : themes->value("themes", nlohmann::json::array())) {
            int id = entry.value("id", -1);
            // An unknown id is reported but still joins the list; a silent bank is exempt from the
            // report.
            if (!Bank().Has(id) && !Bank().Silent()) Log::Error("audio/music_themes: no music {} in the bank", id);
            musicThemeID.ObjectList.push_back({entry.value("rate", 1.f), id});
        }
    }
}

void SoundManager::OnFirstFrame() {
    SetVol(Settings::DataManager::Load("setting.music", true));
    *sfx = Settings::DataManager::Load("setting.SFX", true);
}

float SoundManager::PlayerPitch(int id) const {
    auto found = playerPitch.find(id);
    return found == playerPitch.end() ? 1.f : found->second;
}

void SoundManager::PlayAt(int id, float pitch) {
    playerPitch[id] = pitch;
    Bank().Play(id, pitch);
}

void SoundManager::Play(int id) {
    if (!*sfx) return;
    if (!Bank().Has(id) && !Bank().Silent()) {
        Log::Error("no sound {} in the bank", id);
        return;
    }
    Bank().Play(id, PlayerPitch(id));
}

void SoundManager::Play(int id, float bounRand) {
    if (!*sfx || !Bank().Has(id)) return;
    PlayAt(id, RandV2::RandBound(1, bounRand, 2 - bounRand));
}

void SoundManager::Play(int id, float lower, float upper) {
    if (!*sfx) return;
    PlayAt(id, RandV2::RandBound(1, lower, upper));
}

void SoundManager::PlayWithPitch(int id, float basePitch, float lower, float higher) {
    if (!*sfx) return;
    // The bank multiplies by the entry's own pitch, which is 1 for the entries played this way.
    PlayAt(id, RandV2::RandBound(basePitch, lower, higher));
}

// Moves the volume in a straight line over the eased t: from 0.3 to 0, t = 0.5 gives 0.15.
// Starting a fade cancels the one before it, since both would set the same volume.
void SoundManager::FadeMusic(float from, float to, Ease ease, std::function<void()> complete) {
    TweenSpec spec;
    spec.duration = FadeSeconds;
    spec.ease = ease;
    spec.unscaled = true;  // music fades on while the game is paused
    spec.update = [this, from, to](float t) { Bank().SetMusicVolume(from + (to - from) * t); };
    spec.complete = std::move(complete);
    fade.Run(GetApp().GetTweens().Start(&GetObject(), std::move(spec)));
}

void SoundManager::PlayBackground(int id) {
    if (id == curBackgroundID) return;
    curBackgroundID = id;
    if (!Settings::DataManager::Load("setting.music", true)) return;
    Audio& bank = Bank();
    bool known = bank.Has(id);
    if (!known)
        Log::Error("cant load music at path: {}", id);
    else
        Log::Info("loaded: {}", bank.NameOf(id));
    // An earlier change may still be fading out, with its own track waiting to start at the end;
    // it has to go before the new one begins.
    fade.Cancel();
    // May run only when the fade out ends, long after this call has returned, so id and known are
    // captured by value. An unknown id stops the old track instead of leaving it playing.
    auto start = [this, id, known] {
        if (known)
            Bank().PlayMusic(id);
        else
            Bank().StopMusic();
        FadeMusic(0, maxVolBack, Ease::OutCubic, nullptr);
    };
    // -1 means no track is playing, so there is nothing to fade out. A change between two tracks
    // takes 0.5 s down and 0.5 s up; a start from silence only the second half.
    if (bank.CurrentMusic() != -1)
        FadeMusic(maxVolBack, 0, Ease::InOutCubic, start);
    else
        start();
}

// Draws an index, so the rates stored with the themes play no part. It may draw the theme already
// playing, and then the music simply goes on.
void SoundManager::PlaySoundRandBackground() {
    if (musicThemeID.ObjectList.empty()) return;
    int index = RandV2::EngineRange(0, static_cast<int>(musicThemeID.ObjectList.size()));
    PlayBackground(musicThemeID.ObjectList[static_cast<size_t>(index)].Object);
}

void SoundManager::SetVol(bool val) { Bank().SetMusicVolume(val ? 1.f : 0.f); }

// Stores nothing in the settings, so Refesh brings back what the player had chosen.
void SoundManager::MuteAll() {
    *sfx = false;
    Bank().SetMusicVolume(0);
}

void SoundManager::Refesh() {
    *sfx = Settings::DataManager::Load("setting.SFX", true);
    SetVol(Settings::DataManager::Load("setting.music", true));
}

// The -1 sets no time limit: the wait goes on until a manager is found.
Process::ConditionWait SoundManager::WaitInit() {
    return Process::WaitUntil([] { return App::Current().FindAny<SoundManager>() != nullptr; }, 200, -1);
}

void SoundAuto::Describe(Type<SoundAuto>& type) {
    type.Field("sound", &SoundAuto::sound).Field("delay", &SoundAuto::delay).Field("bound", &SoundAuto::bound);
}
MD_COMPONENT(SoundAuto);

void SoundAuto::OnEnable() {
    if (delay > 0)
        Delay(delay, [this] { PlayStep(); });
    else
        PlayStep();
}

// With the default bound of 1 the range shrinks to 1..1, which also puts the id's remembered pitch
// back to 1.
void SoundAuto::PlayStep() {
    if (sound == -1) return;
    if (SoundManager* manager = SoundManager::s()) manager->Play(sound, bound);
}

void AudioManager::Describe(Type<AudioManager>& type) {
    type.Field("sounds", &AudioManager::sounds)
        .Method("PlayID", static_cast<void (AudioManager::*)(int)>(&AudioManager::PlayID))
        .Method("MasterVol", &AudioManager::MasterVol);
}
MD_COMPONENT(AudioManager);

void AudioManager::OnCreate() {
    // The first instance stays. A later one destroys its object and returns before it can take
    // over the shared reference.
    if (AudioManager* other = held->Get(); other && other != this) {
        GetApp().Destroy(&GetObject());
        return;
    }
    *held = Ref<AudioManager>(this);
    // Only an object without a parent is kept by itself.
    if (!GetObject().Parent()) GetApp().KeepAcrossLoads(&GetObject());
}

void AudioManager::OnDestroy() {
    // A rejected duplicate comes through here as well; the test keeps it from clearing the
    // reference to the instance that stays.
    if (held->Get() == this) *held = Ref<AudioManager>();
}

// The first entry with the id wins. The reference points into the list, so it must not be held
// across a change to `sounds`. An unknown id throws, and the PlayID forms let that through to
// their caller.
AudioManager::Sound& AudioManager::GetSource(int id) {
    for (Sound& sound : sounds)
        if (sound.id == id) return sound;
    throw std::out_of_range("AudioManager: no sound with id " + std::to_string(id));
}

// Pitch and volume are written into the entry, so later plays by id alone keep them.
void AudioManager::PlayID(int id, float pitch, float Volum) {
    Sound& sound = GetSource(id);
    sound.pitch = pitch;
    sound.volume = Volum;
    PlayID(id);
}

void AudioManager::PlayID(int id, float pitch) {
    GetSource(id).pitch = pitch;
    PlayID(id);
}

void AudioManager::PlayID(int id) {
    Sound& sound = GetSource(id);
    GetApp().Get<Audio>().Play(sound.clip, sound.pitch, sound.volume);
}

// Replaces each entry's volume instead of scaling it: an entry at 0.5 stands at 0.8 after
// MasterVol(0.8).
void AudioManager::MasterVol(float vol) {
    for (Sound& sound : sounds) sound.volume = vol;
}

void AudioManager::StopAllSound() { GetApp().Get<Audio>().StopAll(); }

void AudioManager::SetUpDataSetting() { MasterVol(GetApp().Get<Preferences>().Load("MasterVol", 1.f)); }

}  // namespace md
