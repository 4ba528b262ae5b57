// The minimap panel of the HUD: a frame that slides out of view while a room's fight runs and
// back when it is cleared, and a zoomed view toggled by a button. The tiles themselves are
// world objects that the minimap camera sees, built by the map assembly.
#pragma once

#include <array>

#include "engine/render/Camera.h"
#include "engine/scene/Signal.h"
#include "engine/ui/UiRect.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class MiniMap : public Singleton<MiniMap> {
public:
    static void Describe(Type<MiniMap>& type);

    /// Where the frame sits slid in and out, and the zoomed and normal views.
    static constexpr float SlidIn = 0, SlidOut = 220;
    static constexpr glm::vec2 ZoomedPanel{-133, -133}, NormalPanel{-62.5f, -62.5f};
    static constexpr float ZoomedScale = 2, NormalScale = 1;
    /// The camera's size in minimap cells: 10 zoomed, 5 normal.
    static constexpr float ZoomedCells = 10, NormalCells = 5;

    Ref<UiRect> Map;
    Ref<UiRect> panel;
    Ref<Camera> cam;
    float time = 0.35f;
    bool Zoom = false;
    std::array<Process, 4> p;  // panel move, panel scale, camera size, slide
    static inline AppLocal<bool> on{false};

    void SetPanel(bool isOn);
    void TurnPanel(bool isOn);
    void MiniMapControl();
    void SetPos(glm::vec2 pos);

    void OnCreate() override;

private:
    TweenId Tween(float duration, float delay, std::function<void(float)> update);
    Connection keys;
};

}  // namespace md
