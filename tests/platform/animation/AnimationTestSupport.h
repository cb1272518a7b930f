#pragma once

// A World with the AnimationSystem, a component whose operations log animation events with the
// frame they ran in, and builders for clips and controllers made in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneTestSupport.h"

namespace enginetest {

// Operations for animation events: "Hit" logs "object:Hit@frame", "Mark" logs
// "object:Mark word@frame"; a hook set with OnHit runs inside Hit.
class EventReceiver : public engine::Component {
public:
    std::function<void()> onHit;

    static void Describe(engine::ComponentType<EventReceiver>& t) {
        t.Operation("Hit", &EventReceiver::Hit).Operation("Mark", &EventReceiver::Mark);
    }
    void Hit() {
        CallLog::Add(Name() + ":Hit@" + std::to_string(GetWorld().GetTime().FrameCount()));
        if (onHit) onHit();
    }
    void Mark(const std::string& word) {
        CallLog::Add(Name() + ":Mark " + word + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

inline engine::AnimationTrack Track(engine::AnimatedProperty property, std::vector<engine::AnimationKey> keys,
                                    std::string path = "") {
    return engine::AnimationTrack{std::move(path), property, std::move(keys)};
}

inline engine::AnimationEvent Event(float time, std::string operation, engine::OperationArgument argument = {}) {
    return engine::AnimationEvent{time, std::move(operation), std::move(argument)};
}

inline std::shared_ptr<engine::AnimationClip> Clip(float length, bool loop, std::vector<engine::AnimationTrack> tracks = {},
                                                   std::vector<engine::AnimationEvent> events = {}) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->SetLength(length);
    clip->SetLoop(loop);
    for (auto& t : tracks) clip->AddTrack(std::move(t));
    for (auto& e : events) clip->AddEvent(std::move(e));
    return clip;
}

struct StateSpec {
    std::string name;
    std::shared_ptr<engine::AnimationClip> clip;
    float speed = 1;
};

inline std::shared_ptr<engine::AnimatorController> Controller(std::vector<StateSpec> states, std::string defaultState = "") {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (auto& s : states) controller->AddState({s.name, s.clip, s.speed});
    controller->SetDefaultState(std::move(defaultState));
    return controller;
}

class AnimationTest : public WorldTest {
protected:
    void RegisterTypes(engine::TypeRegistry& registry) override {
        registry.Register<EventReceiver>("EventReceiver");
    }
    void SetUp() override {
        WorldTest::SetUp();
        World().AddSystem<engine::AnimationSystem>();
    }

    // An object "Anim" with an EventReceiver and an Animator playing the controller.
    engine::Animator& MakeAnimator(std::shared_ptr<engine::AnimatorController> controller,
                                   const std::string& name = "Anim") {
        engine::SceneObject& o = World().CreateObject(name);
        o.AddComponent<EventReceiver>();
        engine::Animator& animator = *o.AddComponent<engine::Animator>();
        animator.SetController(std::move(controller));
        return animator;
    }
    // Frames of 1/32 s, exact in binary, so that event times land on frame boundaries: a time
    // t is reached in frame t x 32.
    static constexpr float STEP = 1.0f / 32.0f;
    void RunSeconds(float seconds) { World().RunFrames(static_cast<int>(seconds * 32 + 0.5f), STEP); }
};

}  // namespace enginetest
