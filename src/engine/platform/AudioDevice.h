// The sound output that the audio service mixes into. The platform hands one over that is
// never null: OpenAL on a desktop with a card, a silent one without, a capturing one in tests.
#pragma once

namespace md {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when nothing is heard: no card, or a test.
    virtual bool IsSilent() const = 0;
    /// True when the mix is rendered on demand for a test to read (Audio::Capture).
    virtual bool Captures() const { return false; }
};

/// Takes every sound and plays none; what the game uses without a sound card.
class SilentAudioDevice final : public AudioDevice {
public:
    bool IsSilent() const override { return true; }
};

/// Renders the mix only when asked, so that a test can hear what the game played.
class CapturingAudioDevice final : public AudioDevice {
public:
    bool IsSilent() const override { return true; }
    bool Captures() const override { return true; }
};

/// The machine's default output.
class SystemAudioDevice final : public AudioDevice {
public:
    bool IsSilent() const override { return false; }
};

}  // namespace md
