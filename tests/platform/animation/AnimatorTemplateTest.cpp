// Animator controllers and button press handlers written in templates: inline and as data assets
// under Animations/, shared by every copy, played through a button press routed by the canvas
// UI, and the errors a wrong controller is reported with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/scene/ContentError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// A pop-up: a canvas with a close button whose press plays the animator's "Outro"; the outro's
// last event calls the receiver. The animator's default state fades the panel in.
const char* const kPopup = R"({
  "name": "Popup",
  "components": [
    {"type": "Canvas", "sortingOrder": 10},
    {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
    {"type": "EventReceiver"},
    {"type": "Animator", "controller": {
      "defaultState": "Intro",
      "states": [
        {"name": "Intro", "clip": {"length": 0.5, "tracks": [
            {"path": "Panel", "property": "scale", "keys": [[0, [0, 0, 1]], [0.5, [1, 1, 1]]]},
            {"path": "Panel", "property": "color", "keys": [[0, "#FFFFFF00"], [0.5, "#FFFFFF"]]}],
          "events": [{"time": 0.5, "operation": "Mark", "argument": "shown"}]}},
        {"name": "Outro", "speed": 2, "clip": {"length": 1, "tracks": [
            {"path": "Panel", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, -2000, 0]]]}],
          "events": [{"time": 1, "operation": "Hit"}]}}
      ]}}
  ],
  "children": [
    {"name": "Panel", "components": [
        {"type": "RectNode", "sizeDelta": [800, 600]},
        {"type": "Image", "color": "#FFFFFF"}],
     "children": [
        {"name": "Close", "components": [
            {"type": "RectNode", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]},
            {"type": "Image"},
            {"type": "Button", "onClick": [
                {"target": "/Popup", "component": "Animator", "operation": "PlayState", "argument": "Outro"},
                {"target": "/Popup", "component": "EventReceiver", "operation": "Mark", "argument": "closing"}]}]}]}
  ]
})";

// Adds to the animation world what templates need: a UiSystem, so that queued pointer input
// reaches buttons, and a temporary asset folder. The folder is a member, so it exists before SetUp
// runs.
class AnimatorTemplateTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        World().AddSystem<engine::UiSystem>();
    }
    std::string AssetRoot() const override { return m_assets.Root(); }
    // resourcePath is written without its extension, the same way a template refers to it:
    // "Animations/Pulse" becomes Animations/Pulse.json. Tests write their assets before compiling
    // a template that names them.
    void WriteAsset(const std::string& resourcePath, const std::string& json) {
        m_assets.Write(resourcePath + ".json", json);
    }
    // The message of the ContentError the template raises, or "" when it compiles.
    std::string CompileError(const std::string& json) {
        // Only a ContentError becomes text; another exception type escapes and fails the test. The
        // "" of a template that compiles contains none of the expected fragments, so a missing
        // error fails as well.
        try {
            Compile(json);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }

    testsupport::TempFolder m_assets{"animator-assets"};
};

