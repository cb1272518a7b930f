/*
 * Checks the layer that plays named states on an Animator, follows which one is active and calls
 * back when it has played through. A request goes from PlayAnimation to the Animator, the state
 * becomes active once a later frame reports it, and subsequent frames detect its end. States can
 * also be entered on the Animator directly, and are followed if they are in the UI animator's own
 * list. The position tests cover the two ways a state can combine its animated position with the
 * place where the object stood.
 */
#include "core/UI/UIAnimator.h"

#include <gtest/gtest.h>

#include "core/UI/CoreTestWorld.h"

namespace {

using ZDCore::UI::UIAnimator;

// Idle loops; Slide moves the object up by 100 over 1 s; Flash has a zero-length clip; Ping ends
// with an AnimationFinished event; Hidden is a state of the animator the UI animator does not list.
const char* ANIMATED = R"({"name": "Widget", "position": [10, 0, 0], "components": [
  {"type": "Animator", "controller": {"defaultState": "Idle", "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Slide", "clip": {"length": 1, "tracks": [
       {"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 100, 0]]]}]}},
    {"name": "Blend", "clip": {"length": 1, "tracks": [
       {"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 100, 0]]]}]}},
    {"name": "Flash", "clip": {"length": 0}},
    {"name": "Ping", "clip": {"length": 0.5, "events": [{"time": 0.5, "operation": "AnimationFinished"}]}},
    {"name": "Hidden", "clip": {"length": 1}}]}},
  {"type": "UIAnimator", "m_animStates": [
    {"animationName": "Idle"},
    {"animationName": "Slide", "isPositionRelative": true},
    {"animationName": "Blend", "overrideFirstPosition": true},
    {"animationName": "Flash"},
    {"animationName": "Ping"}]}]})";

class UIAnimatorTest : public ::testing::Test {
protected:
    // Runs one frame after instantiating, so that the tests start with the default state, Idle,
    // already playing.
    UIAnimatorTest() {
        auto tpl = World().Templates().CompileText(ANIMATED, "animator test", false);
        m_object = &World().Instantiate(*tpl);
        m_ui = m_object->GetComponent<UIAnimator>();
        m_test.Run(1);
    }
    engine::World& World() { return m_test.World(); }
    engine::Animator& Animator() { return *m_ui->GetAnimator(); }

    coretest::CoreTestWorld m_test;
    engine::SceneObject* m_object = nullptr;
    UIAnimator* m_ui = nullptr;
};

TEST_F(UIAnimatorTest, TakesTheAnimatorOfItsObjectAndTracksItsDefaultState) {
    EXPECT_EQ(m_ui->GetAnimator(), m_object->GetComponent<engine::Animator>());
    m_test.Run(1);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Idle");
    EXPECT_TRUE(m_ui->HasAnimationStateWithName("Slide"));
    // Hidden exists in the controller, yet the answer is false: the lookup goes by m_animStates.
    EXPECT_FALSE(m_ui->HasAnimationStateWithName("Hidden"));
}

// Slide lasts 1 s, or 60 frames. It is halfway at 30, over by 65, and the further 30 frames show
// that the callback is not repeated while the state rests at its end.
TEST_F(UIAnimatorTest, TheCallbackRunsOnceWhenTheStateHasPlayedThrough) {
    int finished = 0;
    m_ui->PlayAnimation("Slide", [&] { ++finished; });
    m_test.Run(30);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Slide");
    m_test.Run(35);
    EXPECT_EQ(finished, 1);
    m_test.Run(30);
    EXPECT_EQ(finished, 1);
}

// The end is looked for on a state that is already active, so even a clip of no length needs two
// frames: one to become active and one to be found finished.
TEST_F(UIAnimatorTest, AZeroLengthStateFinishesInTheNextFramesCheck) {
    int finished = 0;
    m_ui->PlayAnimation("Flash", [&] { ++finished; });
    m_test.Run(1);  // the animator reports the state: it becomes active
    EXPECT_EQ(finished, 0);
    m_test.Run(1);
    EXPECT_EQ(finished, 1);
}

// The event sits at the very end of the 0.5 s clip, frame 30, so the event and the natural end
// coincide. The extra 30 frames make sure the two together give one callback, not two.
TEST_F(UIAnimatorTest, AnAnimationEventCanFinishTheState) {
    int finished = 0;
    m_ui->PlayAnimation("Ping", [&] { ++finished; });
    m_test.Run(32);  // the event at 0.5 s
    EXPECT_EQ(finished, 1);
    m_test.Run(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, RequestsThatCannotPlayDoNothingAndNeverCallBack) {
    int finished = 0;
    m_ui->PlayAnimation("Hidden", [&] { ++finished; });  // not a listed state
    m_ui->PlayAnimation("Nope", [&] { ++finished; });
    m_test.Run(5);
    EXPECT_EQ(Animator().GetCurrentAnimatorStateInfo().nameHash, engine::Animator::StringToHash("Idle"));

    m_ui->StopAnimator();  // a disabled animator
    m_ui->PlayAnimation("Slide", [&] { ++finished; });
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo().IsName("Idle"));
    Animator().SetEnabled(true);

    // Lets the re-enabled animator settle in Idle before asking for Idle again.
    m_test.Run(5);
    m_ui->PlayAnimation("Idle", [&] { ++finished; }, 0, true);  // already playing
    m_object->SetActive(false);
    m_ui->PlayAnimation("Slide", [&] { ++finished; });  // an inactive object
    m_object->SetActive(true);
    // 80 frames are 1.33 s, longer than the longest clip, so a request that had been accepted or
    // merely delayed would have called back by now.
    m_test.Run(80);
    EXPECT_EQ(finished, 0);
}

// Play is called on the Animator itself, past the UI animator, which must pick up the change from
// what the animator reports.
TEST_F(UIAnimatorTest, StatesTheAnimatorEntersByItselfAreTracked) {
    Animator().Play("Flash", 0, 0);
    m_test.Run(1);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Flash");
    Animator().Play("Hidden", 0, 0);  // unknown to the UI animator: the active state stays
    m_test.Run(1);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Flash");
}

// The clip's offsets are added to the start at (10, 5): y is 5 + 50 halfway and 5 + 100 at the
// end. Starting at 5 matters, as an absolute animation would end at 100. One frame moves the
// object by about 1.7, so the tolerance of 1.0 halfway is less than a frame.
TEST_F(UIAnimatorTest, ARelativeStateMovesTheObjectByTheAnimatedOffsetFromItsStart) {
    m_object->GetTransform().SetLocalPosition({10, 5, 0});
    m_ui->PlayAnimation("Slide");
    m_test.Run(30);
    engine::Vector3 p = m_object->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 5 + 50, 1.0);
    m_test.Run(40);
    EXPECT_NEAR(m_object->GetTransform().LocalPosition().y, 105, 1e-3);
}

// The object starts at x = 40 while the clip holds x at 0. It must end at (0, 100), the clip's own
// last key; a relative state would have ended at (40, 100).
TEST_F(UIAnimatorTest, AnOverridingStateBlendsFromTheStartIntoTheAnimation) {
    m_object->GetTransform().SetLocalPosition({40, 0, 0});
    m_ui->PlayAnimation("Blend");
    m_test.Run(1);
    EXPECT_NEAR(m_object->GetTransform().LocalPosition().x, 40, 1.0);  // begins where it stood
    m_test.Run(70);
    engine::Vector3 p = m_object->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 0, 1e-3);  // ends on the animation
    EXPECT_NEAR(p.y, 100, 1e-3);
}

TEST_F(UIAnimatorTest, ReEnablingResumesTheActiveStateWhereItWas) {
    m_ui->PlayAnimation("Slide");
    m_test.Run(30);
    float before = Animator().GetCurrentAnimatorStateInfo().normalizedTime;
    m_object->SetActive(false);
    EXPECT_FALSE(Animator().Enabled());
    m_object->SetActive(true);
    EXPECT_TRUE(Animator().Enabled());
    engine::AnimatorStateInfo info = Animator().GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Slide"));
    // No frame has run since the object was switched back on, so the state was resumed at about
    // 0.5 and not restarted. The tolerance is slightly more than one frame, 1/60 of the clip.
    EXPECT_NEAR(info.normalizedTime, before, 0.02);
}

TEST_F(UIAnimatorTest, SpeedAndStopReachTheAnimator) {
    m_ui->SetAnimatorSpeed(2.0f);
    EXPECT_FLOAT_EQ(Animator().Speed(), 2.0f);
    m_ui->StopAnimator();
    EXPECT_FALSE(Animator().Enabled());
}

}  // namespace
