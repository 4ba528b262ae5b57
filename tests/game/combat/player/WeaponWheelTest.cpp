// Holding a touch opens the weapon wheel, and the drag's direction chooses a sector.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiImage.h"
#include "game/combat/controls/WeaponWheel.h"
#include "game/combat/player/PlayerFixture.h"

namespace md {

// Checks how an angle in degrees becomes a sector, then feeds touches held for different times to
// the wheel's input check and reads the wheel's state between them. The drags in the second test
// can be looked up in the first one's table: 30 degrees gives sector 0, straight down gives 2.
TEST(WeaponWheel, TheDragsDirectionChoosesTheSector) {
    struct Case {
        float angle;
        int sector;
    };
    // Sector numbers fall as the angle grows: 60 is still in 0, 90 wraps round to 5, and 330 and
    // 359 share 1.
    const Case cases[] = {{30, 0}, {60, 0}, {90, 5}, {150, 4}, {200, 3}, {270, 2}, {330, 1}, {359, 1}};
    for (const Case& c : cases) EXPECT_EQ(WeaponWheel::SectorOf(c.angle), c.sector) << c.angle;
}

TEST(WeaponWheel, OpensOnlyAfterAHeldMomentAndClosesWhenLifted) {
    PlayerGame game;
    Object* root = game.Spawn("weapon_wheel");
    App::Scope scope(game.GetApp());
    auto* input = root->Get<WeaponWheelInputCheck>();
    WeaponWheel* wheel = WeaponWheel::s();
    glm::vec2 start{640, 360};
    // Held for 0.1 the circle is half full; the 0.3 used below is long enough to open.
    input->FingerTouch(0.1, start, start, false);
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_FLOAT_EQ(wheel->lilCircle->fillAmount, 0.5f) << "half way to opening";
    input->FingerTouch(0.1, start, start, true);
    EXPECT_FALSE(wheel->IsOpen()) << "released early, never opened";

    // Up and to the right at 30 degrees (the window's y points down), then straight down.
    glm::vec2 upRight = start + glm::vec2(std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f))) * 80.0f;
    input->FingerTouch(0.3, start, upRight, false);
    EXPECT_TRUE(wheel->IsOpen());
    EXPECT_EQ(wheel->_choseIndex, 0);
    input->FingerTouch(0.4, start, start + glm::vec2(0, 80), false);
    EXPECT_EQ(wheel->_choseIndex, 2);
    input->FingerTouch(0.5, start, start + glm::vec2(0, 80), true);
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_FLOAT_EQ(wheel->lilCircle->fillAmount, 0);
}

}  // namespace md
