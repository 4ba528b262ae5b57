/*
 * Runs the co-op HUD from two sources. Signals connected in OnCreate switch the waiting notice,
 * the countdown panel and the revive hint, while each physics step of a co-op game refreshes the
 * ping and, until the game has started, advances the countdown. The countdown ends in PlayerReady,
 * the same method that is registered for the ready button, so both ways hide the button and report
 * ready to the session.
 */
#include "game/coop/hub/MultiplayerHUB.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/util/ColorUtils.h"

namespace md {

MD_COMPONENT(MultiplayerHUB);

namespace {

std::string Text(std::string_view key) { return CorvixLocal::GetStringData("coop", key); }

void Show(const Ref<Object>& object, bool on) {
    if (Object* target = object.Get()) target->SetActive(on);
}

}  // namespace

void MultiplayerHUB::Describe(Type<MultiplayerHUB>& type) {
    type.Field("panel", &MultiplayerHUB::panel)
        .Field("countDownPanel", &MultiplayerHUB::countDownPanel)
        .Field("timeUI", &MultiplayerHUB::timeUI)
        .Field("playerReadyText", &MultiplayerHUB::playerReadyText)
        .Field("pingUI", &MultiplayerHUB::pingUI)
        .Field("objects", &MultiplayerHUB::objects)
        .Field("readyButton", &MultiplayerHUB::readyButton)
        .Field("waitOtherPlayerText", &MultiplayerHUB::waitOtherPlayerText)
        .Field("waitText", &MultiplayerHUB::waitText)
        .Field("reviveText", &MultiplayerHUB::reviveText)
        .Method("PlayerReady", &MultiplayerHUB::PlayerReady)
        .Method("SetPanel", &MultiplayerHUB::SetPanel);
}

// The setting falls back to "desktop" when absent, so an unknown platform gets the 99999 second
// limit and not the 120 second one.
float MultiplayerHUB::TIME_AUTO_START() {
    auto platform = App::Current().GetContent().Setting<std::string>("platform", "desktop");
    return platform == "android" || platform == "iphone" ? MobileAutoStart : DesktopAutoStart;
}

void MultiplayerHUB::OnCreate() {
    bool coop = *GamePlay::isMultiplay;
    // The countdown and the ready button belong to the hub; the dungeon's HUD has no use for them.
    Show(countDownPanel, coop && !MultiplayerSession::GameStarted());
    for (const Ref<Object>& object : objects) Show(object, coop);
    // The handlers capture this, so their connections are kept in the member list and dropped in
    // OnDestroy.
    connections.push_back(
        CoopSeams::waitForOtherPlayer->Connect([this](bool isOn, const std::vector<std::string>& names) {
            // An empty list is passed as null, which selects the general waiting text instead of a
            // heading with no names under it.
            SetWaitForOtherPlayer(isOn, names.empty() ? nullptr : &names);
        }));
    connections.push_back(CoopSeams::countDownShown->Connect([this](bool isOn) { SetCountDownPanel(isOn); }));
    connections.push_back(PlayerSeams::reviveTextShown->Connect([this](bool isOn) { SetReviveText(isOn); }));
}

void MultiplayerHUB::OnDestroy() { connections.clear(); }

void MultiplayerHUB::PlayerReady() {
    Show(readyButton, false);
    MultiplayerSession::SetPlayerReady(true);
}

void MultiplayerHUB::SetPanel(bool isOn) {
    Show(panel, isOn);
    // Hiding leaves the notices as they are; showing the panel resets them, so an old revive hint
    // or waiting list does not reappear with it.
    if (!isOn) return;
    Show(reviveText, false);
    SetWaitForOtherPlayer(false, nullptr);
}

void MultiplayerHUB::SetCountDownPanel(bool isOn) { Show(countDownPanel, isOn); }

void MultiplayerHUB::SetReviveText(bool isOn) { Show(reviveText, isOn); }

void MultiplayerHUB::SetWaitForOtherPlayer(bool isOn, const std::vector<std::string>* namePlayer) {
    Show(waitOtherPlayerText, isOn);
    // The text is written even when the notice is being hidden, so a reset with null also replaces
    // names left from an earlier wait.
    if (!waitText) return;
    if (!namePlayer) {
        waitText->text = Text("waitingOthers");
        return;
    }
    std::string text = Text("waiting") + "\n";
    for (const std::string& name : *namePlayer) text += name + "\n";
    waitText->text = text;
}

std::string MultiplayerHUB::PingText(int ping) {
    // Bounds of the HUD: a ping of exactly 100 is still green, of exactly 170 still yellow.
    std::string_view colour = ping <= 100 ? "green" : ping <= 170 ? "yellow" : "red";
    return ColorUtils::SetColor("ping: " + std::to_string(ping), colour);
}

void MultiplayerHUB::UpdatePing() {
    if (!pingRate.ActionAllow() || !pingUI) return;
    pingUI->text = PingText(MultiplayerSession::Ping());
}

void MultiplayerHUB::OnPhysicsStep() {
    if (!*GamePlay::isMultiplay) return;
    // Runs before the GameStarted check because the ping is still wanted after the countdown has
    // ended.
    UpdatePing();
    if (MultiplayerSession::GameStarted()) return;
    // A fixed amount per step, so that the countdown follows the steps and not the clock.
    time += StepSeconds;
    float autoStart = TIME_AUTO_START();
    if (timeUI) {
        // The clamp stops the label at 0, and the cast drops the fraction: with a limit of 120 and
        // a time of 0.5, 119.5 shows as 119.
        int left = static_cast<int>(std::clamp(autoStart - time, 0.0f, autoStart));
        timeUI->text = Text("autoStartIn") + " " + std::to_string(left);
    }
    // At 0.02 per step, 120 seconds take about 6000 steps. The time is not reset, so this call
    // repeats on later steps until the game starts.
    if (time >= autoStart) PlayerReady();
    if (playerReadyText)
        playerReadyText->text = Text("playerReady") + " " + std::to_string(*MultiplayerSession::curPlayerReady) + "/" +
                                std::to_string(MultiplayerSession::countPlayerRoom());
}

}  // namespace md
