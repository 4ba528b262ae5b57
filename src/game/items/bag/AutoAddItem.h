// A testing aid: put into a scene, it fills the bag with the listed items a moment after the
// scene starts, through the developer console's AddItem, so the console's access check applies.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class AutoAddItem : public Component {
public:
    static void Describe(Type<AutoAddItem>& type) { type.Field("itemId", &AutoAddItem::itemId); }

    static constexpr double DelaySeconds = 0.1;

    /// The item ids, added in this order.
    std::vector<int> itemId;

    void OnFirstFrame() override;
};

}  // namespace md
