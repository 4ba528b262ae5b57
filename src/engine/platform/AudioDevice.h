// The sound output that the audio service mixes into. The platform hands one over that is
// never null: OpenAL on a desktop with a card, a silent one without, a capturing one in tests.
#pragma once

namespace md {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when nothing is heard: no card, or a test.
    virtual bool IsSilent() const = 0;
};

/// Takes every sound and plays none; what the game uses without a sound card.
class SilentAudioDevice final : public AudioDevice {
public:
    bool IsSilent() const override { return true; }
};

}  // namespace md
