/*
 * Shows the bag as a grid of draggable tiles and carries the player's gestures back into MyBag.
 * BagScreen opens and closes the window, and its GenerateItemUI deals the bag's items out to the
 * tiles by slot number. An ItemDragUI draws one item and follows the finger; on release it either
 * hands the item to DetailUI or asks ItemDragManager for the nearest slot, where the two tiles
 * merge or swap. MyBag::items is the lasting order: tiles are refilled from it at each refresh, so
 * a change made only to a tile is lost.
 */
#include "game/items/ui/BagScreen.h"

#include <limits>

#include <algorithm>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/recipes/Recipes.h"
#include "game/items/ui/DetailUI.h"

namespace md {

namespace {
constexpr int SoundOpen = 14;
constexpr int SoundTap = 19;

void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::s()) sound->Play(id);
}
}  // namespace

// ---- the tile

void ItemDragUI::Describe(Type<ItemDragUI>& type) {
    type.Field("mPos", &ItemDragUI::mPos).Field("image", &ItemDragUI::image).Field("text", &ItemDragUI::text);
}

// The result isn't checked, so each tile object must carry a UiRect.
UiRect& ItemDragUI::Rect() { return *GetObject().Get<UiRect>(); }

// A null item empties the tile: the refresh then hides both picture and label.
void ItemDragUI::SetUp(ItemPref* newItem, int count) {
    item = Ref<ItemPref>(newItem);
    amount = count;
    if (UiImage* picture = image.Get(); picture && newItem) picture->GetObject().SetLocalRotation(newItem->getRotZ());
    RefeshMyItemUi();
}

void ItemDragUI::RefeshMyItemUi() {
    // Runs before the early return below, because it is what clears a tile that has no item.
    RefeshImage();
    UiText* label = text.Get();
    ItemPref* shown = item.Get();
    if (!label || !shown) return;
    ItemType kind = shown->type();
    // Gear shows an "E" while it is in use and never a count. Other kinds show their count only
    // from 2 up.
    bool equips = kind == ItemType::Armor || kind == ItemType::Weapon || kind == ItemType::Artifact;
    if (equips) {
        UseableItem* useable = shown->useableItem();
        label->text = "E";
        label->GetObject().SetActive(useable && useable->inUse);
    } else {
        label->text = std::to_string(amount);
        label->GetObject().SetActive(amount > 1);
    }
}

void ItemDragUI::RefeshImage() {
    UiImage* picture = image.Get();
    ItemPref* shown = item.Get();
    if (!shown) {
        if (picture) {
            picture->image.clear();
            picture->GetObject().SetActive(false);
        }
        if (UiText* label = text.Get()) {
            label->text.clear();
            label->GetObject().SetActive(false);
        }
        return;
    }
    if (!picture) return;
    picture->image = shown->sprite();
    picture->GetObject().SetActive(!picture->image.empty());
    glm::vec2 native = picture->NativeSize();
    // A native width of 0 would lead to a division by zero for an empty picture, so the old size
    // is left alone.
    if (UiRect* rect = picture->GetObject().Get<UiRect>(); rect && native.x > 0) {
        // Large sprites are shrunk to the tile; small ones keep their native size.
        float room = Rect().size.x * 0.8f;
        // On a tile 100 wide the room is 80: a 160 by 40 picture is scaled by 0.5 to 80 by 20, and
        // a 32 by 32 one is untouched. The longer side decides, so the proportions hold.
        float scale = std::min(1.0f, room / std::max(native.x, native.y));
        rect->size = native * scale;
    }
}

void ItemDragUI::ReturnHome(bool) {
    if (ItemDragManager* grid = manager.Get()) Rect().position = grid->Home(mPos);
}

// Takes the slot nearest to where the tile stands now, so it only makes sense while the tile is at
// rest in the grid.
void ItemDragUI::ApplyCurPos() {
    if (ItemDragManager* grid = manager.Get()) mPos = grid->GetMinRect(Rect().position);
}

