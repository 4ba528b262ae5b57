// Two helpers for grid layouts: a component that sizes its element to hold every child of its
// grid, and a grid that lays its children out once on demand and then leaves them where they are.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"

namespace md {

/// Beside a grid layout: the element is as wide as its children side by side and as tall as
/// its children stacked, by the grid's cell size and spacing. `x` keeps the height as it is,
/// `y` the width.
class ExpandGridUI : public Component {
public:
    static void Describe(Type<ExpandGridUI>& type);

    /// The grid; the one on the same object when unset.
    Ref<LayoutGroup> layoutGroup;
    Ref<UiRect> rectTransform;
    bool x = false;
    bool y = false;
    /// Sizes again on every physics step, for a list that fills while it is shown.
    bool fixUpdate = false;
    bool init = false;

    void UpdateUI();

    void OnFirstFrame() override { UpdateUI(); }
    void OnPhysicsStep() override {
        if (fixUpdate) UpdateUI();
    }
};

/// A grid layout applied on demand: Flick switches it on for a tenth of a second and off again,
/// so children placed once may be moved by hand afterwards.
class MyGridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<MyGridLayoutGroup>& type) {
        type.Extends<LayoutGroup>().Method("Flick", &MyGridLayoutGroup::Flick);
    }

    static constexpr double FlickSeconds = 0.1;

    void Flick();

private:
    RoutineId flicking = 0;
};

}  // namespace md
