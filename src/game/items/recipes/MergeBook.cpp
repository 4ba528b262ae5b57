/*
 * Rebuilds a row of merge entries whenever an item is shown: StartInit drops the old entries,
 * instantiates the template once per merge rule, and each entry's Setup fills in three pictures
 * through ShowItem. Nothing is kept between calls except the child objects themselves, which
 * Entries counts.
 */
#include "game/items/recipes/MergeBook.h"

#include <algorithm>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {

namespace {

/// A catalogue picture at its native size, shrunk to fit its place.
void ShowItem(UiImage* image, int id, float fit) {
    if (!image) return;
    image->image = ItemManager::GetSprite(id);
    // A 52 by 26 picture with a fit of 26 is scaled by 0.5 to 26 by 13; a 16 by 16 one keeps its
    // size, since the factor is capped at 1.
    glm::vec2 native = image->NativeSize();
    if (UiRect* rect = image->GetObject().Get<UiRect>(); rect && native.x > 0)
        rect->size = native * std::min(1.0f, fit / std::max(native.x, native.y));
}

}  // namespace

void BookCraftItem::Describe(Type<BookCraftItem>& type) {
    type.Field("item1", &BookCraftItem::item1)
        .Field("item2", &BookCraftItem::item2)
        .Field("product", &BookCraftItem::product);
}
MD_COMPONENT(BookCraftItem);

void BookCraftItem::Setup(int item1ID, int item2ID, int productId) {
    productID = productId;
    constexpr float Fit = 26;
    ShowItem(item1.Get(), item1ID, Fit);
    ShowItem(item2.Get(), item2ID, Fit);
    ShowItem(product.Get(), productId, Fit);
}

void BookCraftPanel::Describe(Type<BookCraftPanel>& type) {
    type.Field("pref", &BookCraftPanel::pref).Field("itemPoint", &BookCraftPanel::itemPoint);
}
MD_COMPONENT(BookCraftPanel);

void BookCraftPanel::StartInit(ItemPref& item) {
    Object* point = itemPoint.Get();
    if (!point || !pref) return;
    // Copied first, so the loop does not walk the child list while Destroy works on it.
    std::vector<Object*> old(point->Children().begin(), point->Children().end());
    for (Object* entry : old) GetApp().Destroy(entry);
    const std::vector<MergeItems>& rules = item.mergeItems;
    GetObject().SetActive(!rules.empty());
    // Centres the row on the point: three rules give -112, so the entries stand at -112, 0 and
    // 112. Without rules the loop below does not run and the value goes unused.
    float first = -EntryWidth * static_cast<float>(rules.size() - 1) / 2;
    for (size_t i = 0; i < rules.size(); i++) {
        Object* entry = GetApp().Instantiate(*pref.target, point);
        if (!entry) continue;
        if (UiRect* rect = entry->Get<UiRect>()) rect->position.x = first + EntryWidth * static_cast<float>(i);
        if (BookCraftItem* shown = entry->Get<BookCraftItem>())
            shown->Setup(item.id, rules[i].mergeWithItemID, rules[i].productID);
    }
}

int BookCraftPanel::Entries() const {
    int count = 0;
    if (const Object* point = itemPoint.Get())
        for (const Object* entry : point->Children())
            if (!entry->IsDestroyed()) count++;
    return count;
}

}  // namespace md
