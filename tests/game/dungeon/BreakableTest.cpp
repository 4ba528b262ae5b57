// Breakable props: a fixed number of hits whatever their strength, then either gone with an
// effect or hidden with their debris thrown away from the player; each break counted once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/RoomTiles.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/chests/Object_Behavior.h"
#include "game/items/model/ItemSeams.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Makes a prop with no pieces. Its fields are set before the first frame, so the prop starts with
// them. The scene owns the object, and the reference returned is good only until the prop is
// destroyed.
Object_Behavior& Prop(GameFixture& game, int maxHeath, int disableEff = -1) {
    Object* object = game.GetApp().CreateObject("prop");
    object->Add<Sprite>()->image = "prison_pot";
    object->Add<Box>();
    auto* prop = object->Add<Object_Behavior>();
    prop->MaxHeath = maxHeath;
    prop->disableEff = disableEff;
    game.Frame();
    return *prop;
}

TEST(Breakable, BreaksOnItsLastHitWhateverTheAmountAndCountsOnce) {
    struct Case {
        const char* what;
        int maxHeath;
        std::vector<float> hits;  // -1 is a percent blow, which takes ten
        size_t breaksOn;          // index of the hit that breaks it
    };
    // Each ordinary hit takes one, whatever its amount or sign: 500, -3 and 0.01 bring 3 down to
    // 0. In the last row two hits leave 10 of 12, and the percent blow takes those.
    const Case cases[] = {
        {"three hits of any strength", 3, {500, -3, 0.01f}, 2},
        {"a heal is a hit too", 2, {-100, -100}, 1},
        {"a percent blow takes ten", 10, {-1}, 0},
        {"a percent blow after hits", 12, {1, 1, -1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game;
        Object_Behavior& prop = Prop(game, c.maxHeath);
        // A Ref can still be asked after its object is destroyed, while the plain reference prop
        // may not be used any more.
        Ref<Object> held(&prop.GetObject());
        for (size_t i = 0; i < c.hits.size(); i++) {
            // Holds before every hit because in each row the breaking hit is also the last.
            EXPECT_FALSE(prop.broke);
            if (c.hits[i] == -1)
                prop.DamePercent(0.5f, 10);
            else
                prop.Damage(c.hits[i], false, -1);
            EXPECT_EQ(prop.broke, i >= c.breaksOn) << "after hit " << i;
        }
        EXPECT_EQ(SaveData::objectDestroy(), 1);
        // No frame has run since the break, so the object still exists and can be hit again. It
        // goes away in the frame below.
        prop.Damage(5, false, -1);
        prop.Damage(5, false, -1);
        EXPECT_EQ(SaveData::objectDestroy(), 1) << "hitting what is broken counts nothing";
        game.Frame();
        EXPECT_FALSE(held) << "without pieces it is gone";
    }
}

TEST(Breakable, APropFromTheRoomsLeavesItsRemainsAndThrowsItsDebrisAwayFromThePlayer) {
    GameFixture game;
    // The hook below reads this variable by reference, so it must stay alive as long as hits can
    // ask for the player.
    glm::vec2 player{-1, 0};
    *ItemSeams::playerPosition = [&player](glm::vec2& at) {
        at = player;
        return true;
    };
    Object* crate = game.Spawn("breakable_prison_crate", {0, 0});
    game.Frame();
    auto& prop = *crate->Get<Object_Behavior>();
    // The debris starts hidden at its resting places; these are kept to measure how far and which
    // way each piece flies.
    std::vector<glm::vec2> before;
    for (Object* piece : prop.piece->Children()) {
        EXPECT_FALSE(piece->IsActiveSelf());
        before.push_back(piece->Position());
    }
    ASSERT_EQ(before.size(), 3u);
    for (int i = 0; i < prop.MaxHeath; i++) prop.Damage(1, false, -1);
    // Gives the debris time to finish its flight before the distances are measured.
    game.Run(1s);
    ASSERT_TRUE(crate->IsActive()) << "a prop with pieces stays, hidden";
    EXPECT_FALSE(crate->Get<Sprite>()->IsEnabled());
    EXPECT_FALSE(crate->Get<Box>()->IsEnabled());
    EXPECT_TRUE(prop.remains->IsActive());
    EXPECT_EQ(prop.remains->Get<Sprite>()->image, "prison_crate_broken");
    for (size_t i = 0; i < before.size(); i++) {
        Object* piece = prop.piece->Children()[i];
        EXPECT_TRUE(piece->IsActive());
        EXPECT_EQ(piece->Get<Sprite>()->image, "prison_crate_debris");
        glm::vec2 moved = piece->Position() - before[i];
        float distance = glm::length(moved);
        // The throw is 0.35 scaled by a factor from 0.5 to 1.5, so from 0.175 to 0.525, with a
        // little room for rounding.
        EXPECT_GE(distance, 0.35f * 0.5f - 1e-4f);
        EXPECT_LE(distance, 0.35f * 1.5f + 1e-4f);
        // A positive dot product means less than 90 degrees off the line from the player to where
        // the piece lay, so the direction may vary but not turn back.
        EXPECT_GT(glm::dot(moved, before[i] - player), 0) << "away from the player";
    }
}

TEST(Breakable, WithoutPiecesItVanishesWithItsEffectAndAnEmptyPieceScattersNothing) {
    GameFixture game;
    // The effect manager must be in the scene before the break, which asks for effect 3.
    game.Spawn("effect_manager");
    Object_Behavior& pot = Prop(game, 1, 3);
    glm::vec2 at{0.3f, 0.1f};
    pot.GetObject().SetPosition(at);
    pot.Damage(1, false, -1);
    game.Frame();
    bool puff = false;
    for (UnitID* unit : game.FindAll<UnitID>())
        if (unit->UnitId == 3) puff = glm::distance(unit->GetObject().Position(), at) < 1e-4f;
    EXPECT_TRUE(puff) << "effect 3 where it stood";

    // The piece object exists but has no children. Its mere presence selects hiding over removal,
    // so the prop stays active with its sprite and box switched off.
    Object_Behavior& hollow = Prop(game, 1);
    hollow.piece = Ref<Object>(game.GetApp().CreateObject("piece", &hollow.GetObject()));
    hollow.Damage(1, false, -1);
    game.Frame();
    EXPECT_TRUE(hollow.GetObject().IsActive());
    EXPECT_FALSE(hollow.Get<Sprite>()->IsEnabled());
    EXPECT_FALSE(hollow.Get<Box>()->IsEnabled());
}

TEST(Breakable, EveryRoomOfEveryThemeStandsItsBreakablesOnTheirCells) {
    GameFixture game;
    int seen = 0;
    for (const std::string& theme : MapGenerate::Platform::Themes) {
        SCOPED_TRACE(theme);
        Object* level = game.GetApp().CreateObject("level");
        auto* builder = level->Add<MapBuilder>();
        builder->theme = theme;
        MapBluePrint::maxRoom = 8;
        ASSERT_TRUE(builder->BuildAll());
        for (auto& room : builder->allPlats) {
            std::vector<glm::vec2> found;
            for (Object* child : room->GetObject().Children())
                if (child->Get<Object_Behavior>()) found.push_back(child->LocalPosition());
            // The vectors must agree in number, order and position, so the props have to be
            // created in the order of the points.
            EXPECT_EQ(found, room->breakablePoints) << room->templ->name;
            seen += static_cast<int>(found.size());
        }
        // The level is destroyed and a frame run, so that rooms of one theme do not remain under
        // the next.
        game.GetApp().Destroy(level);
        game.Frame();
    }
    // Rooms without any breakables would match their empty lists, so at least one prop must have
    // been seen.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace md
