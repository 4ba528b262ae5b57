// Objects made while others are being switched on: an OnCreate that makes an object whose own
// OnCreate makes another goes one level of activation deeper each time, and every object of
// the outer levels still gets its hooks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/App.h"

namespace md {
namespace {

int chainCreates = 0, chainEnables = 0;
std::vector<const Object*> links;  // links[i] makes a copy of links[i - 1]

/// Makes a copy of the link below its own on creation, so that the chain activates level by level.
class Chain : public Component {
public:
    static void Describe(Type<Chain>& type) { type.Field("level", &Chain::level); }
    void OnCreate() override {
        chainCreates++;
        if (level > 0) GetApp().Instantiate(*links[static_cast<size_t>(level - 1)]);
    }
    void OnEnable() override { chainEnables++; }
    int level = 0;
};
MD_COMPONENT(Chain);

TEST(NestedActivation, EveryLevelOfAChainMadeDuringCreationIsSwitchedOn) {
    App app{{}};
    App::Scope scope{app};
    chainCreates = chainEnables = 0;
    constexpr int Levels = 6;
    links.clear();
    for (int level = 0; level < Levels; level++) {
        Object* link = app.CreateTemplate("link");
        link->Add<Chain>()->level = level;
        // Siblings keep the outer levels' lists busy while the inner ones are added.
        for (int sibling = 0; sibling < 3; sibling++) app.CreateObject("sibling", link)->Add<Chain>();
        links.push_back(link);
    }
    {
        App::Building building(app);
        Object* first = app.CreateObject("first");
        first->Add<Chain>()->level = Levels;
        for (int sibling = 0; sibling < 3; sibling++) app.CreateObject("sibling", first)->Add<Chain>();
    }
    EXPECT_EQ(chainCreates, 4 * (Levels + 1));
    EXPECT_EQ(chainEnables, 4 * (Levels + 1));
}

}  // namespace
}  // namespace md
