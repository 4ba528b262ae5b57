// The two HUD quick-slots of the artifacts in use, filled in bag order, and the buttons that
// use them.
#pragma once

#include <array>

#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class ArtifactItem;
class UiImage;

class SlotOnScreen : public Singleton<SlotOnScreen> {
public:
    static void Describe(Type<SlotOnScreen>& type);

    static constexpr int UseSound = 3;

    std::vector<Ref<UiImage>> icon;
    std::vector<Ref<UiImage>> cooldownIcon;
    std::array<Ref<ArtifactItem>, 2> ItemInUse{};

    void RefeshUi();
    void SetSlot(int i, ArtifactItem* artifact);
    void UseButton(int i);
    void ArtifactUse(int i);

    void OnCreate() override;
    void OnFirstFrame() override { RefeshUi(); }

private:
    Connection bagChanged;
};

}  // namespace md
