// The monster health bar: the stack colours, the fill and its white trail, the stack count and
// the kill that hides it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/UiRect.h"
#include "game/dungeon/monsters/HeathBarMon.h"
#include "game/dungeon/monsters/MonsterFixture.h"

namespace md {

namespace {

// Shows the monster health bar what real hits do and checks its text, colours and fills. BarGame
// gives a test a game whose bar is spawned, has run one frame and is still hidden. A strike on a
// monster then updates the bar without the test calling it; the portrait test feeds the bar
// directly instead. Fills move over time, so the game runs before they are compared, while text
// and colours are read straight after the strike.
struct BarGame : MonsterGame {
    BarGame() {
        App::Scope scope(GetApp());
        GetApp().Get<UiSystem>();
        bar = Spawn("monster_heath_bar")->Get<HeathBarMon>();
        Frame();
    }
    HeathBarMon* bar = nullptr;
};

}  // namespace

TEST(HeathBar, OneStackFallsInItsColourWithAWhiteTrail) {
    BarGame game;
    App::Scope scope(game.GetApp());
    EnemyAI* rat = game.Monster("rat", {1.5f, 0});
    rat->Freeze(true);
    HeathBarMon& bar = *game.bar;
    EXPECT_FALSE(bar.Panel->IsActiveSelf());
    game.Strike(*rat, rat->MaxHeath / 2);
    EXPECT_TRUE(bar.Panel->IsActiveSelf());
    EXPECT_EQ(bar.TextUI->text, "1X");
    EXPECT_EQ(bar.Avatar->image, "rat");
    EXPECT_EQ(bar.Mid->colour, bar.Colors().GetColor(0));
    EXPECT_EQ(bar.Behide->colour, glm::vec4(1, 1, 1, 1));
    // The two fills keep different times: 0.2 s after the hit the coloured one already stands at
    // half while the white one is still above 0.9, and at 0.45 s both stand at half.
    game.Run(0.2s);
    EXPECT_NEAR(bar.Mid->fillAmount, 0.5f, 0.02f);
    EXPECT_GT(bar.Behide->fillAmount, 0.9f) << "the trail waits";
    EXPECT_FLOAT_EQ(bar.Front->fillAmount, 0);
    game.Run(0.25s);
    EXPECT_NEAR(bar.Behide->fillAmount, 0.5f, 0.02f);
    game.Strike(*rat, rat->MaxHeath);
    EXPECT_FALSE(bar.Panel->IsActiveSelf()) << "the kill hides it";
    EXPECT_EQ(bar.TextUI->text, "1X");
}

TEST(HeathBar, APortraitFitsItsSlotInItsOwnProportions) {
    BarGame game;
    App::Scope scope(game.GetApp());
    HeathBarMon& bar = *game.bar;
    UiRect& portrait = *bar.Avatar->Get<UiRect>();
    // Read before the first Setvalue, because fitting a picture overwrites portrait.size and a
    // later read would give the last picture's size instead of the slot's.
    glm::vec2 slot = portrait.size;
    for (const char* picture : {"ghost_king", "rat", "slime"}) {
        SCOPED_TRACE(picture);
        bar.Setvalue(picture, 1, 0.5f, 1);
        glm::vec2 native = bar.Avatar->NativeSize();
        EXPECT_LE(portrait.size.x, slot.x + 1e-3f);
        EXPECT_LE(portrait.size.y, slot.y + 1e-3f);
        EXPECT_NEAR(portrait.size.x / portrait.size.y, native.x / native.y, 1e-3f);
        if (native.x <= slot.x && native.y <= slot.y) EXPECT_EQ(portrait.size, native) << "small: its own size";
    }
}

// A hit of 1.5 times MaxHeath empties one stack and half of the next, so 3 stacks become 2 with
// the top one half full. The front takes colour entry 2 - 1 = 1 and the stack beneath it entry 0.
// With 8 left these would be entries 7 and 6, which both fall back to 5, the last of six.
TEST(HeathBar, AUsedUpStackShowsTheNextStacksColourUnderneath) {
    struct Case {
        int stacks;
        int left;
        int front;  // colour entries
        int behind;
    };
    for (Case c : {Case{3, 2, 1, 0}, Case{9, 8, 5, 5}}) {  // nine stacks: past the table, its last colour
        BarGame game;
        App::Scope scope(game.GetApp());
        EnemyAI* rat = game.Monster("rat", {1.5f, 0});
        rat->Freeze(true);
        rat->MaxStack = rat->stack = c.stacks;
        game.Strike(*rat, rat->MaxHeath * 1.5f);
        HeathBarMon& bar = *game.bar;
        ASSERT_EQ(bar.Colors().colors.size(), 6u);
        EXPECT_EQ(bar.TextUI->text, std::to_string(c.left) + "X");
        EXPECT_EQ(bar.Front->colour, bar.Colors().colors[static_cast<size_t>(c.front)]) << c.stacks;
        EXPECT_EQ(bar.Behide->colour, bar.Colors().colors[static_cast<size_t>(c.behind)]) << c.stacks;
        // White has moved from Behide, where a single stack has it, to Mid, since Behide now shows
        // the next stack's full colour.
        EXPECT_EQ(bar.Mid->colour, glm::vec4(1, 1, 1, 1));
        EXPECT_FLOAT_EQ(bar.Behide->fillAmount, 1);
        game.Run(0.5s);
        EXPECT_NEAR(bar.Front->fillAmount, 0.5f, 0.02f);
    }
}

TEST(HeathBar, TheEditorToolMakesColoursOnTheThirdPress) {
    GameFixture game;
    HeathColorStackManager table = HeathColorStackManager::FromJson(nlohmann::json{{"size", 4}});
    table.ChangeColor();
    table.ChangeColor();
    EXPECT_TRUE(table.colors.empty());
    EXPECT_EQ(table.GetColor(3), glm::vec4(1, 1, 1, 1)) << "no table: white";
    table.ChangeColor();
    ASSERT_EQ(table.colors.size(), 4u);
    EXPECT_EQ(table.colors[1], glm::vec4(1, 0.7f, 0, 1));
    for (float channel : {table.colors[3].r, table.colors[3].g, table.colors[3].b}) EXPECT_LE(channel, 0.8f);
}

}  // namespace md
