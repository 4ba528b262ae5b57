// The camera's look point and zoom, and the controls that follow the settings and perks.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "game/combat/controls/AmmoText.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/controls/CameraLookAt.h"
#include "game/combat/controls/JoyStickManager.h"
#include "game/combat/player/PlayerFixture.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace {

// Plain pointers to objects that the app owns, valid only as long as the game that made them.
struct CameraRig {
    Camera* camera;
    CameraFollowPlayer* follow;
    CamControl* zoom;
    Object* look;
};

// Builds a camera with its follow and zoom components. The camera and CameraFollowPlayer share one
// look point: the component moves that point and the camera trails it, so both references must
// name the same object. A frame runs before the return, so the tests start from a rig that has
// been updated once.
CameraRig MakeCamera(PlayerGame& game) {
    App::Scope scope(game.GetApp());
    Object* object = game.GetApp().CreateObject("camera");
    Object* look = game.GetApp().CreateObject("look point");
    auto* camera = object->Add<Camera>();
    camera->follow = Ref<Object>(look);
    auto* follow = object->Add<CameraFollowPlayer>();
    follow->camera = Ref<Camera>(camera);
    follow->LookPoint = Ref<Object>(look);
    auto* zoom = object->Add<CamControl>();
    zoom->virtualCam = Ref<Camera>(camera);
    game.Frame();
    return {camera, follow, zoom, look};
}

}  // namespace

TEST(CameraFollowPlayer, TheLookPointFollowsTheHeroOrACustomTarget) {
    PlayerGame game;
    CameraRig rig = MakeCamera(game);
    // The key is not released in this test, so the hero may still be walking in the later checks.
    // They allow a small distance, while the chest, which stands still, is compared exactly.
    game.Platform().PressKey(Key::D);
    game.Run(0.5s);
    EXPECT_NEAR(rig.look->Position().x, game.Where().x, 0.02f);
    // The camera closes on the look point smoothly, a little behind a walking hero.
    float behind = rig.look->Position().x - rig.camera->GetObject().Position().x;
    EXPECT_GT(behind, 0.005f);
    EXPECT_LT(behind, 0.3f);
    App::Scope scope(game.GetApp());
    // A jump past the screen is not panned across.
    game.avatar->GetObject().SetPosition(game.Where() + glm::vec2(0, 3));
    // The time is kept short on purpose: a smooth approach would still be far behind after 0.05 s,
    // so being within 0.1 of a point 3 units away shows that the camera jumped.
    game.Run(0.05s);
    EXPECT_LT(glm::distance(rig.camera->GetObject().Position(), rig.look->Position()), 0.1f);
    Object* chest = game.GetApp().CreateObject("chest");
    chest->SetPosition({2, 1});
    rig.follow->SetCustomTarget(*chest);
    game.Run(0.1s);
    EXPECT_EQ(rig.look->Position(), glm::vec2(2, 1));
    // The custom target holds until this call; without it the look point would stay on the chest.
    rig.follow->FollowMainPlayer();
    game.Run(0.1s);
    EXPECT_NEAR(rig.look->Position().x, game.Where().x, 0.02f);
}

TEST(CamControl, AZoomReturnsToTheNormalSizeAndTheWideViewItemWidensIt) {
    PlayerGame game;
    CameraRig rig = MakeCamera(game);
    {
        App::Scope scope(game.GetApp());
        // The factor applies to the normal size: 0.85 × 0.8 = 0.68, which is reached before the
        // check at 0.4 s. By 3.7 s in all the zoom has ended and the size is 0.85 again, without a
        // further call.
        rig.zoom->ZoomMulP(0.8f, 0.3f, 2);
    }
    game.Run(0.4s);
    EXPECT_NEAR(rig.camera->size, 0.68f, 0.005f);
    game.Run(1.7s + 1.6s);
    EXPECT_NEAR(rig.camera->size, 0.85f, 0.005f);
    game.bag.items[CamControl::WideViewItem] = 1;
    // One item in the bag widens the view by a quarter: 0.85 × 1.25 = 1.0625. The bag is read when
    // the size is asked for, so no frame is needed.
    EXPECT_FLOAT_EQ(rig.zoom->getNormalZoom(), 1.0625f);
}

