// The hero's skin: the selected skin on the hero, and the switch between a shadow skin's two
// forms from its button or key.
#include <gtest/gtest.h>

#include "engine/render/SpriteAnimator.h"
#include "game/combat/player/PlayerFixture.h"
#include "game/combat/run/Characters.h"

namespace md {
namespace {

/// The hero in the archer's skin at `index`, refreshed as the character screen does.
PlayerGame& Wearing(PlayerGame& game, int index) {
    App::Scope scope(game.GetApp());
    Characters::SaveChar()->SelectSkinIndex(index);
    ControllPlayer::RefeshPlayerSkin();
    game.Frame();
    return game;
}

std::string Controller(PlayerGame& game) { return game.avatar->animator->controller; }

}  // namespace

TEST(PlayerSkin, AShadowSkinsButtonSwitchesItsFormAndBackAndAPlainSkinHasNone) {
    PlayerGame game;
    Object* button = game.controls->Find("skinForm");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsActive()) << "the archer's own skin has one form";
    EXPECT_EQ(Controller(game), "archer");
    game.avatar->SpecialSkin();
    game.Run(0.5s);
    EXPECT_EQ(Controller(game), "archer") << "a skin with one form stays as it is";

    Wearing(game, 3);
    EXPECT_TRUE(button->IsActive());
    EXPECT_EQ(button->Find("key")->Get<UiText>()->text, "G");
    EXPECT_EQ(game.avatar->selectSkinName, "Shadow Archer");
    EXPECT_EQ(Controller(game), "archer_shadow");

    // The switch: the hero stands still while it plays, then wears the other form.
    game.Tap("skinForm");
    EXPECT_EQ(game.avatar->state, ControllPlayer::State::special);
    EXPECT_TRUE(game.avatar->isFrezee);
    game.avatar->SpecialSkin();  // pressed again during the switch: nothing more
    game.Run(0.4s);
    EXPECT_EQ(game.avatar->state, ControllPlayer::State::Idle);
    EXPECT_FALSE(game.avatar->isFrezee);
    EXPECT_EQ(Controller(game), "archer_fullshadow");

    // The key does the same, and brings the first form back.
    game.Platform().PressKey(Key::G);
    game.Frame();
    game.Platform().ReleaseKey(Key::G);
    game.Run(0.4s);
    EXPECT_EQ(Controller(game), "archer_shadow");

    // Another skin chosen meanwhile takes the button away again.
    Wearing(game, 1);
    EXPECT_FALSE(button->IsActive());
    EXPECT_EQ(Controller(game), "archer_forest");
}

}  // namespace md
