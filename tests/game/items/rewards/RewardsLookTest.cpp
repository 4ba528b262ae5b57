// Pictures of the reward chests in the hub and of their panels and the achievements panel at
// three window sizes. With MORROWDEEP_TEST_SHOTS set to a folder they are kept there to be
// looked at; each is checked not to be one flat colour and its texts to fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <fmt/format.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/rewards/RewardChest.h"
#include "game/items/rewards/RewardsFixture.h"
#include "game/screens/LookSupport.h"
#include "game/screens/achievements/AchievementPanel.h"

namespace md {
namespace {

/// Texts of the shown canvases that leave the window or do not fit their box; what a mask hides
/// (the rows of a list scrolled away) is not seen, so it is not checked.
std::string TextFaults(App& app) {
    UiSystem& ui = app.Get<UiSystem>();
    ui.Layout();
    glm::vec2 canvas = ui.CanvasSize();
    std::string faults;
    std::function<void(Object&, Rect)> visit = [&](Object& object, Rect clip) {
        if (!object.IsActive()) return;
        auto* rect = object.Get<UiRect>();
        if (rect && object.Get<Mask>()) {
            Rect own = rect->CanvasBounds();
            clip = {glm::max(clip.min, own.min), glm::min(clip.max, own.max)};
        }
        if (auto* text = object.Get<UiText>(); text && rect && !text->text.empty()) {
            Rect bounds = rect->CanvasBounds();
            bool hidden = bounds.max.y <= clip.min.y || bounds.min.y >= clip.max.y;
            if (!hidden &&
                (bounds.min.x < -1 || bounds.min.y < -1 || bounds.max.x > canvas.x + 1 || bounds.max.y > canvas.y + 1))
                faults += object.Name() + " leaves the window\n";
            if (!hidden && !text->shrinkToFit) {
                glm::vec2 need = text->PreferredSize(rect->LocalRect().Size().x, ui.CanvasScale());
                if (!text->wrap && need.x > rect->LocalRect().Size().x + 2)
                    faults += object.Name() + " \"" + text->text + "\" does not fit\n";
            }
        }
        for (Object* child : object.Children()) visit(*child, clip);
    };
    for (Object* root : app.Roots())
        if (root->Get<Canvas>()) visit(*root, Rect{{-1e6f, -1e6f}, {1e6f, 1e6f}});
    return faults;
}

void Look(RewardsGame& game, const std::string& name, glm::ivec2 size) {
    App::Scope scope(game.game.GetApp());
    App& app = game.game.GetApp();
    EXPECT_EQ(TextFaults(app), "") << name << " at " << size.x << "x" << size.y;
    LookDrawn(app, name, size);
}

TEST(RewardsLook, TheHubChestsAndTheirPanels) {
    for (glm::ivec2 size : LookSizes) {
        RewardsGame game(GameOptions().WithWindow(size));
        {
            App::Scope scope(game.game.GetApp());
            RewardChest::AddNewRewardChest(1);
            RewardChest::AddNewRewardChest(2);
            SaveData::itemSell(30);
            SaveData::monsterKillTotal(60);
        }
        game.Load("Prison");
        game.Run(1.5);
        {
            App::Scope scope(game.game.GetApp());
            if (ControllPlayer* hero = ControllPlayer::s()) hero->GetObject().SetPosition({-0.2f, -0.45f});
        }
        game.Run(0.5);
        Look(game, "hub-chests", size);
        {
            App::Scope scope(game.game.GetApp());
            UnlockChestPanel::s()->SetPanel(*game.Find("reward_chest_1")->Get<RewardChest>());
        }
        game.Step(2);
        Look(game, "reward-chest-skip", size);
        game.Tap(game.Find("unlock_chest_panel", "panel/frame/close"));
        {
            App::Scope scope(game.game.GetApp());
            AchievementPanel::s()->SetPanel(true);
        }
        game.Step(2);
        Look(game, "achievements", size);
        {
            App::Scope scope(game.game.GetApp());
            game.Find("achievement_panel", "panel/frame/list")->Get<ScrollView>()->SetNormalisedPosition({0, 1});
        }
        game.Step(2);
        Look(game, "achievements-end", size);
    }
}

TEST(RewardsLook, TheEndOfLevelPanel) {
    for (glm::ivec2 size : LookSizes) {
        RewardsGame game(GameOptions().WithWindow(size));
        {
            App::Scope scope(game.game.GetApp());
            DataManager::Save("platmanager.level", 3);
        }
        game.Load("GameOver");
        game.Run(6);
        game.Tap(game.Find("game_over", "frame/back"));
        game.Run(1.5);
        Look(game, "gear-panel", size);
    }
}

}  // namespace
}  // namespace md
