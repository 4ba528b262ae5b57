/*
 * Renders the perk offer in a window and measures the captured frame to see that the cards stand
 * out from the game behind them. The dungeon level and the character are set before the panel is
 * spawned, since the offer depends on them.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/perks/LevelBuffPanel.h"
#include "game/combat/perks/PerkFixture.h"

namespace md {
namespace {

TEST(PerkCardLook, TheOfferDrawsThreeCardsOverTheDimmedGame) {
    PerkFixture game{GameOptions().WithWindow()};
    *PerkChoiceSeams::dungeonLevel = [] { return 5; };
    *PerkChoiceSeams::chosenCharacter = [] { return std::pair<std::string, int>{"Knight", 1}; };
    SkillSystem::AddSkill(PerkFixture::Local, 51, 2);
    game.GetApp().Get<UiSystem>();
    game.Spawn("level_buff_panel");
    game.Spawn("buff_ui_panel");
    game.Run(1.2s);
    LevelBuffPanel* panel = game.Find<LevelBuffPanel>();
    panel->IconChose(1);
    game.Run(0.6s);
    App::Scope scope(game.GetApp());
    game.GetApp().Draw();
    Image frame = game.GetApp().Get<Renderer>().CaptureFrame();
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        frame.SavePng(std::filesystem::path(shots) / "perk_offer.png");
    // Each card's face is lighter than the dimmed game around it, at any window size.
    auto brightness = [&frame](float fx, float fy) {
        // The sample is a block of 8 × 8 pixels placed by fractions of the frame, which keeps it
        // independent of the window's size. Dividing by 64 averages over the pixels but leaves the
        // three channels summed, so the margin of 40 below is on red, green and blue together.
        int x0 = static_cast<int>(fx * frame.size.x), y0 = static_cast<int>(fy * frame.size.y), sum = 0;
        for (int y = y0; y < y0 + 8; y++)
            for (int x = x0; x < x0 + 8; x++) sum += frame.At(x, y)[0] + frame.At(x, y)[1] + frame.At(x, y)[2];
        return sum / 64;
    };
    int dim = brightness(0.5f, 0.92f);
    for (float x : {0.25f, 0.5f, 0.75f}) EXPECT_GT(brightness(x, 0.72f), dim + 40) << x;
}

}  // namespace
}  // namespace md
