// One contract for every way the engine calls a handler: an exception that escapes it is logged
// as an error with the object's path, counted, and, when rethrow is on, leaves the frame. One row
// per path: frame stage, frame routine, physics trigger and contact, scene pointer, UI pointer,
// animation event.
#include "platform/scene/HandlerDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

// Throws from the one handler named in m_handler ("OnUpdate", "routine", "OnTriggerEnter",
// "OnContactEnter", "OnPointerDown"), and from its operation Fail (animation events).
class Failing : public engine::Component {
public:
    // AddFailing and Canvas set this only once the component has been added, which is soon enough
    // because the handlers that read it run in later frames.
    std::string m_handler;

    // The animation event finds Fail by this string, so it has to match the name given in
    // FailAtTenthOfASecond.
    static void Describe(engine::ComponentType<Failing>& t) { t.Operation("Fail", &Failing::Fail); }
    void Fail() { throw std::runtime_error("boom in Fail"); }

    void OnFirstFrame() override {
        // Starting the routine here, not throwing, is what sends the failure down the routine
        // path: OnFirstFrame itself returns normally.
        if (m_handler == "routine") StartRoutine(FailNextFrame());
    }
    void OnUpdate() override { Maybe("OnUpdate"); }
    void OnTriggerEnter(engine::Collider&) override { Maybe("OnTriggerEnter"); }
    void OnContactEnter(const engine::Collision&) override { Maybe("OnContactEnter"); }
    void OnPointerDown(const engine::PointerEvent&) override { Maybe("OnPointerDown"); }

private:
    // Each callback passes its own name, so one m_handler value picks one throwing callback and
    // the others return quietly. The name also goes into the exception text, which the CASES rows
    // repeat after "failed: ".
    void Maybe(const std::string& handler) {
        if (handler == m_handler) throw std::runtime_error("boom in " + handler);
    }
    engine::Routine FailNextFrame() {
        // A routine runs up to its first wait inside StartRoutine. Without this wait the throw
        // would happen during OnFirstFrame and not when the scheduler resumes the routine.
        co_await engine::NextFrame{};
        throw std::runtime_error("boom in routine");
    }
};

// Under a parent, so that the logged path has two names.
Failing& AddFailing(engine::World& world, const std::string& handler, const engine::Vector3& position = {}) {
    engine::SceneObject& parent = world.CreateObject("Stage");
    engine::SceneObject& object = world.CreateObject("Culprit", &parent.GetTransform());
    object.GetTransform().SetPosition(position);
    Failing& failing = *object.AddComponent<Failing>();
    failing.m_handler = handler;
    // The component is returned so that a row can add colliders, a body or an Animator to the same
    // object through GetSceneObject.
    return failing;
}

void Frames(engine::World& world, int count) { world.RunFrames(count, testsupport::FRAME); }

// One row of the contract. Build and run are separate so that the tests can wrap just the run in
// their throw checks; an exception while building the scene is then not taken for the handler's.
struct DispatchCase {
    const char* name;
    // Builds the scene whose next frames make the handler fail; returns the culprit's path.
    std::function<std::string(engine::World&)> build;
    // The frames (and input) that reach the handler.
    std::function<void(engine::World&)> run;
    const char* message;  // the logged error starts with this
};
using testsupport::PrintTo;  // rows print their name in listings

// The eye stands ten units from the origin along z, and the row that uses this leaves its culprit
// at the origin, so a press in the middle of the screen lands on the culprit's box.
void ScenePointer(engine::World& world) {
    world.AddSystem<engine::PhysicsWorld>(world);
    world.AddSystem<engine::ScenePointerSystem>();
    engine::SceneObject& eye = world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>();
}

