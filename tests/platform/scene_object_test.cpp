/*
 * Builds a small object tree and checks name and path lookups, sibling order, transforms,
 * component queries and activity against it. The fixture gives two branches a child of the same
 * name and switches one branch off, so a lookup result shows both which branch was searched first
 * and whether inactive objects counted. Each test gets its own tree and changes it through the
 * objects' setters, then reads the effect back through other accessors.
 */
#include "platform/scene.hpp"

#include <gtest/gtest.h>

namespace tavi {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Marker : Component {
    int id = 0;
};
struct Special : Marker {};

class SceneObjectTest : public ::testing::Test {
protected:
    // Root
    //   A (inactive)
    //     Black
    //   B
    //     Black (second of the name)
    void SetUp() override {
        root = &scene.createObject("Root");
        a = &root->createChild("A");
        a->createChild("Black");
        a->setActive(false);
        b = &root->createChild("B");
        b->createChild("Black");
        scene.activate();
    }
    Scene scene{0};
    SceneObject* root = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(SceneObjectTest, FindByNameActiveOrNotInHierarchyOrder) {
    SceneObject* black = scene.find("Black");
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->parent(), a);  // the inactive one comes first in hierarchy order
    EXPECT_FALSE(black->activeInHierarchy());
    // A slash path starts at a top-level object, which picks out the second Black that the bare
    // name cannot reach. The find on an object below takes a path that leaves out the object's own
    // name.
    EXPECT_EQ(scene.find("Root/B/Black")->parent(), b);
    EXPECT_EQ(scene.find("Root/C/Black"), nullptr);
    EXPECT_EQ(root->find("B/Black")->parent(), b);
    EXPECT_EQ(scene.find("Nobody"), nullptr);
    EXPECT_EQ(scene.find("Root/B/Black")->path(), "Root/B/Black");
}

TEST_F(SceneObjectTest, SiblingOrder) {
    auto& c = root->createChild("C");
    EXPECT_EQ(c.siblingIndex(), 2u);
    c.setSiblingIndex(0);
    EXPECT_EQ(&root->child(0), &c);
    EXPECT_EQ(&root->child(1), a);
    a->setAsLastSibling();
    // The order is now C, B, A. Moving C to the clamped index then gives B, A, C.
    EXPECT_EQ(&root->child(2), a);
    EXPECT_EQ(a->siblingIndex(), 2u);
    c.setSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(&root->child(2), &c);
}

TEST_F(SceneObjectTest, WorldAndLocalTransforms) {
    root->setLocalPosition({10, 0, 0});
    root->setLocalEulerAngles({0, 0, 90});
    root->setLocalScale({2, 2, 1});
    b->setLocalPosition({1, 0, 5});
    // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2), and moves
    // by 10 to (10, 2).
    expectNear(b->position(), {10, 2, 5});
    b->setPosition({10, -1, 5});
    // The same steps undone: the offset (0, -1) from the root turns back to (-1, 0) and halves to
    // (-0.5, 0).
    expectNear(b->localPosition(), {-0.5f, 0, 5});
    EXPECT_NEAR(b->worldRotationZ(), 90, 1e-4f);
    expectNear(b->lossyScale(), {2, 2, 1});
    expectNear(b->inverseTransformPoint(b->transformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(SceneObjectTest, ReparentKeepsWorldPlacement) {
    root->setLocalPosition({5, 5, 0});
    root->setLocalEulerAngles({0, 0, 30});
    auto& loose = scene.createObject("Loose");
    loose.setPosition({1, 2, 3});
    loose.setParent(b);
    expectNear(loose.position(), {1, 2, 3});
    EXPECT_NEAR(loose.worldRotationZ(), 0, 1e-3f);
    EXPECT_EQ(loose.parent(), b);
    EXPECT_EQ(&b->child(b->childCount() - 1), &loose);
    loose.setParent(nullptr, false);
    expectNear(loose.position(), loose.localPosition());
    // B is a child of Root, so this would close a cycle.
    EXPECT_THROW(root->setParent(b), std::logic_error);
}

TEST_F(SceneObjectTest, MovingAParentIsSeenByChildren) {
    SceneObject& black = b->child(0);
    black.setLocalPosition({1, 1, 0});
    // Reading the position before the parent moves matters: a world position remembered from here
    // would be stale after the move.
    expectNear(black.position(), {1, 1, 0});
    root->setLocalPosition({0, 10, 0});
    expectNear(black.position(), {1, 11, 0});
}

TEST_F(SceneObjectTest, ComponentLookups) {
    auto& m = root->addComponent<Marker>();
    m.id = 1;
    auto& s = b->child(0).addComponent<Special>();
    s.id = 2;
    auto& hidden = a->child(0).addComponent<Special>();
    hidden.id = 3;
    EXPECT_EQ(root->getComponent<Special>(), nullptr);
    EXPECT_EQ(root->getComponent<Marker>()->id, 1);
    EXPECT_EQ(b->getComponentInChildren<Special>()->id, 2);
    EXPECT_EQ(root->getComponentInChildren<Special>()->id, 2);  // the inactive branch is skipped
    EXPECT_EQ(root->getComponentInChildren<Special>(true)->id, 3);
    // Special derives from Marker, so a query for Marker finds both. Root and B's Black make two,
    // and the inactive branch adds the third.
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 3u);
    // The search upward begins at the object itself: Black answers with its own 2, while B has
    // none and gets Root's 1.
    EXPECT_EQ(b->child(0).getComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(b->getComponentInParent<Marker>()->id, 1);
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsParents) {
    SceneObject& black = a->child(0);
    EXPECT_TRUE(black.activeSelf());
    EXPECT_FALSE(black.activeInHierarchy());
    a->setActive(true);
    EXPECT_TRUE(black.activeInHierarchy());
    root->setActive(false);
    EXPECT_FALSE(black.activeInHierarchy());
    EXPECT_TRUE(a->activeSelf());
    // Moving under an active parent activates.
    black.setParent(nullptr);
    EXPECT_TRUE(black.activeInHierarchy());
}

} // namespace
} // namespace tavi
