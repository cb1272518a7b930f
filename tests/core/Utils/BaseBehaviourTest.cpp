#include "core/Utils/BaseBehaviour.h"

#include <gtest/gtest.h>

#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace coretest {
namespace {

TEST(BaseBehaviourTest, DestructionCancelsThePendingImageRequests) {
    engine::TypeRegistry registry;
    engine::World world(registry);
    std::vector<std::string> cancelled;
    ZDCore::Utils::BaseBehaviour::SetImageRequestCanceller([&](const std::string& key) { cancelled.push_back(key); });
    auto* behaviour = world.CreateObject("Avatar").AddComponent<ZDCore::Utils::BaseBehaviour>();
    behaviour->AddImageRequest("avatar-1");
    behaviour->AddImageRequest("avatar-2");
    world.CreateObject("Other").AddComponent<ZDCore::Utils::BaseBehaviour>()->AddImageRequest("other");
    world.Destroy(behaviour->GetSceneObject());
    world.RunFrames(1);
    EXPECT_EQ(cancelled, (std::vector<std::string>{"avatar-1", "avatar-2"}));
    ZDCore::Utils::BaseBehaviour::SetImageRequestCanceller({});
}

}  // namespace
}  // namespace coretest
