/*
 * Accumulates scaled time, turns it into a frame index and writes that frame's name into the
 * Sprite on the same object. Restart, SetController and OnEnable update the picture at once
 * instead of waiting for the next OnFrame. Current does the lookup for all of them, from
 * controller and state to an atlas animation.
 */
#include "engine/render/SpriteAnimator.h"

#include <cmath>

#include "base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

void SpriteAnimator::Describe(Type<SpriteAnimator>& type) {
    type.Field("controller", &SpriteAnimator::controller)
        .Field("state", &SpriteAnimator::state)
        .Field("speed", &SpriteAnimator::speed)
        .Method("Play", &SpriteAnimator::Play)
        .Method("Restart", &SpriteAnimator::Restart)
        .Method("SetController", &SpriteAnimator::SetController);
}
MD_COMPONENT(SpriteAnimator);

const AtlasAnimation* SpriteAnimator::Current() const {
    const Atlas& atlas = GetApp().Get<Renderer>().GetAtlas();
    // The name is built again only when it changes, so that playing allocates nothing.
    if (controller != namedController || state != namedState) {
        namedController = controller;
        namedState = state;
        animationName = controller.empty() ? state : controller + "_" + state;
    }
    return atlas.Animation(animationName);
}

void SpriteAnimator::OnEnable() {
    // A pooled effect enabled again plays its animation from the start.
    seconds = 0;
    frame = 0;
    finished = false;
    Show();
}

void SpriteAnimator::Play(std::string newState) {
    // A finished state passes this check, so playing it again starts it over.
    if (newState == state && !finished) return;
    Restart(std::move(newState));
}

void SpriteAnimator::Restart(std::string newState) {
    state = std::move(newState);
    seconds = 0;
    frame = 0;
    finished = false;
    Show();
}

void SpriteAnimator::SetController(std::string prefix) {
    // Time and frame index are kept, so the new look carries on at the same point of the
    // animation.
    controller = std::move(prefix);
    Show();
}

void SpriteAnimator::OnFrame() {
    const AtlasAnimation* animation = Current();
    if (!animation || finished) {
        Show(true);
        return;
    }
    seconds += GetApp().Time().DeltaTime() * speed;
    auto count = static_cast<int>(animation->frames.size());
    int reached = static_cast<int>(std::floor(seconds * animation->fps));
    if (animation->loop) {
        // The second modulo keeps the index positive when speed is negative: with 4 frames,
        // reached -1 gives -1, then 3.
        frame = ((reached % count) + count) % count;
    } else if (reached >= count) {
        frame = count - 1;
        finished = true;
        // The last frame is shown and finished is set before the handlers run, so a handler that
        // plays the same state restarts it.
        Show();
        onFinished.Emit(state);
        return;
    } else {
        frame = std::max(reached, 0);
    }
    Show();
}

void SpriteAnimator::Show(bool report) {
    Sprite* sprite = Get<Sprite>();
    const AtlasAnimation* animation = Current();
    if (!animation) {
        std::string name = controller.empty() ? state : controller + "_" + state;
        // Reported from the frame only, so that code may add the animator and then set it up.
        if (report && reportedMissing != name) {
            Log::Error("{}: SpriteAnimator: no animation \"{}\" in the atlas", GetObject().Name(), name);
            reportedMissing = name;
        }
        return;
    }
    // SetController can switch to a shorter animation while frame is still high; index 5 of 4
    // frames then shows frame 3.
    if (sprite) sprite->image = animation->frames[std::min<size_t>(frame, animation->frames.size() - 1)]->name;
}

}  // namespace md
