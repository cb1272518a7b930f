// The scenery a level can drop in, as the game's template makes it: the swinging sign swings to
// and fro between its angles without end and keeps its post still.
#include <gtest/gtest.h>

#include <algorithm>

#include "motion/MotionTypes.h"
#include "motion/PatternMovement.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace motiontest {
namespace {

TEST(DropInSceneryTest, TheSwingingSignSwingsBetweenItsAnglesWithoutEnd) {
    testsupport::TestWorld test({.types = ZDGameplay::RegisterMotionTypes});
    engine::SceneObject& sign = test.World().Instantiate(engine::TemplateRef("Prefabs/Scenery/SwingingSign"));
    sign.GetTransform().SetPosition({5, 0, 30});  // where a level piece puts it
    engine::Transform& pivot = *sign.GetTransform().Find("Pivot");
    auto* swing = pivot.GetSceneObject().GetComponent<ZDGameplay::PatternMovement>();
    ASSERT_NE(swing, nullptr);
    float lowest = 0, highest = 0;
    auto angle = [&] {
        float z = pivot.LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    for (int frame = 0; frame < 6 * 60; ++frame) {
        test.Frames(1);
        lowest = std::min(lowest, angle());
        highest = std::max(highest, angle());
    }
    EXPECT_NEAR(lowest, swing->GetStart().z, 0.5f);
    EXPECT_NEAR(highest, swing->GetEnd().z, 0.5f);
    EXPECT_TRUE(swing->IsActive());
    EXPECT_EQ(sign.GetTransform().Find("Post")->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(test.Log().Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace motiontest