TEST_F(AnimatorTemplateTest, InlineControllerAndButtonHandlersRoundTrip) {
    auto source = Compile(kPopup, "Popup.json");
    engine::SceneObject& popup = World().Instantiate(*source);
    auto* animator = popup.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Intro"));
    EXPECT_TRUE(animator->HasState("Outro"));
    engine::SceneObject& panel = popup.GetTransform().Find("Panel")->GetSceneObject();

    // 0.25 s is 8 frames, half of the Intro clip: the scale is halfway from 0 to 1, and so is the
    // alpha, since "#FFFFFF" without alpha digits means fully opaque.
    RunSeconds(0.25f);
    EXPECT_NEAR(panel.GetTransform().LocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(panel.GetComponent<engine::Image>()->GetColor().a, 0.5f, 1e-5f);
    RunSeconds(0.25f);
    // Frame 16 is 0.5 s, where the clip ends; an event placed exactly on the end still fires. Take
    // also empties the log, so the later checks see only new lines.
    EXPECT_EQ(CallLog::Take(), (Lines{"Popup:Mark shown@16"}));

    // The close button sits in the panel's upper right corner: canvas (300, 200)..(400, 300).
    engine::Vector2 close{270 + 350 * 0.5f, 480 + 250 * 0.5f};
    // The button is 100 wide and hangs from the panel's corner at (400, 300), so its centre is
    // (350, 250) from the canvas centre. Halved and added to (270, 480), that is the pointer
    // position (445, 605).
    World().GetInput().QueuePointerDown(close);
    // Press and release go into separate frames, 17 and 18. The handlers run on the release, as
    // the "closing" line stamped 18 shows.
    World().Tick(STEP);
    World().GetInput().QueuePointerUp(close);
    World().Tick(STEP);  // frame 18: the click plays Outro, which first advances in this frame
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Outro"));
    EXPECT_EQ(CallLog::Take(), (Lines{"Popup:Mark closing@18"}));
    // At speed 2 the clip needs 16 frames. Frame 18 was the first of them, so the end and its
    // event come in frame 33, while this call runs on to frame 34.
    RunSeconds(0.5f);  // Outro runs at speed 2: its 1 s clip ends after half a second
    EXPECT_EQ(CallLog::Take(), (Lines{"Popup:Hit@33"}));
    // One frame past the end of the clip, the panel still holds the last key's value.
    EXPECT_NEAR(panel.GetTransform().LocalPosition().y, -2000, 1e-3f);
}

TEST_F(AnimatorTemplateTest, ControllerAndClipsAsDataAssetsAreSharedByEveryCopy) {
    WriteAsset("Animations/Clips/Grow", R"({"type": "AnimationClip", "loop": true,
        "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]}],
        "events": [{"time": 1, "operation": "Hit"}]})");
    // The controller names its clip by path as well, so loading it loads a second asset. It sets
    // no default state, and the first one, "Grow", plays. "Still" has no clip at all.
    WriteAsset("Animations/Pulse", R"({"type": "AnimatorController", "states": [
        {"name": "Grow", "clip": "Animations/Clips/Grow"},
        {"name": "Still", "clip": null}]})");
    auto source = Compile(R"({"name": "Pulse", "components": [
        {"type": "EventReceiver"}, {"type": "Animator", "controller": "Animations/Pulse", "speed": 0.5}]})");
    engine::SceneObject& first = World().Instantiate(*source);
    engine::SceneObject& second = World().Instantiate(*source);
    auto* a = first.GetComponent<engine::Animator>();
    auto* b = second.GetComponent<engine::Animator>();
    EXPECT_EQ(a->Controller(), b->Controller());
    ASSERT_NE(a->GetCurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(a->GetCurrentClip()->Length(), 1);  // the last key's time
    EXPECT_TRUE(a->GetCurrentClip()->Loop());
    RunSeconds(1);
    // At speed 0.5 one second of world time is half a second of the clip, halfway from scale 1 to
    // 2.
    EXPECT_NEAR(first.GetTransform().LocalScale().x, 1.5f, 1e-5f);
    RunSeconds(3);
    // One pass of the clip takes 2 s, or 64 frames, so the loop ends in frames 64 and 128. Each
    // line comes twice because both copies are named "Pulse" and each fires its own events.
    EXPECT_EQ(CallLog::Take(), (Lines{"Pulse:Hit@64", "Pulse:Hit@64", "Pulse:Hit@128", "Pulse:Hit@128"}));
    // Only the second copy fades. The fade takes 8 frames and the run below 16, so the check sees
    // "Still" alone, with no clip left to drive the scale.
    b->CrossFade("Still", 0.25f);
    RunSeconds(0.5f);
    EXPECT_TRUE(b->GetCurrentAnimatorStateInfo().IsName("Still"));
    EXPECT_EQ(second.GetTransform().LocalScale(), engine::Vector3::One());  // back to its value when bound
}

