// Copying templates and live objects through the type descriptions.
#include <gtest/gtest.h>

#include "engine/scene/App.h"

namespace md {

/// A bit of state worth copying.
class Counter : public Component {
public:
    // Instantiate copies the fields named here, so a field left out would not reach the copy.
    static void Describe(Type<Counter>& type) { type.Field("count", &Counter::count); }
    int count = 0;
};
MD_COMPONENT(Counter);

/// Points inside and outside its own subtree.
class Holder : public Component {
public:
    // Covers several ways a reference can be held: to an object, to a component, in a list, and to
    // the holder itself.
    static void Describe(Type<Holder>& type) {
        type.Field("inner", &Holder::inner)
            .Field("outer", &Holder::outer)
            .Field("counter", &Holder::counter)
            .Field("all", &Holder::all)
            .Field("self", &Holder::self);
    }
    Ref<Object> inner, outer;
    Ref<Counter> counter;
    std::vector<Ref<Object>> all;
    Ref<Holder> self;
};
MD_COMPONENT(Holder);

/// A component that extends another's description.
class BigCounter : public Counter {
public:
    // Extends brings in the base's count; without it a copy would carry step but start count at 0.
    static void Describe(Type<BigCounter>& type) { type.Extends<Counter>().Field("step", &BigCounter::step); }
    int step = 1;
};
MD_COMPONENT(BigCounter);

TEST(Copy, ReferencesInsideTheCopyPointIntoItAndThoseOutsideStay) {
    App app({});
    App::Scope scope(app);
    Object* outside = app.CreateObject("outside");
    Object* source = app.CreateTemplate("thing");
    Object* part = app.CreateObject("part", source);
    Counter* partCounter = part->Add<Counter>();
    partCounter->count = 7;
    Holder* holder = source->Add<Holder>();
    holder->inner = part;
    holder->outer = outside;
    holder->counter = partCounter;
    // One entry for each case: a child, an object outside the subtree, and the copied root itself.
    // In the copy they become its own part, the same outside object, and the copy, in the same
    // order.
    holder->all = {part, outside, source};
    holder->self = holder;

    Object* copy = app.Instantiate(*source, {1, 2});
    ASSERT_NE(copy, nullptr);
    Object* copiedPart = copy->Find("part");
    ASSERT_NE(copiedPart, nullptr);
    Holder* copied = copy->Get<Holder>();
    EXPECT_EQ(copied->inner, copiedPart);
    EXPECT_EQ(copied->outer, outside);
    EXPECT_EQ(copied->counter, copiedPart->Get<Counter>());
    EXPECT_EQ(copied->counter->count, 7);
    EXPECT_EQ(copied->all, (std::vector<Ref<Object>>{copiedPart, outside, copy}));
    EXPECT_EQ(copied->self, copied);
    EXPECT_EQ(copy->Position(), glm::vec2(1, 2));
    EXPECT_TRUE(copy->IsActive());
    EXPECT_FALSE(source->IsActive()) << "a template stays outside the scene";
    // Roots leaves out the template, which is outside the scene, and part, which has a parent.
    EXPECT_EQ(app.Roots(), (std::vector<Object*>{outside, copy}));
}

TEST(Copy, ALiveCopyKeepsTagLayerPlacementAndTheFieldsOfBaseTypes) {
    App app({});
    App::Scope scope(app);
    Object* source = app.CreateObject("source");
    source->SetTag("Enemy");
    source->SetLayer(7);
    source->SetLocalRotation(30);
    source->SetTurned(true);
    BigCounter* counter = source->Add<BigCounter>();
    counter->count = 3;
    counter->step = 5;
    // No position is given here, so the placement comes from the source.
    Object* copy = app.Instantiate(*source);
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->Layer(), 7);
    EXPECT_TRUE(copy->Local().turned);
    EXPECT_FLOAT_EQ(copy->Local().rotation, 30);
    EXPECT_EQ(copy->Get<BigCounter>()->count, 3);
    EXPECT_EQ(copy->Get<BigCounter>()->step, 5);
    // Two means that the copy can also be found by its tag, beyond merely holding the text.
    EXPECT_EQ(app.FindWithTag("Enemy").size(), 2u);
}

}  // namespace md
