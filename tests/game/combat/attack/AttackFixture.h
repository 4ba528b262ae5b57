// The hero with its real attack in a test: the effect pool, the projectile updater, the item
// catalogue, the bag, the run record and the on-screen controls, with a stand-in for the monster
// registry (which the dungeon builds) that knows the monsters made here.
#pragma once

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/controls/AmmoText.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemSeams.h"
#include "support/GameFixture.h"

namespace md {

class AttackGame : public GameFixture {
public:
    explicit AttackGame(GameOptions options = {}) : GameFixture(std::move(options)) {
        App::Scope scope(GetApp());
        GetApp().Get<UiSystem>();
        for (const char* service : {"effect_manager", "bullet_system", "item_manager", "bag", "core_data"})
            Spawn(service);
        *CombatSeams::monsters = &monsters;
        PlayerInfo::NewPlayerInFo();
        controls = Spawn("hud_controls");
        hero = Spawn("player", {0, 0})->Get<ControllPlayer>();
        MyBag::s()->ClearAllItem();
        Run(1.1s);  // the attack takes its controls and the bag's weapon a second after it starts
    }
    ~AttackGame() {
        App::Scope scope(GetApp());
        *CombatSeams::monsters = nullptr;
    }

    PlayerAttack& Attack() { return *hero->playerAttack(); }
    /// The bag holds only this weapon, and the hero takes it in hand.
    WeaponPref& Hold(int id) {
        App::Scope scope(GetApp());
        MyBag::s()->ClearAllItem();
        ItemPref* item = MyBag::s()->AddItem(id);
        EXPECT_NE(item, nullptr) << id;
        ItemSeams::refeshWeapon->Emit();
        Run(0.4s);
        return *Attack().weaponInUse();
    }
    /// A monster with this much health, known to the registry.
    PhysicalBody* Monster(glm::vec2 at, float heath = 21, float mass = 50) {
        App::Scope scope(GetApp());
        Object* object = GetApp().CreateObject("slime");
        object->SetTag("enemy");
        object->SetPosition(at);
        object->Add<Circle>()->radius = 0.06f;
        auto* body = object->Add<Body>();
        body->drag = 5;
        body->mass = mass;
        auto* monster = object->Add<PhysicalBody>();
        monster->spawnType = PhysicalBody::Spawn::None;
        monster->DeathEffect = -2;
        monsters.live.emplace_back(object);
        Frame();
        monster->MaxHeath = monster->heath = heath;  // after the body's own reset
        return monster;
    }
    void Press(Key key) {
        App::Scope scope(GetApp());
        Platform().PressKey(key);
    }
    void Release(Key key) {
        App::Scope scope(GetApp());
        Platform().ReleaseKey(key);
        Frame();
    }

    /// A finger on a control of the HUD: put down, moved by an offset, or lifted.
    void Touch(const std::string& control, TouchPhase phase, int finger, glm::vec2 offset = {0, 0}) {
        App::Scope scope(GetApp());
        glm::vec2 centre = controls->Find(control)->Get<UiRect>()->CanvasBounds().Centre();
        Platform().Touch(finger, phase, GetApp().Get<UiSystem>().CanvasToWindow(centre + offset));
        Frame();
    }
    ItemShootImediate& Gun() { return *Attack().weaponInUse()->gun(); }
    std::string AmmoShown() {
        AmmoText* text = AmmoText::s();
        return text && text->Text ? text->Text->text : "";
    }

    TestMonsters monsters;
    Object* controls = nullptr;
    ControllPlayer* hero = nullptr;
};

}  // namespace md
