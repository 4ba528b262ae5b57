// The merge book of the item detail panel: one entry per merge rule of the item shown, the item,
// what it merges with and what the two become, so a player sees what a drag onto another tile
// will make before making it.
#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Type.h"
#include "game/items/model/ItemPref.h"

namespace md {

class UiImage;

/// One merge rule: the item, its partner and their product, as catalogue pictures.
class BookCraftItem : public Component {
public:
    static void Describe(Type<BookCraftItem>& type);

    Ref<UiImage> item1;
    Ref<UiImage> item2;
    Ref<UiImage> product;
    int productID = -1;

    void Setup(int item1ID, int item2ID, int productId);
};

class BookCraftPanel : public Component {
public:
    static void Describe(Type<BookCraftPanel>& type);

    static constexpr float EntryWidth = 112;

    TemplateRef pref;
    Ref<Object> itemPoint;

    /// Drops the old entries and shows the item's merge rules; hidden when it has none.
    void StartInit(ItemPref& item);
    int Entries() const;
};

}  // namespace md
