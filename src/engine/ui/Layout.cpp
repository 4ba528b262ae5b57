/*
 * Places a group's children in a row, a column or a grid. Arrange gathers the active children that
 * have a UiRect, pins them to the group's top-left corner and steps along with a running extent,
 * `along`. With `fitContent` on, that extent then becomes the group's own size, so it is measured
 * after the children are placed.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace md {

template <>
struct EnumNames<LayoutGroup::Kind> {
    static constexpr std::pair<LayoutGroup::Kind, std::string_view> names[] = {
        {LayoutGroup::Kind::Horizontal, "Horizontal"},
        {LayoutGroup::Kind::Vertical, "Vertical"},
        {LayoutGroup::Kind::Grid, "Grid"}};
};

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("kind", &LayoutGroup::kind)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("padding", &LayoutGroup::padding)
        .Field("cell", &LayoutGroup::cell)
        .Field("columns", &LayoutGroup::columns)
        .Field("stretch", &LayoutGroup::stretch)
        .Field("fitContent", &LayoutGroup::fitContent);
}
MD_COMPONENT(Mask);
MD_COMPONENT(LayoutGroup);

void LayoutGroup::Arrange(UiRect& self) {
    std::vector<UiRect*> children;
    for (Object* child : GetObject().Children())
        if (child->IsActiveSelf())
            if (auto* rect = child->Get<UiRect>()) children.push_back(rect);
    // Children hang from the top-left corner, in sibling order.
    glm::vec2 span = self.LocalRect().Size();
    float left = padding.x, top = padding.z;
    // Room across the main axis, which `stretch` hands to the children: the height for a row, the
    // width for a column.
    float inner = (kind == Kind::Horizontal ? span.y - padding.z - padding.w : span.x - padding.x - padding.y);
    float along = 0;
    // N cells need only N - 1 gaps, so one spacing is added before dividing: width 268, cell 64,
    // spacing 4 gives 272 / 68 = 4. At least 1, as it divides below.
    int perRow = columns > 0 ? columns
                             : std::max(1, static_cast<int>(std::floor((span.x - padding.x - padding.y + spacing) /
                                                                       (cell.x + spacing))));
    for (size_t i = 0; i < children.size(); i++) {
        UiRect& child = *children[i];
        child.anchorMin = child.anchorMax = {0, 1};
        child.pivot = {0, 1};
        if (kind == Kind::Grid) {
            int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            child.size = cell;
            child.position = {left + column * (cell.x + spacing), -(top + row * (cell.y + spacing))};
            // Ends at this row's bottom edge with no trailing gap: two rows of 64 with spacing 4
            // give 132.
            along = (row + 1) * (cell.y + spacing) - spacing;
        } else if (kind == Kind::Vertical) {
            if (stretch) child.size.x = inner;
            child.position = {left, -(top + along)};
            along += child.size.y + spacing;
        } else {
            if (stretch) child.size.y = inner;
            child.position = {left + along, -top};
            along += child.size.x + spacing;
        }
    }
    // An empty group keeps its size. Rows and columns drop the gap after their last child here.
    if (fitContent && !children.empty()) {
        if (kind == Kind::Horizontal)
            self.size.x = along - spacing + padding.x + padding.y;
        else
            self.size.y = (kind == Kind::Grid ? along : along - spacing) + padding.z + padding.w;
    }
}

}  // namespace md
