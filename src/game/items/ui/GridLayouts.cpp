/*
 * Sizes an element from the number of live children of its object, and runs a grid layout for a
 * short moment on request. UpdateUI looks its references up on the first call and then works from
 * the cached ones.
 */
#include "game/items/ui/GridLayouts.h"

#include "engine/scene/Object.h"

namespace md {

void ExpandGridUI::Describe(Type<ExpandGridUI>& type) {
    type.Field("layoutGroup", &ExpandGridUI::layoutGroup)
        .Field("rectTransform", &ExpandGridUI::rectTransform)
        .Field("x", &ExpandGridUI::x)
        .Field("y", &ExpandGridUI::y)
        .Field("fixUpdate", &ExpandGridUI::fixUpdate)
        .Method("UpdateUI", &ExpandGridUI::UpdateUI);
}

void ExpandGridUI::UpdateUI() {
    if (!init) {
        init = true;
        rectTransform = Ref<UiRect>(Get<UiRect>());
        if (!layoutGroup) layoutGroup = Ref<LayoutGroup>(Get<LayoutGroup>());
    }
    UiRect* rect = rectTransform.Get();
    LayoutGroup* grid = layoutGroup.Get();
    if (!rect || !grid) return;
    float children = 0;
    for (Object* child : GetObject().Children())
        if (!child->IsDestroyed()) children++;
    // One spacing is counted for each child, the last included: three cells 40 wide with spacing 5
    // give 135.
    if (!y) rect->size.x = (grid->cell.x + grid->spacing) * children;
    if (!x) rect->size.y = (grid->cell.y + grid->spacing) * children;
}

void MyGridLayoutGroup::Flick() {
    // Ending the earlier routine restarts the tenth of a second; left running, it would switch the
    // grid off too early.
    StopRoutine(flicking);
    SetEnabled(true);
    flicking = Start([](MyGridLayoutGroup& self) -> Routine {
        co_await RealSeconds(FlickSeconds);
        self.SetEnabled(false);
    }(*this));
}

MD_COMPONENT(ExpandGridUI);
MD_COMPONENT(MyGridLayoutGroup);

}  // namespace md