TEST(CameraLookAt, CirclesTheOriginAtItsSpeedFacingItsTarget) {
    PlayerGame game;
    App::Scope scope(game.GetApp());
    Object* target = game.GetApp().CreateObject("target");
    target->SetPosition({0, 0});
    auto* orbit = game.GetApp().CreateObject("orbit")->Add<CameraLookAt>();
    orbit->radius = 2;
    orbit->vel = 1;
    orbit->target = Ref<Object>(target);
    game.Run(0.5s);
    // The angle comes from the app's running time, not from the moment the orbit was created, so
    // the expected position is worked out from the same clock.
    float t = static_cast<float>(game.GetApp().Time().Time());
    glm::vec2 at = orbit->GetObject().Position();
    EXPECT_NEAR(at.x, 2 * std::cos(t), 0.05f);
    EXPECT_NEAR(at.y, 2 * std::sin(t), 0.05f);
    glm::vec2 facing = orbit->GetObject().Right();
    // The position divided by the radius of 2 is a unit vector away from the origin, and its
    // negative is the direction to the target there.
    EXPECT_NEAR(facing.x, -at.x / 2, 0.05f) << "it looks back at the origin";
    EXPECT_NEAR(facing.y, -at.y / 2, 0.05f);
}

TEST(ControllUiPanel, TheControlsFollowTheSettingsAndThePerks) {
    PlayerGame game;
    App::Scope scope(game.GetApp());
    ControllUiPanel* panel = ControllUiPanel::s();
    EXPECT_TRUE(game.controls->Find("attack")->IsActive());
    EXPECT_FALSE(game.controls->Find("attackStick")->IsActive());
    Corvix::Internal::DataManager::Save("setting.autoAim", false);
    // Saving the setting is followed by an explicit refresh, which swaps the plain attack button
    // for the stick. The charge counter below needs no such call and follows the perk on the next
    // frame.
    panel->RefeshATKButton();
    EXPECT_FALSE(game.controls->Find("attack")->IsActive());
    EXPECT_TRUE(game.controls->Find("attackStick")->IsActive());

    EXPECT_FALSE(game.controls->Find("dash/charges")->IsActive()) << "without perk 4 no charge counter";
    game.perks.percent[4] = 1;
    game.Frame();
    EXPECT_TRUE(game.controls->Find("dash/charges")->IsActive());
    EXPECT_EQ(game.controls->Find("dash/charges/count")->Get<UiText>()->text, "2");

    Corvix::Internal::DataManager::Save("set.jsType", true);
    JoyStickManager::s()->RefeshJoyStickUI();
    // The joystick in use must change together with the visible one, or the movement would be read
    // from a stick that is hidden.
    EXPECT_EQ(JoyStickManager::s()->GetJoystick(), game.controls->Find("moveFloating")->Get<Joystick>());
    EXPECT_FALSE(game.controls->Find("move")->IsActive());
}

}  // namespace md

namespace md {

// Covers where the label stands and the three things it shows: the ammunition text, the charge bar
// and the reload bar. The hero stands at (1, 0.5), so the label belongs at the same x and Raise
// above his y.
TEST(AmmoText, TheLabelFollowsTheHeroAndShowsItsAmmunitionAndBars) {
    PlayerGame game({}, {1, 0.5f});
    Object* label = game.Spawn("ammo_text");
    game.Run(1.5s);
    EXPECT_NEAR(label->Position().x, 1, 0.01f);
    EXPECT_NEAR(label->Position().y, 0.5f + AmmoText::Raise, 0.01f);
    App::Scope scope(game.GetApp());
    AmmoText* ammo = label->Get<AmmoText>();
    ammo->SetBullet("12", "∞");
    EXPECT_EQ(ammo->Text->text, "12/∞");
    ammo->SetCharge(0.5f, 1);
    // The bar's scale carries its width: a charge of 0.5 out of 1 gives half the full width. The
    // colour changes only when the charge reaches its maximum, as the two checks after this show.
    EXPECT_FLOAT_EQ(ammo->charge->GetObject().Local().scale.x, 0.5f * ammo->charge->width) << "half its full width";
    EXPECT_EQ(ammo->charge->Get<Sprite>()->colour, ammo->charge->notFull);
    ammo->SetCharge(1, 1);
    EXPECT_EQ(ammo->charge->Get<Sprite>()->colour, ammo->charge->full);
    // The bar appears at once and must be gone 0.6 s later by itself, with no second call to hide
    // it.
    ammo->SetReload(0.5f);
    EXPECT_TRUE(ammo->reload->GetObject().IsActive());
    game.Run(0.6s);
    EXPECT_FALSE(ammo->reload->GetObject().IsActive()) << "the reload bar hides once full";
}

}  // namespace md
