// The co-op HUD: in the hub, the auto-start countdown, the ready count and the ready button; in
// the dungeon, the notice of the players still awaited and the revive hint; always, the ping.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/AntiDDOS.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiText;

class MultiplayerHUB : public Singleton<MultiplayerHUB> {
public:
    static void Describe(Type<MultiplayerHUB>& type);

    static constexpr float UPDATE_PING_RATE = 2000;  // ms
    static constexpr float MobileAutoStart = 120;
    static constexpr float DesktopAutoStart = 99999;
    static constexpr float StepSeconds = 0.02f;
    /// Seconds after which a player who has not pressed ready is readied: 120 on phones.
    static float TIME_AUTO_START();

    Ref<Object> panel;
    Ref<Object> countDownPanel;
    Ref<UiText> timeUI;
    Ref<UiText> playerReadyText;
    Ref<UiText> pingUI;
    std::vector<Ref<Object>> objects;
    Ref<Object> readyButton;
    Ref<Object> waitOtherPlayerText;
    Ref<UiText> waitText;
    Ref<Object> reviveText;
    float time = 0;

    void PlayerReady();
    void SetPanel(bool isOn);
    void SetCountDownPanel(bool isOn);
    void SetReviveText(bool isOn);
    void SetWaitForOtherPlayer(bool isOn, const std::vector<std::string>* namePlayer);
    void UpdatePing();
    /// "ping: p" in green up to 100, yellow up to 170, red above.
    static std::string PingText(int ping);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    AntiDDOS pingRate{UPDATE_PING_RATE};
    std::vector<Connection> connections;
};

}  // namespace md
