/*
 * Animates the minimap's frame, inner panel and camera. TurnPanel slides the frame and records the
 * wanted state in the shared `on` flag, which the key handler reads back to toggle it.
 * MiniMapControl flips Zoom and starts the panel's move, its scaling and the camera's change
 * together. Each animation has its own slot in `p` and starts from the value the object has at
 * that moment.
 */
#include "game/dungeon/minimap/MiniMap.h"

#include "engine/scene/App.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/dungeon/minimap/MinimapPlatfrom.h"

namespace md {

void MiniMap::Describe(Type<MiniMap>& type) {
    type.Field("Map", &MiniMap::Map)
        .Field("panel", &MiniMap::panel)
        .Field("cam", &MiniMap::cam)
        .Field("time", &MiniMap::time)
        .Method("MiniMapControl", &MiniMap::MiniMapControl);
}

void MiniMap::OnCreate() {
    // A level's frame starts in view, as its arrival would put it, whatever the hub left.
    *on = true;
    if (UiRect* frame = Map.Get()) frame->position.x = SlidIn;
    // The desktop keys: R held slides the frame in, Q toggles it.
    keys = PlayerSeams::miniMapRequested->Connect([this](bool held) {
        // False flips the state, while true only ever slides the frame in, so a true that arrives
        // with the frame already in starts no tween.
        if (!held)
            TurnPanel(!*on);
        else if (!*on)
            TurnPanel(true);
    });
}

TweenId MiniMap::Tween(float duration, float delay, std::function<void(float)> update) {
    TweenSpec spec;
    spec.duration = duration;
    spec.delay = delay;
    spec.ease = Ease::OutCubic;
    spec.update = std::move(update);
    return GetApp().GetTweens().Start(&GetObject(), std::move(spec));
}

// Switches the objects themselves on or off and leaves `on` and the slide position as they were.
void MiniMap::SetPanel(bool isOn) {
    if (UiRect* frame = Map.Get()) frame->GetObject().SetActive(isOn);
    if (UiRect* inner = panel.Get()) inner->GetObject().SetActive(isOn);
    if (Camera* camera = cam.Get()) camera->GetObject().SetActive(isOn);
}

void MiniMap::TurnPanel(bool isOn) {
    // Set before the frame is looked up, so the state changes even when there is no frame to move.
    on = isOn;
    UiRect* frame = Map.Get();
    if (!frame) return;
    float from = frame->position.x, to = isOn ? SlidIn : SlidOut;
    // The closure keeps a Ref and asks it again at each step, so a step that finds no frame does
    // nothing.
    Ref<UiRect> held(frame);
    p[3].Run(Tween(0.5f, 0, [held, from, to](float t) {
        if (UiRect* rect = held.Get()) rect->position.x = from + (to - from) * t;
    }));
}

void MiniMap::MiniMapControl() {
    Zoom = !Zoom;
    if (UiRect* inner = panel.Get()) {
        Ref<UiRect> held(inner);
        glm::vec2 from = inner->position, to = Zoom ? ZoomedPanel : NormalPanel;
        p[0].Run(Tween(time, 0, [held, from, to](float t) {
            if (UiRect* rect = held.Get()) rect->position = from + (to - from) * t;
        }));
        float scaleFrom = inner->GetObject().Local().scale.x, scaleTo = Zoom ? ZoomedScale : NormalScale;
        p[1].Run(Tween(time, 0, [held, scaleFrom, scaleTo](float t) {
            float scale = scaleFrom + (scaleTo - scaleFrom) * t;
            if (UiRect* rect = held.Get()) rect->GetObject().SetLocalScale({scale, scale});
        }));
    }
    if (Camera* camera = cam.Get()) {
        Ref<Camera> held(camera);
        // In world units: 10 cells * 0.16 = 1.6 zoomed, 5 * 0.16 = 0.8 normal.
        float from = camera->size, to = (Zoom ? ZoomedCells : NormalCells) * MinimapPlatfrom::Cell;
        // With `time` at 0.35 the camera waits 0.1 s and runs 0.55 s, ending at 0.65 s, after the
        // panel has settled.
        p[2].Run(Tween(time + 0.2f, 0.1f, [held, from, to](float t) {
            if (Camera* c = held.Get()) c->size = from + (to - from) * t;
        }));
    }
}

void MiniMap::SetPos(glm::vec2 pos) {
    if (Camera* camera = cam.Get()) camera->GetObject().SetPosition(pos);
}

MD_COMPONENT(MiniMap);

}  // namespace md
