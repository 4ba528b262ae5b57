// The death panel of a lone player: one free revive per run through its revive button; giving
// up, or dying again after the revive, ends the run and opens the game-over screen. The run
// controller also revives a fallen co-op player through it at the end of a level. It shows the
// co-op note of a fallen player while that player waits for a revive.
#pragma once

#include <vector>

#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class ContinutPanel : public Singleton<ContinutPanel> {
public:
    static void Describe(Type<ContinutPanel>& type);

    static constexpr int ReviveEffect = 102;
    static constexpr int ReviveButtonIndex = 2;
    static constexpr float DodgeSeconds = 3.5f;

    Ref<Object> panel;
    /// The panel's revive buttons; the one at index 2 is shown (the last when there are fewer).
    std::vector<Ref<Object>> buttons;
    /// The co-op note of a fallen player.
    Ref<Object> reviveNote;

    void SetPanel(bool isOn);
    void ButtonInitialize();
    /// Revives the local player; p is the health share a co-op revive gives back.
    void Revive(float p);
    /// Ends the run: the game-over screen.
    void Return();
    void SetReviveText(bool isOn);

    void OnCreate() override;

private:
    Connection panelRequested;
    Connection reviveText;
    Connection everyoneFell;
};

/// Destroys every monster and projectile of a run that ends.
void ClearRunMonsters();

}  // namespace md
