// Destroying things while the engine is calling into them, and references that outlive them.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/scene/App.h"

namespace md {

namespace {
// Shared by the components below and outliving each test, so SetUp has to zero them.
int frames = 0;
int destroyed = 0;
}  // namespace

/// On its first frame destroys its own object and its parent.
class SelfDestruct : public Component {
public:
    // Destroy only marks at this point: GetObject and Parent still work on the marked object,
    // which the later calls in this hook rely on. The endings have all run by the time Step
    // returns.
    void OnFrame() override {
        frames++;
        GetApp().Destroy(&GetObject());
        GetApp().Destroy(GetObject().Parent());
        GetApp().Destroy(&GetObject());  // twice is harmless
    }
    void OnDestroy() override { destroyed++; }
};
MD_COMPONENT(SelfDestruct);

/// Counts its frames and endings.
class Bystander : public Component {
public:
    void OnFrame() override { frames++; }
    void OnDestroy() override { destroyed++; }
};
MD_COMPONENT(Bystander);

/// Throws in every frame.
class Faulty : public Component {
public:
    void OnFrame() override { throw std::runtime_error("broken on purpose"); }
};
MD_COMPONENT(Faulty);

class Destruction : public testing::Test {
protected:
    void SetUp() override {
        frames = 0;
        destroyed = 0;
        // Echo is global to the process, so TearDown turns it back on.
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }

    App app{{}};
    App::Scope scope{app};
};

TEST_F(Destruction, AnObjectDestroyingItselfAndItsParentDuringOnFrameEndsCleanly) {
    Object* parent = app.CreateObject("parent");
    Object* child = app.CreateObject("child", parent);
    child->Add<SelfDestruct>();
    // Both later on the frame list: skipped once marked.
    child->Add<Bystander>();
    parent->Add<Bystander>();
    Ref<Object> parentRef(parent), childRef(child);

    app.Step();
    EXPECT_EQ(frames, 1) << "the child's own bystander is skipped once its object is marked";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(app.Roots().empty());
    // One ending each for SelfDestruct and the two bystanders, though the child is destroyed twice
    // directly and once more through its parent.
    EXPECT_EQ(destroyed, 3);
    app.Step();
    EXPECT_EQ(frames, 1);
}

TEST_F(Destruction, AReferenceToADestroyedObjectReadsEmptyAtOnceAndArrowThrows) {
    Object* object = app.CreateObject("target");
    Ref<Object> ref(object);
    Ref<Bystander> component(object->Add<Bystander>());
    app.Destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW((void)ref->Name(), EmptyReference);
    EXPECT_THROW((void)component->IsEnabled(), EmptyReference);
    app.Step();
    // A new object may reuse the slot, never the generation.
    Object* other = app.CreateObject("other");
    EXPECT_FALSE(ref);
    // The old reference keeps the generation it was made with, so it matches no later object in
    // the same slot.
    EXPECT_NE(ref, Ref<Object>(other));
}

Routine WaitThenCount(int& reached) {
    co_await Seconds(0.5);
    reached++;
}

// Destroying the owner does not cut the routine off at once: it runs on to the co_await and is
// never resumed from there.
Routine DestroyOwnerThenCount(Object* owner, int& reached) {
    owner->GetApp().Destroy(owner);
    co_await NextFrame();
    reached++;
}

TEST_F(Destruction, ARoutineEndsWithItsOwnerWhetherItWaitsOrDestroysItsOwnerItself) {
    int reached = 0;
    Object* waiting = app.CreateObject("waiting");
    Object* suicidal = app.CreateObject("suicidal");
    RoutineId first = app.Start(WaitThenCount(reached), waiting);
    RoutineId second = app.Start(DestroyOwnerThenCount(suicidal, reached), suicidal);
    app.Step();
    app.Destroy(waiting);
    // Sixty steps are a full second, twice the wait of 0.5 s, so a routine that survived its owner
    // would have counted by then.
    for (int i = 0; i < 60; i++) app.Step();
    EXPECT_EQ(reached, 0);
    EXPECT_FALSE(app.RoutineRunning(first));
    EXPECT_FALSE(app.RoutineRunning(second));
}

TEST_F(Destruction, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Object* object = app.CreateObject("object");
    object->Add<Faulty>();
    object->Add<Bystander>();
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Exception) lines.push_back(line.text);
    });
    app.Step();
    app.Step();
    // The sink writes to a local vector, so it has to go before the test ends.
    Log::RemoveSink(sink);
    // Two frames and two log lines show that Faulty neither stops the component after it nor is
    // switched off after its first throw.
    EXPECT_EQ(frames, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Faulty.OnFrame on object: broken on purpose");
}

}  // namespace md
