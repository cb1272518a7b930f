// Templates and scenes that hold copies of other templates ({"template": "Prefabs/Crate"}): the
// copy's tree, the keys an instance replaces, references inside the copy, and refused instances.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ContentError.h"
#include "platform/scene/SceneTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::SceneObject;

// Adds nothing to WorldTest; it gives these tests their own suite name and RefusedInstanceTest a
// base.
class NestedTemplateTest : public WorldTest {};

TEST_F(NestedTemplateTest, AnInstanceBuildsTheTemplateTreeWithTheKeysItReplaces) {
    // Left replaces the transform keys and Right the tag, layer and active flag, so each copy also
    // shows that the other's keys do not leak into it.
    auto level = Compile(R"({"name": "Level", "children": [
        {"name": "Left", "template": "Prefabs/Crate", "position": [-3, 0, 0], "rotation": [0, 90, 0]},
        {"name": "Right", "template": "Prefabs/Crate", "tag": "Breakable", "layer": 4, "active": false}]})");
    // Level itself plus a crate and its lid for each of the two instances: 1 + 2 * 2 = 5. The
    // copies are thus already expanded in the compiled template, before anything is instantiated.
    ASSERT_EQ(level->nodes.size(), 5u);
    SceneObject& root = World().Instantiate(*level);
    // The instance's name replaces the template's, so the copy is found as "Left".
    SceneObject& left = root.GetTransform().Find("Left")->GetSceneObject();
    SceneObject& right = root.GetTransform().Find("Right")->GetSceneObject();
    // The template's own values stay where the instance does not replace them.
    EXPECT_TRUE(engine::Vector3::Approximately(left.GetTransform().LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(engine::Vector3::Approximately(left.GetTransform().Position(), {-3, 0, 0}));
    EXPECT_TRUE(engine::Vector3::Approximately(left.GetTransform().EulerAngles(), {0, 90, 0}, 1e-3f));
    ASSERT_NE(left.GetTransform().Find("Lid"), nullptr);
    // The label belongs to the template's component, so it remains "Crate" although the object is
    // now called "Left".
    EXPECT_EQ(left.GetComponent<Probe>()->m_label, "Crate");
    EXPECT_EQ(right.Tag(), "Breakable");
    EXPECT_EQ(right.Layer(), 4);
    EXPECT_FALSE(right.ActiveSelf());
    EXPECT_EQ(CallLog::Count("Lid:OnCreate"), 1);  // only the active copy's lid was created
}

TEST_F(NestedTemplateTest, ChildrenOfAnInstanceComeAfterTheTemplatesOwn) {
    // An instance may add children, while a "components" key on it is refused; see the
    // ComponentsOnAnInstance row below.
    auto level = Compile(R"({"name": "Crate", "template": "Prefabs/Crate",
        "children": [{"name": "Sticker", "position": [0, 1, 0], "components": [{"type": "Probe"}]}]})");
    SceneObject& crate = World().Instantiate(*level);
    ASSERT_EQ(crate.GetTransform().ChildCount(), 2);
    EXPECT_EQ(crate.GetTransform().GetChild(0)->GetSceneObject().Name(), "Lid");
    EXPECT_EQ(crate.GetTransform().GetChild(1)->GetSceneObject().Name(), "Sticker");
    // The sticker's local height of 1 is scaled by the crate's 2, giving 2 in the world with the
    // crate at the origin.
    EXPECT_TRUE(engine::Vector3::Approximately(crate.GetTransform().GetChild(1)->Position(), {0, 2, 0}));
}

