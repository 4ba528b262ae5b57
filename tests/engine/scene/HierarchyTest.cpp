// Placement through the hierarchy, mirroring, sibling order and finding by path.
#include <cmath>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/scene/App.h"

namespace md {

namespace {

// Compares each coordinate with an absolute tolerance of 1e-5, since turning by degrees leaves
// small rounding errors. The story is printed on failure, which tells the table rows apart.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* story) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << story;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << story;
}

struct PlacementCase {
    const char* story;
    Transform parent;
    glm::vec2 childLocal;
    glm::vec2 expectedWorld;
    // A direction of unit length: the parent scaled by (2, 3) still expects (1, 0), so scale must
    // not stretch it, while a mirroring parent flips its x to -1.
    glm::vec2 expectedRight;
};

// The local point is scaled, rotated, mirrored and then moved by the parent's position. In the
// last row (0, 1) turned by 90 becomes (-1, 0), and the half turn about y negates x, giving (1,
// 0). In the negative scale row x is 1 + (-1 * 0.5) = 0.5.
const PlacementCase placements[] = {
    {"a plain offset", {{1, 2}}, {0.5f, 0}, {1.5f, 2}, {1, 0}},
    {"a quarter turn", {{0, 0}, 90}, {0, 1}, {-1, 0}, {0, 1}},
    {"a scale", {{0, 0}, 0, {2, 3}}, {1, 1}, {2, 3}, {1, 0}},
    {"mirrored by a negative scale", {{1, 0}, 0, {-1, 1}}, {0.5f, 0.25f}, {0.5f, 0.25f}, {-1, 0}},
    {"mirrored by a half turn about y", {{1, 0}, 0, {1, 1}, true}, {0.5f, 0.25f}, {0.5f, 0.25f}, {-1, 0}},
    // Turned, a positive rotation turns clockwise as seen in the world.
    {"turned and rotated", {{0, 0}, 90, {1, 1}, true}, {0, 1}, {1, 0}, {0, 1}},
};

}  // namespace

TEST(Hierarchy, ChildrenArePlacedThroughTheirParents) {
    App app({});
    App::Scope scope(app);
    for (const PlacementCase& c : placements) {
        Object* parent = app.CreateObject("parent");
        parent->SetLocal(c.parent);
        Object* child = app.CreateObject("child", parent);
        child->SetLocalPosition(c.childLocal);
        ExpectNear(child->Position(), c.expectedWorld, c.story);
        ExpectNear(child->Right(), c.expectedRight, c.story);
        // The way back must undo the way out, so an object's own world position is its local
        // origin, under mirrored parents too.
        ExpectNear(child->ToLocal(child->Position()), {0, 0}, c.story);
        ExpectNear(parent->ToWorld(c.childLocal), c.expectedWorld, c.story);
    }
}

TEST(Hierarchy, ReparentingKeepsTheWorldPlacementIncludingMirroring) {
    App app({});
    App::Scope scope(app);
    Object* from = app.CreateObject("from");
    // The scale here is uniform on purpose of the comparison below: under a rotated parent with
    // unequal scales the child would be sheared, and no position, rotation and scale under another
    // parent could reproduce that.
    from->SetLocal({{1, 1}, 30, {2, 2}});
    Object* to = app.CreateObject("to");
    to->SetLocal({{-3, 0}, -45, {1, 1}, true});
    Object* child = app.CreateObject("child", from);
    child->SetLocal({{0.5f, 0.25f}, 10, {1, 0.5f}});
    // Position and right alone cannot show mirroring. For one right direction, up points one way
    // when unmirrored and the opposite way when mirrored, so it is compared as well.
    glm::vec2 position = child->Position(), right = child->Right(), up = child->Up();
    child->SetParent(to);
    ExpectNear(child->Position(), position, "position");
    ExpectNear(child->Right(), right, "right");
    ExpectNear(child->Up(), up, "up, so the mirroring is kept");
    child->SetParent(nullptr);
    ExpectNear(child->Position(), position, "at the root");
    ExpectNear(child->Up(), up, "up at the root");
    child->SetRotation(90);
    EXPECT_NEAR(child->Rotation(), 90, 1e-4f);
}

TEST(Hierarchy, UnderAParentScaledToNothingAChildKeepsItsOwnPlacement) {
    // A monster shrinking away as it dies still aims the weapon it carries.
    App app({});
    App::Scope scope(app);
    Object* body = app.CreateObject("body");
    // With a scale of zero the step from world to local has no inverse, so a world placement
    // cannot be turned into a local one.
    body->SetLocal({{1, 2}, 360, {0, 0}});
    Object* weapon = app.CreateObject("weapon", body);
    weapon->SetLocal({{0, 0.08f}, 15});
    Object* muzzle = app.CreateObject("muzzle", weapon);
    muzzle->SetLocalPosition({0.06f, 0});
    weapon->SetRotation(120);
    weapon->SetPosition({5, 5});
    // Neither world setter may touch the local values here: 15 and (0, 0.08) stay as set, rather
    // than becoming infinite or undefined through a division by zero.
    EXPECT_EQ(weapon->Local().rotation, 15);
    ExpectNear(weapon->Local().position, {0, 0.08f}, "kept");
    glm::vec2 at = muzzle->Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    ExpectNear(at, {1, 2}, "everything under it sits at its point");
}

TEST(Hierarchy, SiblingOrderAndPathsFindTheRightObject) {
    App app({});
    App::Scope scope(app);
    Object* root = app.CreateObject("Root");
    Object* a = app.CreateObject("a", root);
    Object* b = app.CreateObject("b", root);
    Object* deep = app.CreateObject("deep", b);
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("./a"), a);
    // Each ".." climbs one parent, so from deep the path goes to b, then to Root, then down to a.
    // A leading slash starts at the roots instead, whichever object is asked.
    EXPECT_EQ(deep->Find("../../a"), a);
    EXPECT_EQ(a->Find("/Root/b/deep"), deep);
    EXPECT_EQ(root->Find("c"), nullptr);
    EXPECT_EQ(app.FindByName("deep"), deep);
    // Moving b to the front pushes a from index 0 to 1; sending b last again gives it index 1, the
    // end of two children.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->Children()[0], b);
    EXPECT_EQ(a->SiblingIndex(), 1);
    b->SetAsLastSibling();
    EXPECT_EQ(b->SiblingIndex(), 1);
    Log::SetEcho(false);
    root->SetParent(deep);  // into its own subtree: refused
    Log::SetEcho(true);
    EXPECT_EQ(root->Parent(), nullptr);
    b->SetActive(false);
    EXPECT_EQ(app.FindByName("deep"), nullptr) << "inactive objects are not searched";
    // An object counts as active only if it and its ancestors are switched on. Switching b off
    // leaves deep's own flag set, which is why the two answers differ.
    EXPECT_FALSE(deep->IsActive());
    EXPECT_TRUE(deep->IsActiveSelf());
}

}  // namespace md
