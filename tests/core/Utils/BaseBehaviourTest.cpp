/*
 * Checks that destroying an object hands the pending image request keys of its behaviour to the
 * static canceller callback, in the order they were added, while the behaviour on another object
 * keeps its request.
 */
#include "core/Utils/BaseBehaviour.h"

#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace coretest {
namespace {

TEST(BaseBehaviourTest, DestructionCancelsThePendingImageRequests) {
    std::vector<std::string> cancelled;  // before the World, whose shutdown still cancels
    testsupport::TestWorld test({.engineTypes = false});
    engine::World& world = test.World();
    ZDCore::Utils::BaseBehaviour::SetImageRequestCanceller([&](const std::string& key) { cancelled.push_back(key); });
    auto* behaviour = world.CreateObject("Avatar").AddComponent<ZDCore::Utils::BaseBehaviour>();
    behaviour->AddImageRequest("avatar-1");
    behaviour->AddImageRequest("avatar-2");
    world.CreateObject("Other").AddComponent<ZDCore::Utils::BaseBehaviour>()->AddImageRequest("other");
    world.Destroy(behaviour->GetSceneObject());
    world.RunFrames(1);
    // Compared while the World is alive, so "other" must not be in the list yet.
    EXPECT_EQ(cancelled, (std::vector<std::string>{"avatar-1", "avatar-2"}));
}

}  // namespace
}  // namespace coretest