// This is not a cycle: the second crate is a child given by the instance, and the crate template
// does not refer to itself. The IncludesItself row covers the case that is refused.
TEST_F(NestedTemplateTest, AnInstancesChildMayBeACopyOfTheSameTemplate) {
    auto stack = Compile(R"({"name": "Bottom", "template": "Prefabs/Crate",
        "children": [{"name": "Top", "template": "Prefabs/Crate", "position": [0, 1, 0]}]})");
    SceneObject& bottom = World().Instantiate(*stack);
    // Both crates keep a lid of their own, one directly under Bottom and one under Top.
    ASSERT_NE(bottom.GetTransform().Find("Top/Lid"), nullptr);
    EXPECT_NE(bottom.GetTransform().Find("Lid"), nullptr);
}

TEST_F(NestedTemplateTest, ASceneHoldsInstancesAsRootsAndDeeperDown) {
    auto scene = World().Templates().CompileText(R"({"objects": [
        {"name": "A", "template": "Prefabs/Crate"},
        {"name": "Holder", "position": [0, 5, 0],
         "children": [{"name": "Copy", "template": "Prefabs/Crate", "position": [0, 1, 0]}]}]})",
                                                 "scene.json", true);
    auto roots = World().InstantiateScene(*scene, World().Scenes().SceneForNewObjects());
    // Roots come back in the order of the "objects" list. The size is asserted first because both
    // entries are indexed below.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "A");
    // The path uses the instance's name, Copy, and then the template's own name for its child.
    engine::Transform* lid = roots[1]->GetTransform().Find("Copy/Lid");
    ASSERT_NE(lid, nullptr);
    // Holder 5 + instance 1 + lid 0.5 scaled by the crate's 2.
    EXPECT_TRUE(engine::Vector3::Approximately(lid->Position(), {0, 7, 0}));
}

// One instance that must not compile. The JSON has to name its object "Inst", because the test
// looks for that name in the error; message is a part of the expected text, not the whole of it.
struct RefusedInstance {
    const char* name;
    const char* json;
    const char* message;
};
using testsupport::PrintTo;  // rows print their name in listings

// The fixture already derives from a gtest test class, so the parameter comes in through
// WithParamInterface and not TestWithParam.
class RefusedInstanceTest : public NestedTemplateTest, public ::testing::WithParamInterface<RefusedInstance> {};

TEST_P(RefusedInstanceTest, TheErrorNamesTheInstanceAndTheFault) {
    const RefusedInstance& c = GetParam();
    // Caught by hand and not with EXPECT_THROW, since the text of the error is what matters. If
    // compiling succeeds, FAIL reports it.
    try {
        Compile(c.json, "level.json");
        FAIL() << "compiled";
    } catch (const engine::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("level.json"), std::string::npos) << what;
        // This holds even when the fault lies inside the nested template, as with BadCrate: the
        // error must still lead back to the instance in the outer file.
        EXPECT_NE(what.find("Inst"), std::string::npos) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

// The rows cover the template path, its type and what it leads to, then the keys beside it. An
// empty "components" list is refused like a full one, since the key itself is unknown on an
// instance. A path with ".." is refused as a path and not reported as a missing template.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInstanceTest,
    ::testing::Values(
        RefusedInstance{"MissingTemplate", R"({"name": "Inst", "template": "Prefabs/Nothing"})", "no template 'Prefabs/Nothing'"},
        RefusedInstance{"NotAString", R"({"name": "Inst", "template": 3})", "expected the resource path"},
        RefusedInstance{"ChildrenNotAList", R"({"name": "Inst", "template": "Prefabs/Crate", "children": {}})",
                        "expected a list of objects"},
        RefusedInstance{"ComponentsOnAnInstance",
                        R"({"name": "Inst", "template": "Prefabs/Crate", "components": []})", "unknown key 'components'"},
        RefusedInstance{"LeavesTheAssetFolder", R"({"name": "Inst", "template": "../Secret"})", "not a resource path"},
        RefusedInstance{"BrokenNestedTemplate", R"({"name": "Inst", "template": "Prefabs/BadCrate"})", "colour"},
        RefusedInstance{"IncludesItself", R"({"name": "Inst", "template": "Prefabs/SelfNested"})", "includes itself"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace enginetest