struct BadController {
    const char* name;
    const char* controller;  // the value of the Animator's "controller" field
    const char* fragment;    // expected in the message
};

TEST_F(AnimatorTemplateTest, WrongControllersNameTheFileObjectFieldAndFault) {
    // The event lies 1.5 s past the end. The file has to exist before the loop compiles the case
    // that refers to it.
    WriteAsset("Animations/Clips/Late", R"({"type": "AnimationClip", "length": 0.5, "events": [{"time": 2, "operation": "Hit"}]})");
    // Faults in the JSON itself are reported with the path to the exact element, such as keys[1]
    // for the time 0.2 that follows 0.5. Events that do not fit the object's operations are
    // reported on the controller, with the state's name.
    const BadController cases[] = {
        {"unknown property", R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         "field 'controller.states[0].clip.tracks[0].property': unknown animated property \"colour\""},
        {"keys out of order", R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "fillAmount", "keys": [[0.5, 1], [0.2, 0]]}]}}]})",
         "field 'controller.states[0].clip.tracks[0].keys[1]': keys must be in time order"},
        {"value of the wrong size", R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, [1, 2]]]}]}}]})",
         "expected a list of 3 numbers"},
        {"event nobody receives", R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": "Explode"}]}}]})",
         "field 'controller': state 'A': event 'Explode': no component of this object has that operation"},
        {"event without the argument its operation needs", R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": "Mark"}]}}]})",
         "event 'Mark': the operation needs an argument"},
        {"event after the clip's end", R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 1.5, "operation": "Hit"}]}}]})",
         "lies after the clip's end"},
        {"clip asset with a late event", R"({"states": [{"name": "A", "clip": "Animations/Clips/Late"}]})",
         "field 'controller.states[0].clip': event 'Hit'"},
        {"missing clip asset", R"({"states": [{"name": "A", "clip": "Animations/Clips/Nope"}]})",
         "cannot load the animation clip"},
        {"unknown default state", R"({"defaultState": "Z", "states": [{"name": "A"}]})",
         "the default state 'Z' is not one of the states"},
        {"two states of one name", R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states are named 'A'"},
        {"negative state speed", R"({"states": [{"name": "A", "speed": -1}]})", "state 'A' has a negative speed"},
        {"unknown state key", R"({"states": [{"name": "A", "clips": null}]})", "field 'controller.states[0].clips': unknown field"},
        {"unknown event key", R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "op": "Hit"}]}}]})", "unknown event key 'op'"},
        {"neither object nor path", "42", "expected a controller object or the resource path"},
    };
    for (const BadController& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's text is pasted in as the raw value, so the number 42 also makes valid JSON
        // and fails only as a controller. The EventReceiver is there so that "Hit" and "Mark"
        // exist and only the intended fault is left.
        std::string json = std::string(R"({"name": "Root", "components": [{"type": "EventReceiver"},
            {"type": "Animator", "controller": )") + c.controller + "}]}";
        std::string message = CompileError(json);
        // This prefix is the same for all cases; the fragment below tells them apart.
        EXPECT_NE(message.find("test.json: object 'Root': component 'Animator'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
}

TEST_F(AnimatorTemplateTest, ButtonActionsAreCheckedWhenTheTemplateCompiles) {
    // Nothing is instantiated or clicked: compiling alone has to find that the object named by "."
    // has no "Launch" operation, and the message has to give the action's index in the list.
    std::string message = CompileError(R"({"name": "Root", "components": [{"type": "EventReceiver"},
        {"type": "Button", "onClick": [{"target": ".", "operation": "Launch"}]}]})");
    EXPECT_NE(message.find("component 'Button': field 'onClick[0]'"), std::string::npos) << message;
    EXPECT_NE(message.find("'Launch'"), std::string::npos) << message;
}

}  // namespace
}  // namespace enginetest
