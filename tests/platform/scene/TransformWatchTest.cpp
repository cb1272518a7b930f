// TransformWatch: a system hears of every change of a watched transform's world placement (its
// own, a parent's, a re-parenting) and of its object's layer, once until it takes it, whatever
// else reads or changes the transforms in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TransformWatch.h"

namespace enginetest {
namespace {

using engine::Transform;
using engine::TransformChanges;
using engine::TransformWatch;
using engine::Vector3;

class TransformWatchTest : public WorldTest {
protected:
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return World().CreateObject(name, parent).GetTransform();
    }
    // The names of the watched objects `changes` lists now, in order; takes them.
    static std::vector<std::string> Taken(TransformChanges& changes) {
        std::vector<TransformWatch*> taken;
        changes.Take(taken);
        std::vector<std::string> names;
        for (TransformWatch* w : taken) names.push_back(w->Watched()->GetSceneObject().Name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(TransformWatchTest, EveryKindOfChangeListsTheWatchOnceUntilItIsTaken) {
    Transform& root = Make("Root");
    Transform& middle = Make("Middle", &root);
    Transform& leaf = Make("Leaf", &middle);
    Transform& other = Make("Other");
    TransformChanges changes;
    TransformWatch watch;
    watch.Start(leaf, changes);
    EXPECT_EQ(Taken(changes), Names{"Leaf"}) << "a new watch is listed at once";
    EXPECT_TRUE(changes.Empty());

    struct Case {
        const char* change;
        std::function<void()> make;
        bool listed;
    };
    std::vector<Case> cases{
        {"own position", [&] { leaf.SetLocalPosition({1, 0, 0}); }, true},
        {"own rotation and scale twice", [&] {
             leaf.SetLocalEulerAngles({0, 30, 0});
             leaf.SetLocalScale({2, 2, 2});
         }, true},
        {"the parent's position", [&] { middle.SetPosition({0, 1, 0}); }, true},
        {"the root's rotation", [&] { root.SetLocalEulerAngles({0, 0, 45}); }, true},
        {"a re-parenting", [&] { middle.SetParent(&other); }, true},
        {"the object's layer", [&] { leaf.GetSceneObject().SetLayer(9); }, true},
        {"the same layer again", [&] { leaf.GetSceneObject().SetLayer(9); }, false},
        {"an unrelated transform", [&] { root.SetLocalPosition({5, 5, 5}); }, false},  // Middle hangs under Other now
        {"reads only", [&] { (void)leaf.Position(); (void)middle.Rotation(); }, false},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(Taken(changes), c.listed ? Names{"Leaf"} : Names{}) << c.change;
    }
}

// A change leaves a transform dirty until its world placement is read, and a change of a parent
// does not walk below transforms that are dirty already: the watches must be listed all the same.
TEST_F(TransformWatchTest, ChangesAreHeardWhateverReadsTheTransformsInBetween) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    TransformChanges physics, drawing;
    TransformWatch forPhysics, forDrawing;
    forPhysics.Start(child, physics);
    forDrawing.Start(child, drawing);
    Taken(physics);
    Taken(drawing);

    parent.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Taken(physics), Names{"Child"});
    parent.SetLocalPosition({2, 0, 0});  // drawing has not looked yet
    EXPECT_EQ(Taken(physics), Names{"Child"});
    EXPECT_EQ(Taken(drawing), Names{"Child"}) << "listed once for both changes";

    parent.SetLocalPosition({3, 0, 0});
    (void)parent.Position();  // the parent is clean again, the child still dirty
    parent.SetLocalPosition({4, 0, 0});
    EXPECT_EQ(Taken(physics), Names{"Child"});
    EXPECT_EQ(Taken(drawing), Names{"Child"});
    parent.SetLocalPosition({5, 0, 0});
    EXPECT_EQ(Taken(physics), Names{"Child"});
    EXPECT_TRUE(Vector3::Approximately(child.Position(), {5, 0, 0}));
}

TEST_F(TransformWatchTest, WatchesAreListedInTheOrderTheyFirstChanged) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    TransformChanges changes;
    TransformWatch wa, wb, wc;
    wa.Start(a, changes);
    wb.Start(b, changes);
    wc.Start(c, changes);
    Taken(changes);
    c.SetLocalPosition({1, 0, 0});
    a.SetLocalPosition({1, 0, 0});
    c.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Taken(changes), (Names{"C", "A"}));
}

TEST_F(TransformWatchTest, AStoppedWatchIsUnlistedAndAGoneTransformStopsItsWatches) {
    Transform& kept = Make("Kept");
    engine::SceneObject& going = World().CreateObject("Going");
    TransformChanges changes;
    TransformWatch stopped, orphaned;
    stopped.Start(kept, changes);
    orphaned.Start(going.GetTransform(), changes);
    stopped.Stop();
    EXPECT_FALSE(stopped.Watching());
    World().Destroy(going);
    World().Tick(testsupport::FRAME);
    EXPECT_FALSE(orphaned.Watching());
    EXPECT_TRUE(changes.Empty());
    kept.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Taken(changes), Names{});
}

}  // namespace
}  // namespace enginetest
