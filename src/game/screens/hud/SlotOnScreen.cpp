/*
 * Mirrors the bag's in-use artifacts into two HUD slots and fires them when a slot button is
 * pressed. Each bag change, and the first frame, rebuilds both slots from scratch through
 * RefeshUi, which hands each artifact to SetSlot. ItemInUse is what the buttons act on, while the
 * icons only display it.
 */
#include "game/screens/hud/SlotOnScreen.h"

#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemPref.h"
#include "game/items/model/ItemSeams.h"

namespace md {

void SlotOnScreen::Describe(Type<SlotOnScreen>& type) {
    type.Field("icon", &SlotOnScreen::icon)
        .Field("cooldownIcon", &SlotOnScreen::cooldownIcon)
        .Method("UseButton", &SlotOnScreen::UseButton)
        .Method("RefeshUi", &SlotOnScreen::RefeshUi);
}
MD_COMPONENT(SlotOnScreen);

void SlotOnScreen::OnCreate() {
    bagChanged = ItemSeams::bagChanged->Connect([self = Ref<SlotOnScreen>(this)] {
        if (SlotOnScreen* slots = self.Get()) slots->RefeshUi();
    });
}

void SlotOnScreen::RefeshUi() {
    // Both slots are emptied first, so an artifact no longer in use leaves no frame behind. With A
    // in use, B not and C in use, the slots end up as A and C.
    SetSlot(0, nullptr);
    SetSlot(1, nullptr);
    int filled = 0;
    for (ItemPref* item : MyBag::Items()) {
        if (filled == 2) break;
        if (!item || item->type() != ItemType::Artifact) continue;
        ArtifactItem* artifact = item->artifactItem();
        if (!artifact || !artifact->inUse) continue;
        SetSlot(filled++, artifact);
    }
}

// The index must be 0 or 1, because ItemInUse is written before any check; a missing icon only
// skips the drawing.
void SlotOnScreen::SetSlot(int i, ArtifactItem* artifact) {
    size_t slot = static_cast<size_t>(i);
    ItemInUse[slot] = Ref<ArtifactItem>(artifact);
    if (slot >= icon.size()) return;
    UiImage* image = icon[slot].Get();
    if (!image) return;
    if (artifact) image->image = artifact->sprite();
    // The slot's frame is the icon's parent.
    if (Object* frame = image->GetObject().Parent()) frame->SetActive(artifact != nullptr);
}

void SlotOnScreen::UseButton(int i) {
    if (i < 0 || i > 1) return;
    ArtifactItem* artifact = ItemInUse[static_cast<size_t>(i)].Get();
    if (!artifact) return;
    if (SoundManager* sound = SoundManager::s()) sound->Play(UseSound);
    if (artifact->type() == ItemType::Artifact) ArtifactUse(i);
}

void SlotOnScreen::ArtifactUse(int i) {
    if (ArtifactItem* artifact = ItemInUse[static_cast<size_t>(i)].Get()) artifact->Use();
}

}  // namespace md
