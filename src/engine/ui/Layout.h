// Components that shape the layout pass: a mask that clips its subtree to its rectangle, and
// groups that place their children in a row, a column or a grid.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "engine/ui/UiRect.h"

namespace md {

/// Clips what its subtree draws, and what touches hit, to this element's rectangle.
class Mask : public Component {
public:
    static void Describe(Type<Mask>& type) { type.Field("clips", &Mask::clips); }
    bool clips = true;
};

class LayoutGroup : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    static void Describe(Type<LayoutGroup>& type);

    Kind kind = Kind::Vertical;
    float spacing = 4;
    glm::vec4 padding{0, 0, 0, 0};  // left, right, top, bottom
    glm::vec2 cell{64, 64};         // grid only
    int columns = 0;                // grid only; 0: as many as fit
    bool stretch = false;           // rows and columns: children span the cross axis
    bool fitContent = false;        // grows this element's size to hold the children

    /// Sets the children's anchors and positions for this element's rectangle.
    void Arrange(UiRect& self);
};

}  // namespace md