void ItemDragUI::OnPointerClick(const PointerEvent&) {
    ItemPref* shown = item.Get();
    if (!shown) return;
    Log::Info("{}", shown->GetObject().Name());
    PlaySound(SoundTap);
    // The recipe panel is closed before the details open, so the two don't show together.
    if (UpdatePanel* recipes = UpdatePanel::s->Get()) recipes->SetPanel(false);
    if (DetailUI* detail = DetailUI::s()) {
        detail->Setpanel(true);
        detail->InitializeUI(shown);
    }
    // Must come before the line that enlarges this tile, or it would shrink it again. This is how
    // at most one tile stays highlighted by a click.
    if (BagScreen* screen = BagScreen::s()) screen->ScaleAllItemTo1();
    GetObject().SetLocalScale({1.15f, 1.15f});
}

void ItemDragUI::OnBeginDrag(const PointerEvent&) {
    // While this is set, GenerateItemUI leaves the tile under the finger and doesn't send it home.
    dragging = true;
    if (DetailUI* detail = DetailUI::s()) detail->Setpanel(false);
    // Done before the first movement, so mPos is the slot the tile is leaving.
    ApplyCurPos();
    dragFrom = Rect().position;
    // Drawn above the other tiles while it moves.
    GetObject().SetSiblingIndex(static_cast<int>(GetObject().Parent()->Children().size()) - 1);
    GetObject().SetLocalScale({1.3f, 1.3f});
}

// From where the finger first touched, so that the movement before the drag began counts too.
void ItemDragUI::OnDrag(const PointerEvent& event) { Rect().position = dragFrom + (event.position - event.start); }

void ItemDragUI::OnEndDrag(const PointerEvent&) {
    // Cleared first, so a refresh set off by the drop may put this tile home again.
    dragging = false;
    BagScreen* screen = BagScreen::s();
    ItemPref* shown = item.Get();
    UiRect* bagPanel = screen ? screen->panelCompare.Get() : nullptr;
    // Dropped with its centre left of the panel's left edge, the item is offered to DetailUI for
    // removal. Both rectangles are compared in canvas space because tile and panel needn't share a
    // parent.
    if (shown && bagPanel && Rect().CanvasBounds().Centre().x < bagPanel->CanvasBounds().min.x) {
        if (DetailUI* detail = DetailUI::s()) {
            detail->item = Ref<ItemPref>(shown);
            // When the check declines, the drop goes on as an ordinary move within the grid.
            if (detail->RemoveItemCheck(true)) {
                GetObject().SetLocalScale({1, 1});
                ReturnHome(false);
                return;
            }
        }
    }
    if (ItemDragManager* grid = manager.Get()) grid->MoveItemTo(*this);
}

// ---- the grid

void ItemDragManager::Describe(Type<ItemDragManager>& type) {
    type.Field("itemDragUIs", &ItemDragManager::itemDragUIs).Field("bagLock", &ItemDragManager::bagLock);
}

// Gives each tile its way back to the grid. Without it ReturnHome, ApplyCurPos and the drop would
// silently do nothing.
void ItemDragManager::OnCreate() {
    for (const Ref<ItemDragUI>& tile : itemDragUIs)
        if (ItemDragUI* t = tile.Get()) t->manager = Ref<ItemDragManager>(this);
}

// The lock overlays double as the slot positions, open slots included. A slot out of range or
// without an overlay maps to the origin.
glm::vec2 ItemDragManager::Home(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(bagLock.size()) || !bagLock[slot].Get()) return {0, 0};
    return bagLock[slot]->position;
}

