// The small panel that names the item lying under the player, with its level and rarity and,
// where the holder allows it, a button that sells it where it lies. A passive item also opens
// the scroll panel beside it, which tells what the passive does.
#pragma once

#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class ItemMono;
class UiImage;
class UiText;

/// The card of a passive item lying in the world: its picture in a frame of its rarity's
/// colour, its name, its rarity and what it does.
class ShowSkillScrollPanel : public Singleton<ShowSkillScrollPanel> {
public:
    static void Describe(Type<ShowSkillScrollPanel>& type);

    static constexpr float FrameAlpha = 0.38f;

    Ref<Object> panel;
    Ref<UiImage> image;
    Ref<UiImage> frameUI;
    Ref<UiText> nameUI;
    Ref<UiText> desUI;
    Ref<UiText> rare;

    void SetPanel(bool isOn, ItemPref* itemPref);
    bool IsOpen() const;

    void OnCreate() override;
};

class InfoItemPanel : public Singleton<InfoItemPanel> {
public:
    static void Describe(Type<InfoItemPanel>& type);

    Ref<Object> panel;
    Ref<UiText> nameItem;
    Ref<UiText> lv;
    Ref<UiText> rare;
    Ref<Object> sellButton;
    /// The world holder shown.
    Ref<ItemMono> mono;

    /// Shows or hides the panel; hiding closes the scroll panel too.
    void SetPanel(bool isOn);
    /// Fills the panel for a world holder; a coin, a stone or an empty holder shows nothing.
    void SetupPanel(ItemMono& itemMono);
    /// The avatar stands at an interactable, or at none: a holder's item shows, anything
    /// else closes the panel.
    static void StandAt(Object* interactable);
    /// The sell button: offers the item for coins where it lies.
    void SellItem();
    bool IsOpen() const;

    void OnCreate() override;
    /// A holder taken or sold from under the player closes the panel.
    void OnFrame() override;
};

}  // namespace md
