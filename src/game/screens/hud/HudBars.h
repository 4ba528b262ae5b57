// The HUD of the hub and the dungeon, top left: the health and shield bars with their numbers,
// and the avatar's portrait with the room label. They refresh when the run state says that a
// value changed.
#pragma once

#include <string>

#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class FancyMotion;
class UiImage;
class UiText;

class BarManager : public Singleton<BarManager> {
public:
    static void Describe(Type<BarManager>& type);

    Ref<UiImage> HeathBar, EnergyBar;
    Ref<UiText> HeathState, EnergyState;
    Ref<FancyMotion> healthMotion, shellMotion;

    void ReffeshAll();
    void RefeshHeathBar();
    void RefeshEnergyBar();
    void SetHeathBar(float val, float max);
    void SetEnergyText(float val, float max);

    void OnCreate() override;
    void OnFirstFrame() override { ReffeshAll(); }

private:
    Connection heathChanged, energyChanged;
};

class AvatarHUB : public Singleton<AvatarHUB> {
public:
    static void Describe(Type<AvatarHUB>& type);

    /// The room label's value for the hub.
    static constexpr int NoRoom = -1;

    Ref<UiImage> avatar;
    Ref<UiText> textLv, textRoom;

    void RefeshAvatar();
    void SetTextRoom(int room);
    void SetAvatar(const std::string& sprite);
    void setLv(int lv);

    void OnCreate() override { RefeshAvatar(); }
};

}  // namespace md
