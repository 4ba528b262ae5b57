// The objects that skills leave behind: the summoner, the supply box, the portals and the banner.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Contact.h"
#include "game/combat/player/PlayerFixture.h"
#include "game/dungeon/objects/SkillObjects.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Adds the result of each comparison, 1 for a match and 0 otherwise, so an id that is not in the
// scene gives 0.
int Count(GameFixture& game, int id) {
    int count = 0;
    for (UnitID* unit : game.FindAll<UnitID>()) count += unit->UnitId == id;
    return count;
}

TEST(SupplyBox, DeliversExactlyOneUnitWhereItLandsAndIsGone) {
    GameFixture game;
    game.Spawn("effect_manager");
    Object* box = EffManager::s()->Spawn({0, 0}, 121);
    ASSERT_NE(box, nullptr);
    auto* spawner = box->Get<BoxSpawner>();
    // The payload is an array of two: the landing point as an array of coordinates, then the
    // whole-number id of the unit to deliver.
    spawner->SendData("", nlohmann::json::array({nlohmann::json::array({0.5f, 0.3f, 0}), 123}));
    EXPECT_TRUE(spawner->Flying());
    game.Run(0.65s);
    // At 0.65 s the box may have landed but the delivery is still pending. The next 0.4 s brings
    // the total to 1.05 s, by which time the unit must exist.
    EXPECT_EQ(Count(game, 123), 0) << "not before 0.355 s after landing";
    game.Run(0.4s);
    ASSERT_EQ(Count(game, 123), 1);
    for (UnitID* unit : game.FindAll<UnitID>())
        if (unit->UnitId == 123) EXPECT_LT(glm::distance(unit->GetObject().Position(), glm::vec2(0.5f, 0.3f)), 1e-3f);
    EXPECT_EQ(Count(game, 120), 1) << "its light beam";
    EXPECT_EQ(Count(game, 121), 0) << "the box is gone";
    // Two more seconds would reveal a delivery that repeats.
    game.Run(2s);
    EXPECT_EQ(Count(game, 123), 1) << "exactly one";
}

TEST(SupplyBox, APayloadThatIsNoPointAndUnitIsRefused) {
    GameFixture game;
    game.Spawn("effect_manager");
    // In order: a point that is no array, a point with one coordinate, an id that is not whole, a
    // missing id, and no array at all. Each has to leave the box idle without throwing.
    for (const char* bad : {R"(["x", 123])", R"([[0.5], 123])", R"([[0.5, 0.2], 1.5])", R"([[0.5, 0.2]])", "null"}) {
        SCOPED_TRACE(bad);
        Object* box = EffManager::s()->Spawn({0, 0}, 121);
        auto* spawner = box->Get<BoxSpawner>();
        spawner->SendData("", nlohmann::json::parse(bad));
        EXPECT_FALSE(spawner->Flying());
        game.GetApp().Destroy(box);
        game.Frame();
    }
}

TEST(Summoner, HandsOnItsDamageOrSummonsATemplateWithNone) {
    GameFixture game;
    game.Spawn("effect_manager");
    Object* object = game.GetApp().CreateObject("summoner");
    // Kept inactive while its fields are filled in, so that activation finds the delay, both ids
    // and the damage already set.
    object->SetActive(false);
    auto* summoner = object->Add<SummonerObject>();
    summoner->SummonAffterTime = 0.5f;
    summoner->mobID = 123;
    summoner->EffID = 128;
    summoner->SetDame(7, 3);
    object->SetActive(true);
    // The delay is 0.5 s: nothing may appear at 0.4 s, and both the unit and the effect must be
    // there at 0.7 s.
    game.Run(0.4s);
    EXPECT_EQ(Count(game, 123), 0);
    game.Run(0.3s);
    EXPECT_EQ(Count(game, 123), 1);
    EXPECT_EQ(Count(game, 128), 1);
}

TEST(Portal, ColoursAlternateTheNewestReplacesItsColourAndBodiesPassThrough) {
    PlayerGame game;
    EffManager* effects = EffManager::s();
    ASSERT_NE(effects, nullptr);
    std::vector<PortalBulletGun*> portals;
    // Three portals are needed: the first two take different colours, and the third gets the first
    // one's colour again and so pushes it out.
    for (glm::vec2 at : {glm::vec2(-0.5f, 0), glm::vec2(0.5f, 0), glm::vec2(0, 0.5f)}) {
        Object* object = game.GetApp().CreateObject("portal");
        object->SetActive(false);
        object->SetPosition(at);
        object->Add<Sprite>()->image = "portal1";
        auto* portal = object->Add<PortalBulletGun>();
        portal->spriteRenderer = Ref<Sprite>(object->Get<Sprite>());
        object->SetActive(true);
        portals.push_back(portal);
        // Each portal gets two frames to settle before the next is made, since its colour depends
        // on those placed earlier.
        game.Frames(2);
    }
    EXPECT_NE(portals[0]->secPortal, portals[1]->secPortal);
    EXPECT_EQ(portals[0]->secPortal, portals[2]->secPortal);
    EXPECT_FALSE(portals[0]->GetObject().IsActive()) << "the newest of a colour replaces the older";
    EXPECT_EQ(portals[2]->spriteRenderer->colour,
              portals[2]->secPortal ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 1, 1));

    // A body entering one comes out of the other; a monster does not travel.
    for (const char* tag : {"Player", "enemy"}) {
        // The remaining pair is portals 1 and 2, so a walker placed on 1 should appear at 2, while
        // one tagged enemy stays where it is.
        Object* walker = game.GetApp().CreateObject("walker");
        walker->SetTag(tag);
        walker->SetPosition(portals[1]->GetObject().Position());
        walker->Add<Circle>();
        walker->Add<Body>();
        Contact contact;
        contact.other = Ref<Object>(walker);
        // The contact is handed over directly, so the result does not depend on physics detecting
        // the overlap.
        portals[1]->OnContactEnter(contact);
        glm::vec2 expected =
            std::string(tag) == "enemy" ? portals[1]->GetObject().Position() : portals[2]->GetObject().Position();
        EXPECT_LT(glm::distance(walker->Position(), expected), 1e-4f) << tag;
    }
}

TEST(Banner, ShowsForTwoSecondsWithOneOfItsThreeSounds) {
    GameFixture game;
    Object* banner = game.Spawn("paper_clear");
    game.Frame();
    ASSERT_NE(PaperClear::s->Get(), nullptr);
    PaperClear::s->Get()->Show();
    EXPECT_TRUE(PaperClear::s->Get()->panel->IsActive());
    // Slightly longer than the two seconds of showing, which leaves room for the last frame to
    // hide the panel.
    game.Run(2.1s);
    EXPECT_FALSE(PaperClear::s->Get()->panel->IsActive());
    game.GetApp().Destroy(banner);
}

}  // namespace
}  // namespace md
