// A text longer than the box that shows it (the terms of use, the credits): its rectangle grows
// to the height its wrapped lines need in the language on show, so a scroll view can move it
// whole and a roll can carry it past.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class TextPage : public Component {
public:
    static void Describe(Type<TextPage>& type);
    void OnLateFrame() override;

    float margin = 0;  // canvas units kept free above and below the lines
};

}  // namespace md
