// Plays the atlas's animations on the object's Sprite by state name. The animation shown is
// `<controller>_<state>` (`knight_walk`), so swapping the controller (a skin, another hero)
// keeps the state and changes the frames.
#pragma once

#include <string>

#include "engine/render/Atlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"

namespace md {

class SpriteAnimator final : public Component {
public:
    static void Describe(Type<SpriteAnimator>& type);
    void OnEnable() override;
    void OnFrame() override;

    /// Starts a state from its first frame; the same state again goes on where it is.
    void Play(std::string newState);
    /// Starts a state from its first frame even if it is playing.
    void Restart(std::string newState);
    void SetController(std::string prefix);
    const std::string& State() const { return state; }
    /// A state that does not loop has shown its last frame.
    bool Finished() const { return finished; }
    int Frame() const { return frame; }
    /// The atlas animation for the current controller and state, or null.
    const AtlasAnimation* Current() const;

    /// A state that does not loop reached its end; carries the state's name.
    Signal<const std::string&> onFinished;

    std::string controller;
    std::string state = "idle";
    float speed = 1;

private:
    void Show(bool report = false);
    float seconds = 0;
    int frame = 0;
    bool finished = false;
    std::string reportedMissing;
    mutable std::string namedController, namedState, animationName;
};

}  // namespace md