// The distance is taken between local positions, so tiles and overlays must lie in the same parent
// space. On a tie the lower slot wins, and with no overlays the answer is 0.
int ItemDragManager::GetMinRect(glm::vec2 position) const {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(bagLock.size()); i++) {
        if (!bagLock[i].Get()) continue;
        float distance = glm::length(bagLock[i]->position - position);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Relies on each slot number belonging to one tile, which SwapPos keeps by exchanging the numbers.
// An empty tile is found too; null means that no tile has this number.
ItemDragUI* ItemDragManager::GetItemFromSlot(int slot) const {
    for (const Ref<ItemDragUI>& tile : itemDragUIs)
        if (tile.Get() && tile->mPos == slot) return tile.Get();
    return nullptr;
}

// -1 means the pair makes nothing.
int ItemDragManager::CheckBluePrint(ItemPref* a, ItemPref* b) { return MyBag::MergeProduct(a, b); }

void ItemDragManager::MoveItemTo(ItemDragUI& dragged) {
    int target = GetMinRect(dragged.Rect().position);
    ItemDragUI* other = GetItemFromSlot(target);
    // With SlotMax 12, slots 0 to 11 are open and 12 is the first locked one.
    bool locked = target >= MyBag::SlotMax();
    dragged.GetObject().SetLocalScale({1, 1});
    // Dropped on its own slot, on one without a tile or on a locked one, the tile goes back and
    // the bag stays as it was.
    if (other == &dragged || !other || locked) {
        dragged.ReturnHome(true);
        return;
    }
    int product = CheckBluePrint(dragged.item.Get(), other->item.Get());
    // Merging is tried before swapping, so two items that combine can't change places by a drag.
    if (product != -1) {
        MergeAnimation(dragged, *other, product);
        return;
    }
    SwapPos(dragged, *other);
}

void ItemDragManager::MergeAnimation(ItemDragUI& drag, ItemDragUI& other, int product) {
    MyBag* bag = MyBag::s();
    ItemPref* first = drag.item.Get();
    ItemPref* second = other.item.Get();
    // Comes before the checks, so the tile is back in its slot even when the merge is given up.
    drag.ReturnHome(false);
    if (!bag || !first || !second) return;
    // Both items were read from the tiles above, since the next lines overwrite what the tiles
    // hold.
    ItemPref* made = bag->Merge(*first, *second);
    drag.SetUp(nullptr, 1);
    other.SetUp(made, 1);
    Log::Info("{}", "merged into " + std::to_string(product));
    // The two tiles were set only for the moment: this deals out the whole bag again, and the
    // product may land in another slot.
    if (BagScreen* screen = BagScreen::s()) screen->RefeshUI();
}

void ItemDragManager::SwapPos(ItemDragUI& drag, ItemDragUI& other) {
    // The numbers must change before ReturnHome, which looks up the position by mPos.
    std::swap(drag.mPos, other.mPos);
    drag.ReturnHome(true);
    other.ReturnHome(true);
    // The bag's list is swapped as well, or the next refresh would deal the items out in the old
    // order. Entries are matched by pointer, so two copies of the same kind aren't confused. If
    // either isn't in the list, the list is left as it is.
    std::vector<Ref<ItemPref>>& list = *MyBag::items;
    auto a = std::find_if(list.begin(), list.end(), [&](const Ref<ItemPref>& r) { return r.Get() == drag.item.Get(); });
    auto b =
        std::find_if(list.begin(), list.end(), [&](const Ref<ItemPref>& r) { return r.Get() == other.item.Get(); });
    if (a != list.end() && b != list.end()) std::iter_swap(a, b);
}

// ---- the screen

void BagScreen::Describe(Type<BagScreen>& type) {
    type.Field("_MyBag", &BagScreen::_MyBag)
        .Field("_darkPanel", &BagScreen::_darkPanel)
        .Field("ExitButton", &BagScreen::ExitButton)
        .Field("panelCompare", &BagScreen::panelCompare)
        .Field("itemDragManager", &BagScreen::itemDragManager)
        .Field("slot", &BagScreen::slot)
        .Field("Lock", &BagScreen::Lock)
        .Method("SetActiveBag", &BagScreen::SetActiveBag)
        .Method("Toggle", &BagScreen::Toggle)
        .Method("ExitButtonClick", &BagScreen::ExitButtonClick);
}

void BagScreen::OnCreate() {
    SetS(this);
    connections.push_back(PlayerSeams::bagRequested->Connect([this] { Toggle(); }));
    // The parts are hidden one by one, since SetActiveBag(false) would also set up the items in
    // use and emit bagChanged and toggled at start-up.
    if (Object* window = _MyBag.Get()) window->SetActive(false);
    ChangeADardPanel(0);
    if (Object* exit = ExitButton.Get()) exit->SetActive(false);
}

void BagScreen::OnFrame() {
    // Where the touch controls stand, their bag button carries the key: a second toggle here
    // would shut the bag in the frame it opened.
    if (ControllUiPanel::s()) return;
    if (GetApp().Get<Input>().KeyPressed(Key::Tab)) Toggle();
}

void BagScreen::SetActiveBag(bool open) {
    // Both flags are set before anything is emitted, so listeners already see the new state.
    isOn = open;
    if (MyBag* bag = MyBag::s()) bag->isOn = open;
    DarkPanelAnimation(open);
    if (Object* window = _MyBag.Get()) window->SetActive(open);
    if (open) {
        PlaySound(SoundOpen);
        ItemSeams::refeshWeapon->Emit();
        RefeshUI();
    } else {
        if (DetailUI* detail = DetailUI::s()) detail->CloseImediate();
        if (UpdatePanel* recipes = UpdatePanel::s->Get()) recipes->SetPanel(false);
        // Runs before bagChanged is emitted, so listeners find the items in use already set up.
        if (MyBag* bag = MyBag::s()) bag->SetUpItemInUse();
        ItemSeams::bagChanged->Emit();
    }
    // Comes last in both directions, when window, tiles and panels have settled.
    toggled->Emit(open);
}

void BagScreen::DarkPanelAnimation(bool open) {
    if (Object* exit = ExitButton.Get()) exit->SetActive(open);
    ChangeADardPanel(open ? BackdropAlpha : 0);
}

void BagScreen::ChangeADardPanel(float alpha) {
    UiImage* dark = _darkPanel.Get();
    if (!dark) return;
    // The alpha comes in on a scale of 0 to 255 and the colour wants 0 to 1, so 51 becomes 0.2. At
    // 0 the object is switched off altogether.
    dark->colour.a = alpha / 255;
    dark->GetObject().SetActive(alpha != 0);
}

// Rebuilds the grid from the bag in three passes: empty all tiles, hand out the items, then
// redraw. It can be called at any time, even during a drag.
void BagScreen::GenerateItemUI() {
    Object* locks = Lock.Get();
    int slotMax = MyBag::SlotMax();
    for (int i = 0; i < Tiles; i++) {
        // With SlotMax 12, overlays 0 to 11 are hidden and those from 12 on are shown.
        if (locks && i < static_cast<int>(locks->Children().size())) locks->Children()[i]->SetActive(i >= slotMax);
        // Without this, tiles beyond the last item would go on showing what they held before.
        if (i < static_cast<int>(slot.size()) && slot[i].Get()) slot[i]->item = Ref<ItemPref>();
    }
    // Tiles are filled in grid order, so the bag's order reads left to right, top to bottom.
    std::vector<ItemDragUI*> byPosition(Tiles, nullptr);
    // Sorted by mPos and not by place in the list, since swaps change the numbers but leave the
    // list of tiles alone.
    for (const Ref<ItemDragUI>& tile : slot)
        if (ItemDragUI* t = tile.Get(); t && t->mPos >= 0 && t->mPos < Tiles) byPosition[t->mPos] = t;
    int next = 0;
    for (ItemPref* copy : MyBag::Items()) {
        while (next < Tiles && !byPosition[next]) next++;
        // Items left over once the tiles run out stay in the bag but aren't drawn.
        if (next >= Tiles) break;
        byPosition[next++]->SetUp(copy, 1);
    }
    for (const Ref<ItemDragUI>& tile : slot)
        if (ItemDragUI* t = tile.Get()) {
            // SetUp has redrawn the filled tiles; this pass is needed for the empty ones, which
            // must hide their picture and label.
            t->RefeshMyItemUi();
            if (!t->Dragging()) t->ReturnHome(false);
        }
}

void BagScreen::RefeshUI() {
    GenerateItemUI();
    // Follows the tiles, so the items in use are refreshed after the grid shows the bag's present
    // content.
    if (MyBag* bag = MyBag::s()) bag->RefeshItemInUse();
}

void BagScreen::ScaleAllItemTo1() {
    for (const Ref<ItemDragUI>& tile : slot)
        if (ItemDragUI* t = tile.Get()) t->GetObject().SetLocalScale({1, 1});
}

void BagScreen::ExitButtonClick() {
    SetActiveBag(false);
    // Stats are recalculated after closing, because closing is what sets up the items in use.
    PlayerInfo::s().UpdateAllStat();
}

// ---- the lock overlay

void BagLock::Describe(Type<BagLock>& type) { type.Method("BuySlot", &BagLock::BuySlot); }

void BagLock::BuySlot() {
    MyBag* bag = MyBag::s();
    // The grid is redrawn only after a purchase that went through; GenerateItemUI then reads
    // SlotMax again and decides which overlays remain.
    if (bag && bag->BuySlot())
        if (BagScreen* screen = BagScreen::s()) screen->RefeshUI();
}

MD_COMPONENT(ItemDragUI);
MD_COMPONENT(ItemDragManager);
MD_COMPONENT(BagScreen);
MD_COMPONENT(BagLock);

}  // namespace md