// Builds its culprit without AddFailing, since the panel has to be a child of the canvas; hence
// the different path. The signature matches DispatchCase::build, so the UiPointer row names this
// function directly.
std::string Canvas(engine::World& world) {
    world.AddSystem<engine::UiSystem>();
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
    engine::RectNode& node = *panel.AddComponent<engine::RectNode>();
    // Anchors from 0 to 1 on both axes stretch the panel over its parent, so the press in the
    // middle falls inside it.
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 1});
    panel.AddComponent<engine::Image>();
    panel.AddComponent<Failing>()->m_handler = "OnPointerDown";
    return "Canvas/Panel";
}

void PressTheMiddle(engine::World& world) {
    // The press is only queued here and is handled by the frame that follows. The point 270, 480
    // is the middle of a 540 by 960 screen, so it depends on the size of the test world's screen.
    world.GetInput().QueuePointerDown({270, 480});
    Frames(world, 1);
}

// A one-second clip whose event at 0.1 s calls Fail. Idle is the default state, so the clip plays
// without a transition. The names "Fail" and "Idle" both appear in the message the AnimationEvent
// row expects.
std::shared_ptr<engine::AnimatorController> FailAtTenthOfASecond() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->SetLength(1);
    clip->AddEvent(engine::AnimationEvent{0.1f, "Fail", {}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState({"Idle", clip, 1});
    controller->SetDefaultState("Idle");
    return controller;
}

// Row names become test names. Each build adds the systems its path needs, and "Failing" in the
// messages is the name under which Options registers the component.
const DispatchCase CASES[] = {
    {"FrameStage",
     [](engine::World& w) {
         // OnUpdate throws whenever it is called, so this row runs a single frame; a second one
         // could log a second error where the tests expect exactly one.
         AddFailing(w, "OnUpdate");
         return "Stage/Culprit";
     },
     [](engine::World& w) { Frames(w, 1); }, "OnUpdate of Failing failed: boom in OnUpdate"},
    {"Routine",
     [](engine::World& w) {
         // The routine starts in OnFirstFrame and throws after one NextFrame, so three frames
         // leave room to spare. The throw ends the routine, and the extra frames add no further
         // error.
         AddFailing(w, "routine");
         return "Stage/Culprit";
     },
     [](engine::World& w) { Frames(w, 3); }, "frame routine of Failing failed: boom in routine"},
    {"PhysicsTrigger",
     [](engine::World& w) {
         w.AddSystem<engine::PhysicsWorld>(w);
         Failing& failing = AddFailing(w, "OnTriggerEnter");
         auto* sphere = failing.GetSceneObject().AddComponent<engine::SphereCollider>();
         // The trigger flag makes the overlap arrive as OnTriggerEnter and not as OnContactEnter.
         sphere->SetTrigger(true);
         // The visitor is never moved away from where it is created, the same place as the
         // culprit, so the two spheres overlap from the start.
         engine::SceneObject& visitor = w.CreateObject("Visitor");
         auto* body = visitor.AddComponent<engine::Rigidbody>();
         // A kinematic body is not pulled by gravity, so the visitor stays inside the trigger.
         body->SetKinematic(true);
         visitor.AddComponent<engine::SphereCollider>();
         return "Stage/Culprit";
     },
     [](engine::World& w) { Frames(w, 2); }, "OnTriggerEnter of Failing failed: boom in OnTriggerEnter"},
    {"PhysicsContact",
     [](engine::World& w) {
         w.AddSystem<engine::PhysicsWorld>(w);
         // The floor's top is at -0.5 + 1/2 = 0 and the culprit's centre starts at 0.7. At 2 units
         // per second even the centre would need only 0.35 s to get there, so the box lands well
         // within the 60 frames.
         Failing& failing = AddFailing(w, "OnContactEnter", {0, 0.7f, 0});
         auto* body = failing.GetSceneObject().AddComponent<engine::Rigidbody>();
         body->SetVelocity({0, -2, 0});
         failing.GetSceneObject().AddComponent<engine::BoxCollider>();
         engine::SceneObject& floor = w.CreateObject("Floor");
         floor.GetTransform().SetPosition({0, -0.5f, 0});
         // With no Rigidbody the floor stays put while the box comes down on it.
         floor.AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
         return "Stage/Culprit";
     },
     [](engine::World& w) { Frames(w, 60); }, "OnContactEnter of Failing failed: boom in OnContactEnter"},
    {"ScenePointer",
     [](engine::World& w) {
         ScenePointer(w);
         AddFailing(w, "OnPointerDown").GetSceneObject().AddComponent<engine::BoxCollider>();
         return "Stage/Culprit";
     },
     PressTheMiddle, "OnPointerDown of Failing failed: boom in OnPointerDown"},
    {"UiPointer", Canvas, PressTheMiddle, "OnPointerDown of Failing failed: boom in OnPointerDown"},
    {"AnimationEvent",
     [](engine::World& w) {
         w.AddSystem<engine::AnimationSystem>();
         Failing& failing = AddFailing(w, "");
         // Fail throws whatever m_handler holds, so the event alone causes this row's error.
         failing.GetSceneObject().AddComponent<engine::Animator>()->SetController(FailAtTenthOfASecond());
         return "Stage/Culprit";
     },
     [](engine::World& w) { Frames(w, 12); }, "animation event 'Fail' of state 'Idle' failed: boom in Fail"},
};

class HandlerDispatcherTest : public ::testing::TestWithParam<DispatchCase> {
protected:
    static testsupport::TestWorldOptions Options(bool rethrow) {
        return {.types = [](engine::TypeRegistry& registry) { registry.Register<Failing>("Failing"); },
                .rethrowHandlerErrors = rethrow};
    }
    // The error lines that start with the case's message.
    static std::vector<engine::LogLine> Reported(const testsupport::TestWorld& t, const char* message) {
        std::vector<engine::LogLine> out;
        // The search with rfind starts at position 0, so it matches a prefix only. Other errors
        // are left out here but still show in the failure text and in HandlerErrorCount.
        for (const engine::LogLine& line : t.Log().Lines())
            if (line.level == engine::LogLevel::Error && line.message.rfind(message, 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_P(HandlerDispatcherTest, TheErrorIsLoggedWithTheObjectsPathCountedAndTheFrameGoesOn) {
    testsupport::TestWorld t(Options(false));
    std::string path = GetParam().build(t.World());
    ASSERT_NO_THROW(GetParam().run(t.World()));
    std::vector<engine::LogLine> reported = Reported(t, GetParam().message);
    // An assertion and not an expectation, because the next check reads reported[0].
    ASSERT_EQ(reported.size(), 1u) << "logged: " << ::testing::PrintToString(t.Log().Messages(engine::LogLevel::Error));
    EXPECT_EQ(reported[0].context, path);
    EXPECT_EQ(t.World().HandlerErrorCount(), 1);
    // Comes after the count is checked, since a handler such as OnUpdate fails again in these
    // frames.
    EXPECT_NO_THROW(Frames(t.World(), 2));  // later frames go on
}

TEST_P(HandlerDispatcherTest, WithRethrowTheErrorLeavesTheFrameAfterBeingLoggedAndCounted) {
    testsupport::TestWorld t(Options(true));
    std::string path = GetParam().build(t.World());
    // The exception cuts the run short at the failing frame, so the frames left in the row are not
    // played and the count below stays at one. Finding the log line afterwards shows that it was
    // written before the error left the frame.
    EXPECT_THROW(GetParam().run(t.World()), std::runtime_error);
    std::vector<engine::LogLine> reported = Reported(t, GetParam().message);
    ASSERT_EQ(reported.size(), 1u) << "logged: " << ::testing::PrintToString(t.Log().Messages(engine::LogLevel::Error));
    EXPECT_EQ(reported[0].context, path);
    EXPECT_EQ(t.World().HandlerErrorCount(), 1);
}

// The row name is used as the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Paths, HandlerDispatcherTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<DispatchCase>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace enginetest
