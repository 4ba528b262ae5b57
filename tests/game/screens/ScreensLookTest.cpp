// Pictures of every screen at three window sizes, checked for what a player would see as a
// fault: an element cut off by the window's edge, two texts or buttons that overlap, a text
// that does not fit its box, or a blank picture. With MORROWDEEP_TEST_SHOTS set to a folder the
// pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/store/DataManager.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/hud/HubHud.h"
#include "game/screens/hud/HudBars.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/panels/SetDifficultPanel.h"

namespace md {
namespace {

const glm::ivec2 Sizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

bool Shows(Object& object) {
    if (!object.IsActive()) return false;
    Graphic* graphic = object.Get<Graphic>();
    if (!graphic) return false;
    if (auto* text = dynamic_cast<UiText*>(graphic)) return !text->text.empty();
    return graphic->colour.a > 0.05f;
}

/// What is wrong with the laid-out canvases, one fault a line.
std::string LayoutFaults(App& app) {
    UiSystem& ui = app.Get<UiSystem>();
    ui.Layout();
    glm::vec2 canvas = ui.CanvasSize();
    float scale = ui.CanvasScale();
    std::string faults;
    std::function<void(Object&)> visit = [&](Object& object) {
        if (!object.IsActive()) return;
        UiRect* rect = object.Get<UiRect>();
        // A progress bar slides in from the window's edge on purpose.
        bool slides = object.Parent() && object.Parent()->Get<ProgessBar>();
        if (rect && Shows(object) && !slides) {
            Rect bounds = rect->CanvasBounds();
            if (bounds.min.x < -1 || bounds.min.y < -1 || bounds.max.x > canvas.x + 1 || bounds.max.y > canvas.y + 1)
                faults += object.Name() + " leaves the window\n";
            auto* text = object.Get<UiText>();
            if (text && !text->shrinkToFit) {
                glm::vec2 need = text->PreferredSize(rect->LocalRect().Size().x, scale);
                if (need.y > rect->LocalRect().Size().y + 2 || (!text->wrap && need.x > rect->LocalRect().Size().x + 2))
                    faults += object.Name() + " \"" + text->text + "\" does not fit\n";
            }
        }
        std::vector<Object*> shown;
        for (Object* child : object.Children())
            if (child->IsActive() && child->Get<UiRect>() && (child->Get<UiText>() || child->Get<Button>()) &&
                Shows(*child))
                shown.push_back(child);
        for (size_t i = 0; i < shown.size(); i++)
            for (size_t j = i + 1; j < shown.size(); j++) {
                Rect a = shown[i]->Get<UiRect>()->CanvasBounds(), b = shown[j]->Get<UiRect>()->CanvasBounds();
                glm::vec2 overlap = glm::min(a.max, b.max) - glm::max(a.min, b.min);
                if (overlap.x > 1 && overlap.y > 1)
                    faults += object.Name() + ": " + shown[i]->Name() + " overlaps " + shown[j]->Name() + "\n";
            }
        for (Object* child : object.Children()) visit(*child);
    };
    for (Object* root : app.Roots())
        if (root->Get<Canvas>()) visit(*root);
    return faults;
}

/// Draws the screen, keeps the picture when asked, and checks that it is not one flat colour.
void Look(ScreensGame& screens, const std::string& name, glm::ivec2 size) {
    App& app = screens.GetApp();
    EXPECT_EQ(LayoutFaults(app), "") << name << " at " << size.x << "x" << size.y;
    app.Draw();
    Image frame = app.Get<Renderer>().CaptureFrame();
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        frame.SavePng(std::filesystem::path(shots) / fmt::format("{}-{}x{}.png", name, size.x, size.y));
    int differing = 0;
    for (size_t i = 0; i + 3 < frame.pixels.size(); i += 16)
        if (std::abs(frame.pixels[i] - frame.pixels[0]) + std::abs(frame.pixels[i + 1] - frame.pixels[1]) > 30)
            differing++;
    EXPECT_GT(differing, 200) << name << " is blank";
}

struct Look_ : ScreensGame {
    explicit Look_(glm::ivec2 size) : ScreensGame("", GameOptions().WithWindow(size)) { GetApp().Get<UiSystem>(); }
};

TEST(ScreensLook, TheTitleWithItsPanels) {
    for (glm::ivec2 size : Sizes) {
        Look_ screens(size);
        screens.Load("StartScreen");
        screens.game.Frames(2);
        Look(screens, "title-terms", size);
        screens.Press("eula", "frame/accept");
        Look(screens, "title", size);
        PlayerInfo::CompleteNormal(true);  // the difficulty is asked only then
        screens.Press("title", "menu/newGame");
        screens.game.Run(0.3s);
        Look(screens, "title-difficulty", size);
        screens.Press("difficulty", "panel/frame/close");
        screens.Press("title", "menu/credits");
        screens.game.Run(1s);
        Look(screens, "title-credits", size);
    }
}

TEST(ScreensLook, TheLoadingOverlay) {
    for (glm::ivec2 size : Sizes) {
        Look_ screens(size);
        screens.Load("Prison");
        Loading::LoadSceneLoading(sceneIndex::Prison);
        screens.game.Run(1.6s);
        Look(screens, "loading", size);
    }
}

TEST(ScreensLook, TheHudAndTheDeathPanelInTheDungeon) {
    for (glm::ivec2 size : Sizes) {
        Look_ screens(size);
        screens.Load("Dung1");
        screens.game.Frames(2);
        PlayerInfo::s().Money(137);
        PlayerInfo::s().Heath(45);
        AvatarHUB::s()->SetTextRoom(6);
        CombatSeams::scoreAdded->Emit(10, "Knockout");
        CombatSeams::scoreAdded->Emit(12, "Critical");
        Look(screens, "hud", size);
        PlayerSeams::continuePanelRequested->Emit();
        screens.game.Frame();
        Look(screens, "death", size);
        ContinutPanel::s()->SetPanel(false);
        PlayerSeams::reviveTextShown->Emit(true);
        Look(screens, "hud-revive-note", size);
    }
}

TEST(ScreensLook, TheTutorialGuides) {
    for (glm::ivec2 size : Sizes) {
        Look_ screens(size);
        screens.Load("Prison");
        screens.game.Spawn("tutorial");
        screens.game.Frame();
        for (int guide = 1; guide <= 3; guide++) {
            Look(screens, fmt::format("tutorial-{}", guide), size);
            screens.Press("tutorial", fmt::format("guide{}/next", guide - 1));
        }
    }
}

TEST(ScreensLook, TheGameOverScreen) {
    for (glm::ivec2 size : Sizes) {
        Look_ screens(size);
        screens.game.Frame();
        DataManager::Save("platmanager.level", 7);
        PlayerStatistics& stats = PlayerStatistics::s();
        stats.score = 1520;
        stats.cointTotal = 640;
        stats.dameInflicted = 48210;
        stats.dameTaken = 1380;
        stats.start = screens.GetApp().Time().CalendarMillis() - 34 * 60000;
        screens.Load("GameOver");
        screens.game.Run(5s);
        Look(screens, "game-over", size);
    }
}

}  // namespace
}  // namespace md
