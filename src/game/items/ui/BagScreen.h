// The bag screen: the bag as a grid of sixteen tiles over a darkened backdrop. A tap opens the
// item detail panel; a tile dragged onto another swaps the two, or merges them when a merge rule
// links them; a tile dragged out of the bag panel to the left drops its item. Tiles beyond the
// bag's capacity carry a lock overlay with a buy button. Tab and the on-screen bag button open
// and close it.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Pointer.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class UiImage;
class UiRect;
class UiText;
class ItemDragManager;

/// One tile of the grid: the bag copy it shows, and its home among the sixteen positions.
class ItemDragUI : public Component, public PointerHandler {
public:
    static void Describe(Type<ItemDragUI>& type);

    Ref<ItemPref> item;
    /// The grid position the tile belongs to, 0 to 15.
    int mPos = 0;
    int amount = 1;
    Ref<UiImage> image;
    Ref<UiText> text;
    /// The grid, set by the grid.
    Ref<ItemDragManager> manager;

    void SetUp(ItemPref* newItem, int count);
    void RefeshMyItemUi();
    void RefeshImage();
    /// Back to the home position, with a short move or at once.
    void ReturnHome(bool animation);
    /// Takes the grid position nearest to where the tile now is as its home.
    void ApplyCurPos();
    UiRect& Rect();
    bool Dragging() const { return dragging; }

    void OnPointerClick(const PointerEvent& event) override;
    bool WantsDrag() const override { return item.Get() != nullptr; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    bool dragging = false;
    glm::vec2 dragFrom{0, 0};
};

/// The grid: the sixteen positions (the lock overlays' rectangles) and the drop of a tile.
class ItemDragManager : public Component {
public:
    static void Describe(Type<ItemDragManager>& type);

    static constexpr float timeAnimation = 0.25f;

    std::vector<Ref<ItemDragUI>> itemDragUIs;
    /// The sixteen lock overlays, which also mark the grid positions.
    std::vector<Ref<UiRect>> bagLock;

    /// The grid position nearest to a tile position (the first of equals).
    int GetMinRect(glm::vec2 position) const;
    glm::vec2 Home(int slot) const;
    ItemDragUI* GetItemFromSlot(int slot) const;
    void MoveItemTo(ItemDragUI& dragged);
    /// The merge product of two items; -1 when no rule links them.
    static int CheckBluePrint(ItemPref* a, ItemPref* b);
    /// Both copies leave the bag and the product takes the other tile.
    void MergeAnimation(ItemDragUI& drag, ItemDragUI& other, int product);
    /// The two tiles exchange homes and their items their places in the bag list.
    void SwapPos(ItemDragUI& drag, ItemDragUI& other);

    void OnCreate() override;
};

class BagScreen : public Singleton<BagScreen> {
public:
    static void Describe(Type<BagScreen>& type);

    static constexpr int Tiles = 16;
    static constexpr float BackdropAlpha = 155;

    /// The bag window, its backdrop and the exit button.
    Ref<Object> _MyBag;
    Ref<UiImage> _darkPanel;
    Ref<Object> ExitButton;
    /// The bag panel: a tile released left of its left edge drops its item.
    Ref<UiRect> panelCompare;
    Ref<ItemDragManager> itemDragManager;
    std::vector<Ref<ItemDragUI>> slot;
    /// Parent of the sixteen lock overlays, child i over grid position i.
    Ref<Object> Lock;
    bool isOn = false;

    /// The screen opened or closed.
    static inline AppLocal<Signal<bool>> toggled{};

    void SetActiveBag(bool open);
    void Toggle() { SetActiveBag(!isOn); }
    void DarkPanelAnimation(bool open);
    void ChangeADardPanel(float alpha);
    void GenerateItemUI();
    void RefeshUI();
    void ScaleAllItemTo1();
    void ExitButtonClick();

    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<Connection> connections;
};

/// A lock overlay's buy button: one more bag slot for ethernals.
class BagLock : public Component {
public:
    static void Describe(Type<BagLock>& type);
    void BuySlot();
};

}  // namespace md
