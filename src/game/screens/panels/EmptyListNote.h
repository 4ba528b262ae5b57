// A line that says a list has nothing in it yet: its `line` shows while the list has no shown
// row (a list's inactive row template is not a row) and hides as soon as one comes.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class EmptyListNote : public Component {
public:
    static void Describe(Type<EmptyListNote>& type);

    Ref<Object> list;
    Ref<Object> line;

    /// Shown rows of the list.
    static int Rows(const Object& list);
    void OnFrame() override;
};

}  // namespace md
