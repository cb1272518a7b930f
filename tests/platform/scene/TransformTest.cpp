// Transform: world and local values through parents with rotation and scale, re-parenting,
// sibling order, direction vectors and the placement version.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // Returns an AssertionResult instead of a bool so that EXPECT_TRUE prints both vectors on
    // failure. The default tolerance of 1e-4 leaves room for float rounding through several
    // transforms.
    if (Vector3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    // Measures the angle between the rotations instead of comparing components; anything under
    // 0.05 degrees passes.
    float angle = Quaternion::Angle(actual, expected);
    if (angle < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// The helpers return references to transforms that belong to objects in the world, so a reference
// is good until its object is destroyed.
class TransformTest : public WorldTest {
protected:
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return World().CreateObject(name, parent).GetTransform();
    }
    // The parent is attached first and the local setters run afterwards, so the numbers are
    // relative to the parent and not world values.
    Transform& Placed(const std::string& name, Vector3 position, Vector3 euler, Vector3 scale, Transform* parent = nullptr) {
        Transform& t = Make(name, parent);
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        return t;
    }
    std::vector<std::string> ChildNames(const Transform& t) {
        std::vector<std::string> names;
        for (const Transform* c : t.Children()) names.push_back(c->GetSceneObject().Name());
        return names;
    }
    // Three levels, each turned and unevenly scaled.
    Transform& DeepChain() {
        // Returns the deepest transform, C; A and B are reached through Parent(). Uneven scales
        // below turned parents can shear the result, which a position, a rotation and three scale
        // factors cannot fully describe. Tests on this chain therefore compare points, rotations
        // and matrices, not a world scale.
        Transform& a = Placed("A", {1, 2, 3}, {10, 20, 30}, {2, 1, 0.5f});
        Transform& b = Placed("B", {-1, 0.5f, 2}, {0, 45, 15}, {1, 3, 1}, &a);
        return Placed("C", {0.25f, -2, 1}, {60, 0, -20}, {0.5f, 0.5f, 2}, &b);
    }
};

TEST_F(TransformTest, AChildSitsWhereItsParentsScaleRotationAndPositionPutIt) {
    Transform& parent = Placed("Parent", {1, 2, 3}, {0, 90, 0}, {2, 1, 1});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scaled to (2, 0, 0), turned a quarter about y to (0, 0, -2), moved by the parent.
    EXPECT_TRUE(Near(child.Position(), {1, 2, 1}));
    EXPECT_TRUE(Near(parent.TransformPoint({1, 0, 0}), {1, 2, 1}));
    // The way back undoes the steps in reverse: (1, 2, 1) less the position is (0, 0, -2), turned
    // back it is (2, 0, 0), and divided by the scale it is (1, 0, 0).
    EXPECT_TRUE(Near(parent.InverseTransformPoint({1, 2, 1}), {1, 0, 0}));
    // The three calls differ in what they apply. A point gets scale, rotation and position, a
    // vector leaves out the position and keeps its scaled length of 2, and a direction takes the
    // rotation alone and keeps its length of 1.
    EXPECT_TRUE(Near(parent.TransformVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(Near(parent.TransformDirection({1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(Near(parent.InverseTransformDirection({0, 0, -1}), {1, 0, 0}));
    EXPECT_TRUE(SameRotation(child.Rotation(), parent.Rotation()));
    EXPECT_TRUE(Near(child.LossyScale(), {2, 1, 1}));
}

TEST_F(TransformTest, PointsRoundTripThroughADeepTurnedAndUnevenlyScaledChain) {
    Transform& c = DeepChain();
    // The origin and the three unit points determine an affine transform completely; the last
    // point mixes all axes, with a negative and fractional values.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{-2, 3.5f, 0.75f}}) {
        Vector3 world = c.TransformPoint(p);
        // TransformPoint and the matrix have to agree, so a change to one of them needs the same
        // change in the other.
        EXPECT_TRUE(Near(world, c.LocalToWorldMatrix().MultiplyPoint3x4(p)));
        EXPECT_TRUE(Near(c.InverseTransformPoint(world), p)) << "local point " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_TRUE(Near(c.WorldToLocalMatrix().MultiplyPoint3x4(world), p));
    }
}

TEST_F(TransformTest, SettingWorldValuesReadsThemBackUnderAnyParent) {
    Transform& c = DeepChain();
    Quaternion turn = Quaternion::Euler(15, -40, 70);
    c.SetPosition({4, -5, 6});
    c.SetRotation(turn);
    EXPECT_TRUE(Near(c.Position(), {4, -5, 6}));
    EXPECT_TRUE(SameRotation(c.Rotation(), turn));
    // World rotation is the parent's rotation times the local one, so the local value is the
    // parent's inverse times the requested turn, in that order.
    EXPECT_TRUE(SameRotation(c.LocalRotation(), c.Parent()->Rotation().Inverse() * turn));

    c.SetPositionAndRotation({0, 0, 0}, Quaternion::Identity());
    EXPECT_TRUE(Near(c.Position(), {0, 0, 0}));
    EXPECT_TRUE(SameRotation(c.Rotation(), Quaternion::Identity()));
    c.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(c.EulerAngles(), {0, 90, 0}, 1e-2f));
}

TEST_F(TransformTest, MovingAParentMovesItsChildren) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    Transform& grandchild = Make("Grandchild", &child);
    grandchild.SetLocalPosition({0, 0, 1});
    // Reads the world position before the parent moves. A value remembered from this read and not
    // refreshed would fail the checks below.
    EXPECT_TRUE(Near(grandchild.Position(), {0, 0, 1}));
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    // The parent's quarter turn about y takes the offset (0, 0, 1) to (1, 0, 0), and its position
    // adds 5, giving x = 6.
    EXPECT_TRUE(Near(grandchild.Position(), {6, 0, 0}));
    parent.SetLocalScale({3, 3, 3});
    // The scale of 3 stretches the turned offset to (3, 0, 0), so x becomes 5 + 3 = 8. The
    // parent's own position is not scaled.
    EXPECT_TRUE(Near(grandchild.Position(), {8, 0, 0}));
    EXPECT_TRUE(Near(grandchild.LocalPosition(), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementWhenAskedTo) {
    Transform& parent = Placed("Parent", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform& t = Placed("Mover", {1, 2, 3}, {0, 0, 30}, {1, 1, 1});
    t.SetParent(&parent, true);
    EXPECT_EQ(t.Parent(), &parent);
    EXPECT_TRUE(Near(t.Position(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(t.Rotation(), Quaternion::Euler(0, 0, 30)));
    EXPECT_TRUE(Near(t.LossyScale(), {1, 1, 1}));
    // The parent scales by 2, so a world scale of 1 needs a local scale of 0.5.
    EXPECT_TRUE(Near(t.LocalScale(), {0.5f, 0.5f, 0.5f}));

    // Without a parent, local and world values are the same, so the local scale has to return to
    // 1.
    t.SetParent(nullptr, true);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_TRUE(Near(t.Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(t.LocalScale(), {1, 1, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheLocalPlacementOtherwise) {
    Transform& parent = Placed("Parent", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform& t = Placed("Mover", {1, 0, 0}, {0, 0, 0}, {1, 1, 1});
    t.SetParent(&parent, false);
    EXPECT_TRUE(Near(t.LocalPosition(), {1, 0, 0}));
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 0, -2) and moved by the parent to
    // (10, 0, -2). The local values stay as they were and the world placement changes instead.
    EXPECT_TRUE(Near(t.Position(), {10, 0, -2}));
    EXPECT_TRUE(SameRotation(t.Rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(Near(t.LossyScale(), {2, 2, 2}));
}

TEST_F(TransformTest, ReparentingUnderADeepChainKeepsTheWorldPosition) {
    Transform& c = DeepChain();
    Transform& t = Placed("Mover", {3, 1, -2}, {0, 30, 0}, {1, 1, 1});
    t.SetParent(&c, true);
    // Position and rotation are checked but scale is not, because the chain's shear may leave no
    // exact local scale that restores it.
    EXPECT_TRUE(Near(t.Position(), {3, 1, -2}));
    EXPECT_TRUE(SameRotation(t.Rotation(), Quaternion::Euler(0, 30, 0)));
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendantsChild) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    // Both loops are refused: under a grandchild and under itself. The checks that follow show
    // that the failed calls left the hierarchy as it was.
    EXPECT_THROW(a.SetParent(&c), std::logic_error);
    EXPECT_THROW(a.SetParent(&a), std::logic_error);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_TRUE(c.IsChildOf(a));
    // A transform counts as a child of itself in this test, and a transform without a parent is
    // its own Root. Callers that mean strict descent have to rule out equality themselves.
    EXPECT_TRUE(c.IsChildOf(c));
    EXPECT_FALSE(a.IsChildOf(c));
    EXPECT_EQ(a.Root(), &a);
    EXPECT_EQ(c.Root(), &a);
    EXPECT_EQ(a.Find("B/C"), &c);
    // Find follows the path one level at a time and does not search deeper: C is a grandchild, so
    // "C" alone gives null, as does a path whose last step is missing.
    EXPECT_EQ(a.Find("C"), nullptr);
    EXPECT_EQ(a.Find("B/X"), nullptr);
}

TEST_F(TransformTest, SiblingIndexChangesReorderTheChildrenAndTellTheParent) {
    Probe& parentProbe = MakeProbe("Parent");
    Transform& parent = parentProbe.GetTransform();
    Transform& a = Make("A", &parent);
    Transform& b = Make("B", &parent);
    Transform& c = Make("C", &parent);
    // One notification for each child created under the parent.
    EXPECT_EQ(CallLog::Count("Parent:OnTransformChildrenChanged"), 3);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    c.SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
    a.SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "A"}));
    a.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"A", "C", "B"}));
    // With three children the last index is 2, so 99 ends there; the -5 below ends at 0.
    a.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "A"}));
    b.SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.GetChild(1), &c);
    EXPECT_EQ(parent.ChildCount(), 3);
    // Unlike SetSiblingIndex, GetChild does not clamp: 3 equals the child count and is already out
    // of range.
    EXPECT_THROW(parent.GetChild(3), std::out_of_range);
    EXPECT_THROW(parent.GetChild(-1), std::out_of_range);
    // Three from creation plus one for each of the five moves above, all of which changed the
    // order. The detachment below brings the ninth.
    EXPECT_EQ(CallLog::Count("Parent:OnTransformChildrenChanged"), 8);

    c.SetParent(nullptr);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(CallLog::Count("Parent:OnTransformChildrenChanged"), 9);
}

TEST_F(TransformTest, RootsHaveASiblingIndexInTheirScene) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    engine::Scene* scene = a.GetSceneObject().GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // Roots are ordered in their scene as children are under a parent: A, B, C becomes C, A, B,
    // which moves A to index 1.
    c.SetAsFirstSibling();
    std::vector<std::string> names;
    for (auto* o : scene->RootObjects()) names.push_back(o->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // Gaining a parent takes B off the scene's root list, and losing it puts B back in the same
    // scene.
    b.SetParent(&a);
    EXPECT_EQ(scene->RootObjects().size(), 2u);
    b.SetParent(nullptr);
    EXPECT_EQ(scene->RootObjects().size(), 3u);
    EXPECT_EQ(b.GetSceneObject().GetScene(), scene);
}

// A parent with hundreds of children (a poured trail) loses them one by one in any order, by
// destruction or re-parenting, with reads and reorderings in between; the same for scene roots.
TEST_F(TransformTest, ChildrenAndRootsLeavingInAnyOrderKeepTheOthersInOrder) {
    Transform& parent = Make("Parent");
    Transform& elsewhere = Make("Elsewhere");
    engine::Scene* scene = parent.GetSceneObject().GetScene();
    ASSERT_NE(scene, nullptr);
    // These two lists model the expected order; every step below changes the world and the
    // matching list together. The roots begin with the two parents because those were made first.
    std::vector<Transform*> children, roots{&parent, &elsewhere};
    for (int i = 0; i < 300; ++i) children.push_back(&Make("c" + std::to_string(i), &parent));
    for (int i = 0; i < 100; ++i) roots.push_back(&Make("r" + std::to_string(i)));
    // An ASSERT returns from the lambda, not from the test, so a mismatch ends that check while
    // the steps go on. The step number in the message tells where the order first broke.
    auto check = [&](int step) {
        ASSERT_EQ(parent.Children(), children) << step;
        ASSERT_EQ(parent.ChildCount(), static_cast<int>(children.size())) << step;
        for (size_t i = 0; i < children.size(); i += 7) ASSERT_EQ(children[i]->GetSiblingIndex(), int(i)) << step;
        std::vector<Transform*> sceneRoots;
        for (engine::SceneObject* o : scene->RootObjects()) sceneRoots.push_back(&o->GetTransform());
        ASSERT_EQ(sceneRoots, roots) << step;
        for (size_t i = 0; i < roots.size(); i += 5) ASSERT_EQ(roots[i]->GetSiblingIndex(), int(i)) << step;
    };
    // A fixed seed gives the same sequence of choices on every run, so a failing step can be
    // reproduced.
    std::mt19937 random(3);
    // The modulo needs a list that is not empty, which the balance of the steps below guarantees.
    auto pick = [&](const std::vector<Transform*>& list) { return size_t(random()) % list.size(); };
    // Any root but the two parents.
    auto pickRoot = [&] {
        // Draws again until the root is neither parent. This ends because many other roots remain
        // throughout.
        size_t i = pick(roots);
        while (roots[i] == &parent || roots[i] == &elsewhere) i = pick(roots);
        return i;
    };
    // The 240 steps are 40 rounds of six. A round takes two children away and adds two, so their
    // number stays between 298 and 300, and it removes one root on balance, so the roots go from
    // 102 down to 62.
    for (int step = 0; step < 240; ++step) {
        switch (step % 6) {
            case 0: {  // a child destroyed at the frame's end
                size_t i = pick(children);
                World().Destroy(children[i]->GetSceneObject());
                // The frame has to run before the model is compared, since the destroyed child
                // stays listed until then.
                World().RunFrames(1);
                children.erase(children.begin() + long(i));
                break;
            }
            case 1: {  // a child moved to another parent
                size_t i = pick(children);
                children[i]->SetParent(&elsewhere);
                children.erase(children.begin() + long(i));
                break;
            }
            case 2: {  // a child moved to a new place among its siblings
                size_t i = pick(children), to = size_t(random()) % children.size();
                Transform* moved = children[i];
                moved->SetSiblingIndex(int(to));
                // The index is the place after removal, so the model erases first and inserts
                // second. With a, b, c, moving a to index 2 gives b, c, a. Both indices come from
                // the current size, so no clamping is involved.
                children.erase(children.begin() + long(i));
                children.insert(children.begin() + long(to), moved);
                break;
            }
            case 3: {  // a root destroyed, another one made
                size_t i = pickRoot();
                World().Destroy(roots[i]->GetSceneObject());
                World().RunFrames(1);
                roots.erase(roots.begin() + long(i));
                // A new root joins at the end of the scene's list, hence push_back.
                roots.push_back(&Make("new root " + std::to_string(step)));
                break;
            }
            case 4: {  // a root becomes a child, a new child arrives
                size_t i = pickRoot();
                roots[i]->SetParent(&parent);
                // The former root has to come before the child made after it, so the order of
                // these appends follows the order of the calls on the world.
                children.push_back(roots[i]);
                roots.erase(roots.begin() + long(i));
                children.push_back(&Make("new child " + std::to_string(step), &parent));
                break;
            }
            default: {  // a root moved to the front
                // Picks from all roots, the two parents included, since a move to the front
                // neither destroys nor re-parents them.
                size_t i = pick(roots);
                Transform* moved = roots[i];
                moved->SetAsFirstSibling();
                roots.erase(roots.begin() + long(i));
                roots.insert(roots.begin(), moved);
                break;
            }
        }
        // Checking after every fourth step lets up to four changes build up, so leftovers from one
        // kind of change meet the next before the order is read in full.
        if (step % 4 == 0) check(step);
    }
    check(240);
}

TEST_F(TransformTest, ReparentingChangesActivity) {
    engine::SceneObject& shelf = World().CreateObject("Shelf");
    shelf.SetActive(false);
    Probe& p = MakeProbe("Item");
    // Drops the calls from creating Item, leaving those caused by the re-parenting.
    CallLog::Clear();
    // Item itself stays active; it is the inactive shelf above it that makes it inactive in the
    // hierarchy and disables its Probe.
    p.GetTransform().SetParent(&shelf.GetTransform());
    EXPECT_FALSE(p.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Item:OnDisable"}));
    p.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(p.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Item:OnEnable"}));

    // Made under an inactive parent, created when moved out from under it.
    Probe& late = MakeProbe("Late", &shelf.GetTransform());
    // Creation under an inactive parent logs nothing. OnCreate is held back until the object first
    // becomes active, and OnEnable follows it.
    EXPECT_TRUE(CallLog::Lines().empty());
    late.GetTransform().SetParent(nullptr);
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Late:OnCreate", "Late:OnEnable"}));
}

// The angles are in degrees about x, y and z; the other three vectors are the world directions
// expected for the object's own axes.
struct DirectionCase {
    const char* name;
    Vector3 euler;
    Vector3 forward, up, right;
};
using testsupport::PrintTo;  // rows print their name in listings

// TransformTest already brings in the GoogleTest base class, so the parameter comes through
// WithParamInterface, which adds no second one.
class DirectionTest : public TransformTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionTest, AxesFollowTheRotation) {
    const DirectionCase& c = GetParam();
    Transform& t = Make("Pointer");
    // Pointer has no parent, so its world rotation depends on these angles alone.
    t.SetEulerAngles(c.euler);
    EXPECT_TRUE(Near(t.Forward(), c.forward));
    EXPECT_TRUE(Near(t.Up(), c.up));
    EXPECT_TRUE(Near(t.Right(), c.right));
}

// The last two rows fix the order in which the angles apply. For {0, 90, 90}, up is first rolled
// to -x and then yawed to +z. For {90, 90, 0}, up is first pitched to +z and then yawed to +x.
// Yawing first would give other vectors.
INSTANTIATE_TEST_SUITE_P(Rotations, DirectionTest,
                         ::testing::Values(DirectionCase{"None", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
                                           DirectionCase{"YawRight", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                           DirectionCase{"YawBack", {0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
                                           DirectionCase{"PitchDown", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                                           DirectionCase{"RollLeft", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                           DirectionCase{"PitchThenYaw", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                           DirectionCase{"RollThenYaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TransformTest, TranslateAndRotateInOwnOrWorldSpace) {
    Transform& t = Make("Mover");
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});  // own forward is world +x
    EXPECT_TRUE(Near(t.Position(), {1, 0, 0}));
    // The same offset now follows the world's z axis whatever way the object faces, so z rises by
    // 1 and x stays.
    t.Translate({0, 0, 1}, engine::Space::World);
    EXPECT_TRUE(Near(t.Position(), {1, 0, 1}));

    t.Rotate({90, 0, 0});  // about its own x (world -z): forward turns down
    EXPECT_TRUE(Near(t.Forward(), {0, -1, 0}));
    // Undoes the pitch from the previous step, so both rotations start from the same facing.
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0}, engine::Space::World);  // about world x: forward (+x) stays
    EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
    // Turning by +90 about y takes +z to +x, so -90 brings the forward direction from +x back to
    // +z. The wider tolerance allows for rounding from the chained rotations.
    t.Rotate(Vector3::Up(), -90, engine::Space::World);
    EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}, 1e-3f));
}

TEST_F(TransformTest, TheVersionRisesOnEveryChangeOfWorldPlacement) {
    Transform& parent = Make("Parent");
    Transform& other = Make("Other");
    Transform& child = Make("Child", &parent);
    // Checks that the version went up, not by how much, so a single change may raise it more than
    // once.
    auto rises = [&](const char* what, auto change) {
        uint64_t before = child.Version();
        change();
        EXPECT_GT(child.Version(), before) << what;
    };
    rises("own position", [&] { child.SetLocalPosition({1, 0, 0}); });
    // A mirror (physics) writes the pose and takes the version without reading the world values.
    rises("parent position right after an own change", [&] { parent.SetPosition({0, 1, 0}); });
    rises("parent rotation", [&] { parent.SetRotation(Quaternion::Euler(0, 30, 0)); });
    rises("parent scale", [&] { parent.SetLocalScale({2, 2, 2}); });
    // The read brings the child's world values up to date before the parent moves again. Together
    // with the earlier cases, where no read came in between, this covers a parent change in both
    // states.
    child.Position();
    rises("parent position after a read", [&] { parent.SetPosition({0, 2, 0}); });
    rises("re-parenting", [&] { child.SetParent(&other); });
    rises("re-parenting to the root", [&] { child.SetParent(nullptr); });
    // Taken after the child was detached. From here on, neither reading its position nor moving
    // its former parent may raise the version.
    uint64_t steady = child.Version();
    child.Position();
    other.SetPosition({9, 9, 9});  // not an ancestor any more
    EXPECT_EQ(child.Version(), steady);
}

}  // namespace
}  // namespace enginetest
