/*
 * Exercises the effect pool, which keeps one slot object per effect id and parks unused copies as
 * children of that slot. Spawning takes the copy parked longest, or makes a new one when the slot
 * is empty, then detaches and enables it; parking disables it and puts it back. Effects with a
 * timer park themselves, while the others wait for their caller. The tests follow copies by
 * pointer and by slot to show that they are reused, and one counts heap allocations through a
 * replaced operator new.
 */
#include "game/foundation/effects/EffManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/Log.h"
#include "engine/render/SpriteAnimator.h"
#include "game/foundation/effects/EffectComponents.h"
#include "game/foundation/effects/UnitID.h"
#include "support/GameFixture.h"

// Counts the allocations of this test binary while a test asks, to show that the pool's busy
// path allocates nothing. The address sanitizer keeps its own allocator, so there it is not
// replaced and the count is skipped.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MD_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MD_SANITIZED_ALLOCATOR 1
#endif

namespace {
// Raised only around the code being measured, so allocations by the test framework and the frames
// in between are left out.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};
}  // namespace

#ifndef MD_SANITIZED_ALLOCATOR
// Replaces the global operator for the whole binary. The array form forwards here by default, so
// vector and string storage is counted as well.
void* operator new(std::size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // A request for zero bytes must still give a usable pointer, but malloc(0) may return null,
    // which would be taken for running out of memory here. Hence the minimum of 1.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both forms of delete have to hand it to free. The sized form is
// the one a compiler may choose when it knows the type.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace md {
namespace {

constexpr int Explosion = 29;  // 0.55 s on its own timer
constexpr int Shield = 2;      // no timer: its caller parks it

// A game with the pool loaded. The pool pointer is fetched only after the spawn, since the manager
// does not exist before it.
struct Pool {
    GameFixture game;
    EffManager* pool = nullptr;
    Pool() {
        game.Spawn("effect_manager");
        pool = EffManager::s();
    }
    // The parent object under which parked copies of this id wait. An id outside the list throws
    // instead of reading past its end.
    Object& Slot(int id) { return *pool->PoolList.at(static_cast<size_t>(id)); }
};

TEST(EffManager, MakesCopiesWhileASlotIsEmptyAndHandsBackTheOneParkedFirst) {
    Pool p;
    ASSERT_NE(p.pool, nullptr);
    EXPECT_EQ(p.pool->PoolList.size(), static_cast<size_t>(EffManager::MAX_OBJECT));
    EXPECT_EQ(p.Slot(7).Name(), "7");
    Object* first = p.pool->Spawn({0, 0}, Shield);
    // The first copy is still out, so the slot is empty and a second one has to be made.
    Object* second = p.pool->Spawn({0.3f, 0}, Shield);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(second->Position(), glm::vec2(0.3f, 0));
    // The order of parking matters: first goes in before second, and the spawns below must return
    // them in that same order.
    p.pool->PoolDespawn(*first, Shield);
    p.pool->PoolDespawn(*second, Shield);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(p.Slot(Shield).Children().size(), 2u);
    EXPECT_EQ(p.pool->Spawn({0, 0}, Shield), first);
    EXPECT_EQ(p.pool->Spawn({0, 0}, Shield), second);
    EXPECT_TRUE(p.Slot(Shield).Children().empty());
}

TEST(EffManager, TheMeaningOfNoEffectDependsOnTheOverload) {
    Pool p;
    Object* anchor = p.game.GetApp().CreateObject("anchor");
    EXPECT_EQ(p.pool->Spawn({0, 0}, -1), nullptr);
    // Zero is a real entry when spawning at a point, where -1 means none. In the forms that take
    // an anchor object, 0 itself means none, so an id cannot be moved between the overloads
    // unchecked.
    EXPECT_NE(p.pool->Spawn({0, 0}, 0), nullptr) << "the point form spawns entry 0";
    EXPECT_EQ(p.pool->Spawn(*anchor, 0), nullptr);
    EXPECT_EQ(p.pool->SpawnEff(*anchor, 0), nullptr);
    EXPECT_EQ(p.pool->Spawn(*anchor, 0, 90.f), nullptr);
}

TEST(EffManager, ANetworkSpawnGoesToTheHubAndLeavesThePoolAlone) {
    Pool p;
    std::vector<int> asked;
    // Stands in for the hub and records each id asked for. The list is declared first, so it
    // outlives the connection that writes to it.
    Connection hub = EffManager::networkSpawnRequested->Connect([&](int id, glm::vec2) { asked.push_back(id); });
    // One copy is parked beforehand, so a network spawn that wrongly used the pool would empty the
    // slot and fail the last check.
    Object* parked = p.pool->Spawn({0, 0}, Shield);
    p.pool->PoolDespawn(*parked, Shield);
    EXPECT_EQ(p.pool->Spawn({1, 1}, Shield, true), nullptr);
    EXPECT_EQ(p.pool->PoolSpawn(Shield, true, {1, 1}), nullptr);
    EXPECT_EQ(asked, (std::vector<int>{Shield, Shield}));
    EXPECT_EQ(p.Slot(Shield).Children().size(), 1u);
}

TEST(EffManager, AnUnknownIdLogsAndSpawnsNothing) {
    Pool p;
    // Errors are compared with the count before, since the log may already hold some. Each of the
    // two failed spawns must add exactly one.
    int errors = Log::ErrorCount();
    EXPECT_EQ(p.pool->Spawn({0, 0}, 190), nullptr) << "no template at 190";
    EXPECT_EQ(p.pool->Spawn({0, 0}, EffManager::MAX_OBJECT + 5), nullptr) << "no slot past the last";
    EXPECT_EQ(Log::ErrorCount(), errors + 2);
}

TEST(EffManager, AnEffectOnAMirroredParentIsMirroredToo) {
    Pool p;
    Object* gun = p.game.GetApp().CreateObject("gun");
    gun->SetPosition({0.5f, 0.2f});
    gun->SetLocalScale({-1, 1});
    Object* flash = p.pool->Spawn(*gun, 107);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Parent(), gun);
    EXPECT_EQ(flash->Position(), glm::vec2(0.5f, 0.2f));
    const glm::mat3& world = flash->WorldMatrix();
    // The determinant of the 2 by 2 part is negative when a transform mirrors. A scale of {-1, 1}
    // gives -1 * 1 - 0 = -1.
    EXPECT_LT(world[0][0] * world[1][1] - world[0][1] * world[1][0], 0) << "mirrored like its parent";
}

TEST(EffManager, ATimedEffectParksItselfAfterEachEnable) {
    Pool p;
    Object* boom = p.pool->Spawn({0, 0}, Explosion);
    // The effect lasts 0.55 s, so it is still out at 0.5 s and parked by 0.6 s.
    p.game.Run(0.5s);
    EXPECT_TRUE(boom->IsActive());
    p.game.Run(0.1s);
    EXPECT_FALSE(boom->IsActiveSelf());
    EXPECT_EQ(boom->Parent(), &p.Slot(Explosion));
    EXPECT_TRUE(boom->Get<SpriteAnimator>()->Finished());
    // The same copy comes back with its animation finished from the last round. Enabling must
    // rewind it, or a reused explosion would show only its last frame.
    EXPECT_EQ(p.pool->Spawn({0, 0}, Explosion), boom);
    EXPECT_FALSE(boom->Get<SpriteAnimator>()->Finished()) << "it plays again from its first frame";
    EXPECT_EQ(boom->Get<SpriteAnimator>()->Frame(), 0);
    p.game.Run(0.6s);
    EXPECT_EQ(boom->Parent(), &p.Slot(Explosion)) << "and again after the next enable";
}

TEST(EffManager, AnEffectWithoutATimerStaysOut) {
    Pool p;
    Object* shield = p.pool->Spawn({0, 0}, Shield);
    p.game.Run(5s);
    EXPECT_TRUE(shield->IsActive());
}

TEST(EffManager, AnEffectParkedByHandAndSpawnedAgainAtOnceIsNotParkedByItsOldTimer) {
    Pool p;
    Object* boom = p.pool->Spawn({0, 0}, Explosion);
    p.game.Run(0.3s);
    // Parked 0.3 s into its life, with 0.25 s left on the old timer. After the new spawn that
    // timer would fire at 0.55 s, but the new life runs until 0.85 s; the checks fall at 0.75 s
    // and 0.9 s.
    p.pool->PoolDespawn(*boom, Explosion);
    EXPECT_EQ(p.pool->Spawn({0, 0}, Explosion), boom);
    p.game.Run(0.45s);
    EXPECT_TRUE(boom->IsActive()) << "its own lifetime counts from the new enable";
    p.game.Run(0.15s);
    EXPECT_FALSE(boom->IsActiveSelf());
}

TEST(EffManager, AnEffectParkedByHandIsParkedOnceMoreIntoItsOwnSlot) {
    Pool p;
    Object* boom = p.pool->Spawn({0, 0}, Explosion);
    Object* other = p.pool->Spawn({0, 0}, Shield);
    p.pool->PoolDespawn(*other, Shield);
    // Parked under a wrong id, its timer sends it home on the next update.
    p.pool->PoolDespawn(*boom, Shield);
    EXPECT_EQ(boom->Parent(), &p.Slot(Shield));
    // Two frames are far less than the explosion's 0.55 s, so it is the disabling, not the
    // lifetime, that sends it home.
    p.game.Frames(2);
    EXPECT_EQ(boom->Parent(), &p.Slot(Explosion));
}

TEST(EffManager, OnceASlotHoldsParkedCopiesSpawningAndParkingAllocateNothing) {
#ifdef MD_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#endif
    Pool p;
    std::vector<Object*> copies;
    // All three are taken before any is parked. Parking each at once would hand the same copy back
    // every time.
    for (int i = 0; i < 3; i++) copies.push_back(p.pool->Spawn({0, 0}, Explosion));
    for (Object* copy : copies) p.pool->PoolDespawn(*copy, Explosion);
    // One full trip, out of the slot and back. The longest parked copy goes first, so repeated
    // trips rotate through all three.
    auto round = [&] {
        Object* copy = p.pool->Spawn({0.2f, 0.1f}, Explosion);
        p.pool->PoolDespawn(*copy, Explosion);
    };
    // Warm rounds let every list the engine keeps reach its size; frames run between rounds, as
    // in play, uncounted.
    for (int i = 0; i < 5; i++) round(), p.game.Frame();
    allocations = 0;
    for (int i = 0; i < 20; i++) {
        // Counting covers only the trip itself. The frame after it runs with the flag down,
        // because the claim concerns spawning and parking, not the engine's updates.
        countingAllocations = true;
        round();
        countingAllocations = false;
        p.game.Frame();
    }
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(p.Slot(Explosion).Children().size(), 3u) << "the same three copies go round";
    for (Object* copy : copies) EXPECT_EQ(copy->Parent(), &p.Slot(Explosion));
}

TEST(EffManager, DeathDebrisFliesAwayFromThePlayerAndComesHome) {
    Pool p;
    Object* player = p.game.GetApp().CreateObject("player");
    // The debris finds the player by this tag and takes its direction from there: with the player
    // at x = -1 and the death at 0, it must fly towards positive x.
    player->SetTag("Player");
    player->SetPosition({-1, 0});
    p.pool->SpawnDeathPixel({0, 0});
    std::vector<DeathPixelTopDown*> pixels = p.game.FindAll<DeathPixelTopDown>();
    // The number of pieces is random, so the test accepts a range and later compares the slot with
    // the number actually found.
    EXPECT_GE(pixels.size(), 15u);
    EXPECT_LE(pixels.size(), 29u);
    p.game.Run(0.7s);
    for (DeathPixelTopDown* pixel : pixels) {
        glm::vec2 at = pixel->GetObject().Position();
        // The lower bound works out at 0.0125, just right of the point of death, and the upper one
        // at 0.6875. The 0.25 on either side leaves room for scatter.
        EXPECT_GT(at.x, 0.2625f - 0.25f) << "on the side away from the player";
        EXPECT_LT(at.x, 0.4375f + 0.25f);
    }
    p.game.Run(10s);
    EXPECT_EQ(p.Slot(EffManager::DeathPixelId).Children().size(), pixels.size());
}

TEST(EffManager, APointPopUpRisesShrinksAndStartsWholeWhenReused) {
    Pool p;
    p.pool->SpawnPointPop({0, 0}, "12", {1, 0, 0, 1});
    TextPop* pop = p.game.Find<TextPop>();
    ASSERT_NE(pop, nullptr);
    Object& object = pop->GetObject();
    p.game.Run(1.05s);
    // Near the end of its life the text has shrunk to almost nothing while it rose. The copy is
    // then parked at that size.
    EXPECT_NEAR(object.Local().scale.x, 0, 1e-3);
    EXPECT_GT(object.Position().y, 0.15f + 0.19f);
    p.game.Run(0.2s);
    EXPECT_FALSE(object.IsActiveSelf()) << "parked after its lifetime";
    // Reuses the parked copy, so the scale near 1 below proves that spawning restores it.
    // Otherwise the second number would stay invisible.
    p.pool->SpawnPointPop({0, 0}, "7", {1, 1, 1, 1});
    EXPECT_EQ(p.game.Find<TextPop>(), pop);
    p.game.Frames(2);
    EXPECT_NEAR(object.Local().scale.x, 1, 0.05);
}

TEST(EffManager, AnEmojiIsAFreshBubbleOverThePlayerShowingItsFace) {
    Pool p;
    Object* player = p.game.GetApp().CreateObject("player");
    player->SetPosition({1, 1});
    p.pool->SpawnEmoji(*player, 0);
    EXPECT_TRUE(player->Children().empty()) << "state 0 is none";
    p.pool->SpawnEmoji(*player, 3);
    ASSERT_EQ(player->Children().size(), 1u);
    // The bubble hangs under the player, so it follows along; its position here is the player's x
    // plus 0.1.
    Object* bubble = player->Children()[0];
    EXPECT_NEAR(bubble->Position().x, 1.1f, 1e-5);
    EXPECT_EQ(bubble->Get<SpriteAnimator>()->State(), "3");
    // The bubble never passes through the pool, so its slot stays empty.
    EXPECT_TRUE(p.Slot(EffManager::EmojiId).Children().empty());
}

TEST(DestroyAffterTime, AnObjectWithoutAnIdIsDestroyedInsteadOfParked) {
    Pool p;
    Object* smoke = p.game.GetApp().CreateObject("smoke");
    // Kept inactive until the time is set, because the timer starts counting on enable.
    smoke->SetActive(false);
    auto* timer = smoke->Add<DestroyAffterTime>();
    timer->time = 0.3f;
    smoke->SetActive(true);
    // No id means no slot to return to, so when the 0.3 s run out the object is removed from the
    // scene altogether. It is still found at 0.25 s and gone by 0.35 s.
    EXPECT_EQ(timer->Id, -1);
    p.game.Run(0.25s);
    EXPECT_NE(p.game.FindByName("smoke"), nullptr);
    p.game.Run(0.1s);
    EXPECT_EQ(p.game.FindByName("smoke"), nullptr);
}

}  // namespace
}  // namespace md
