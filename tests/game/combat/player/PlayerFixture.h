// The hero in a test: the combat layer's stand-ins for perks, bag and monsters, the hero made
// from its template with its on-screen controls, and a plain run record holding its health.
#pragma once

#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"

namespace md {

/// A run record of the test's own, so that a story sets health and shield directly.
class PlainRun final : public IPlayerRun {
public:
    float heath = 100, maxHeath = 100, energy = 0, maxEnergy = 0, attack = 10, runSpeed = 70;
    float Heath() override { return heath; }
    void SetHeath(float value) override { heath = value; }
    float MaxHeath() override { return maxHeath; }
    float Energy() override { return energy; }
    void SetEnergy(float value) override { energy = value; }
    float MaxEnergy() override { return maxEnergy; }
    float atk() override { return attack; }
    float speed() override { return runSpeed; }
    void SetSpeed(float value) override { runSpeed = value; }
    void TakeDame(float dame) override {
        if (dame > 0) {
            float fromShield = std::min(dame, energy);
            energy -= fromShield;
            dame -= fromShield;
        }
        heath = std::min(heath - dame, maxHeath);
    }
    std::string PlayerName() override { return "Player"; }
};

class PlayerGame : public CombatGame {
public:
    explicit PlayerGame(GameOptions options = {}, glm::vec2 at = {0, 0}) : CombatGame(std::move(options)) {
        App::Scope scope(GetApp());
        *PlayerSeams::run = &run;
        GetApp().Get<UiSystem>();
        controls = Spawn("hud_controls");
        avatar = Spawn("player", at)->Get<ControllPlayer>();
        Frames(2);
    }
    ~PlayerGame() {
        App::Scope scope(GetApp());
        *PlayerSeams::run = nullptr;
    }

    /// Puts a finger on a control of the HUD and drags it by an offset in canvas units.
    void Drag(const std::string& control, glm::vec2 offset, int finger = 1) {
        App::Scope scope(GetApp());
        glm::vec2 centre = controls->Find(control)->Get<UiRect>()->CanvasBounds().Centre();
        UiSystem& ui = GetApp().Get<UiSystem>();
        Platform().Touch(finger, TouchPhase::Began, ui.CanvasToWindow(centre));
        Frame();
        Platform().Touch(finger, TouchPhase::Moved, ui.CanvasToWindow(centre + offset));
        Frame();
    }
    void Lift(const std::string& control, int finger = 1) {
        App::Scope scope(GetApp());
        glm::vec2 centre = controls->Find(control)->Get<UiRect>()->CanvasBounds().Centre();
        Platform().Touch(finger, TouchPhase::Ended, GetApp().Get<UiSystem>().CanvasToWindow(centre));
        Frame();
    }
    void Tap(const std::string& control, int finger = 2) {
        App::Scope scope(GetApp());
        glm::vec2 centre = controls->Find(control)->Get<UiRect>()->CanvasBounds().Centre();
        UiSystem& ui = GetApp().Get<UiSystem>();
        Platform().Touch(finger, TouchPhase::Began, ui.CanvasToWindow(centre));
        Frame();
        Platform().Touch(finger, TouchPhase::Ended, ui.CanvasToWindow(centre));
        Frame();
    }
    /// A hit on the hero as a monster's would land, in the App's scope.
    void Hit(float dame) {
        App::Scope scope(GetApp());
        avatar->Damage(dame, false, OwnerId::Environment);
    }
    glm::vec2 Where() const { return avatar->GetObject().Position(); }

    PlainRun run;
    Object* controls = nullptr;
    ControllPlayer* avatar = nullptr;
};

}  // namespace md
