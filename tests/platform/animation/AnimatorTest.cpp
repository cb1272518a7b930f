// The animator: events once at their time (also at 0, at the end, and every loop), normalised
// time past 1, zero-length clips, advancing by hand, cross-fades, speeds, update modes, the
// default state on enable, the pose of graphics and child objects, and misuse.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/ui/Image.h"

namespace enginetest {
namespace {

using engine::AnimatedProperty;
using engine::Animator;
using Lines = std::vector<std::string>;

// Fills the first three of a key's four floats and leaves the fourth at 0, which is enough for the
// position, scale and rotation tracks below. Colour keys need the fourth float for alpha, so they
// are written out in full.
engine::AnimatedValue Xyz(float x, float y, float z) { return {x, y, z, 0}; }

// The hash is computed in unsigned 32-bit arithmetic and then read as a signed int, so results of
// 2^31 and above come out negative: "a" hashes to 3826002220, and 3826002220 - 4294967296 =
// -468965076.
TEST(AnimatorHashTest, StringToHashIsFnv1a32AsASignedInt) {
    const std::pair<const char*, int> cases[] = {
        {"", -2128831035}, {"a", -468965076}, {"TransitionWin", 70254708}, {"Intro", -738655663}};
    for (auto [name, hash] : cases) EXPECT_EQ(Animator::StringToHash(name), hash) << name;
    // Case counts, so two state names that differ only in case get different hashes.
    EXPECT_NE(Animator::StringToHash("Outro"), Animator::StringToHash("outro"));
}

class AnimatorTest : public AnimationTest {};

// The number after @ is the frame of the call. The expected frames follow from 32 steps per
// second: the event at 0 belongs to the first step, 0.5 s is reached by step 16 and 1 s by step
// 32. An event lying exactly on the end of a step fires in that step, not in the next one.
TEST_F(AnimatorTest, EventsFireOnceWhenTheirTimeIsCrossedIncludingStartAndEnd) {
    Animator& animator = MakeAnimator(Controller(
        {{"Wipe", Clip(1, false, {}, {Event(0, "Mark", std::string("start")), Event(0.5f, "Hit"), Event(1, "Mark", std::string("end"))})}}));
    // Runs a second longer than the clip, so an end event that fired again while the finished clip
    // keeps counting would show up in the log.
    RunSeconds(2);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Mark start@1", "Anim:Hit@16", "Anim:Mark end@32"}));
    engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Wipe"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.0f);  // a finished clip keeps counting past 1
    EXPECT_FLOAT_EQ(info.length, 1.0f);
}

// One cycle of 0.5 s is 16 steps. Step 16 ends exactly on the wrap, and the start event of the
// next cycle fires in that same step, hence "Mark 0" at 16, 32 and 48 rather than one frame later.
TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryCycle) {
    Animator& animator = MakeAnimator(Controller(
        {{"Spin", Clip(0.5f, true, {}, {Event(0, "Mark", std::string("0")), Event(0.25f, "Hit")})}}));
    RunSeconds(1.5f);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Mark 0@1", "Anim:Hit@8", "Anim:Mark 0@16", "Anim:Hit@24", "Anim:Mark 0@32",
                                      "Anim:Hit@40", "Anim:Mark 0@48"}));
    // Normalised time is not wrapped for a looping clip: 1.5 s / 0.5 s = 3, so the whole part
    // counts the finished cycles.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 3.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().loop);
}

TEST_F(AnimatorTest, LongFramesStillFireEveryCrossedEventInOrder) {
    MakeAnimator(Controller({{"Burst", Clip(1, true, {}, {Event(0.1f, "Mark", std::string("a")), Event(0.2f, "Mark", std::string("b"))})}}));
    // Passes 0.1 and 0.2 in a single step, so both events must come out of one advance, sorted by
    // their time.
    World().Tick(0.25f);  // first advance: 0 .. 0.25
    World().Tick(0.25f);  // 0.25 .. 0.5: nothing
    World().Tick(0.25f);
    World().Tick(0.3f);   // 0.75 .. 1.05: crosses the loop and 1.1 is not reached
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Mark a@1", "Anim:Mark b@1"}));
    World().Tick(0.2f);   // 1.05 .. 1.25: the second cycle's events
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Mark a@5", "Anim:Mark b@5"}));
}

// Time and pose part ways at the end of a clip. After 0.25 s, x is a quarter of the way from 0 to
// 10, which is 2.5. After 1.5 s the pose stays at the last key, x = 10, while normalised time goes
// on to 1.5.
TEST_F(AnimatorTest, FinishedClipHoldsItsLastPose) {
    Animator& animator = MakeAnimator(Controller(
        {{"Slide", Clip(1, false, {Track(AnimatedProperty::Position, {{0, Xyz(0, 0, 0)}, {1, Xyz(10, 0, 0)}})})}}));
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, 2.5f);
    RunSeconds(1.25f);
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, 10);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.5f);
}

// Normalised time is time divided by length, which has no meaning for a length of 0, so such a
// state reports 1, as does a state with no clip at all.
TEST_F(AnimatorTest, ZeroLengthClipIsFinishedAtOnceAndFiresItsEventOnce) {
    Animator& animator = MakeAnimator(Controller(
        {{"Idle", nullptr},
         {"Snap", Clip(0, false, {Track(AnimatedProperty::Scale, {{0, Xyz(2, 2, 2)}})}, {Event(0, "Hit")})}}));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1);  // a state without a clip
    EXPECT_EQ(animator.GetCurrentClip(), nullptr);
    animator.Play("Snap", 0, 0);
    engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Snap"));
    // Read before any step has run: although the state was asked to start at 0, it already counts
    // as finished.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
    EXPECT_FLOAT_EQ(info.length, 0);
    ASSERT_NE(animator.GetCurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(animator.GetCurrentClip()->Length(), 0);
    // Eight steps, yet the event is logged for the first one alone. The single scale key is
    // applied too, so being finished at once does not skip the pose.
    RunSeconds(0.25f);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Hit@1"}));
    EXPECT_EQ(animator.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

TEST_F(AnimatorTest, UpdateAdvancesByTheGivenTimeEvenWhenDisabled) {
    Animator& animator = MakeAnimator(Controller(
        {{"Pop", Clip(0.5f, false, {Track(AnimatedProperty::Position, {{0, Xyz(0, 0, 0)}, {0.5f, Xyz(100, 0, 0)}})},
                      {Event(0, "Hit")})}}));
    animator.SetEnabled(false);
    World().RunFrames(3);  // the system leaves a disabled animator alone
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    // 0.02 s of a 0.5 s clip is 0.04 in normalised time, and 0.04 of the way from 0 to 100 puts x
    // at 4. The event at 0 has been waiting for this first advance. It is logged at frame 3
    // because a manual update does not count as a frame of the world.
    animator.Update(0.02f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.04f, 1e-6f);
    EXPECT_NEAR(animator.GetTransform().LocalPosition().x, 4, 1e-4f);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Hit@3"}));
    // A step of zero is accepted and crosses nothing, so the event at 0 is not repeated.
    animator.Update(0);
    EXPECT_TRUE(CallLog::Take().empty());
}

// The fade length is a fraction of the current state's length, not seconds: 0.5 of Rest's 1 s
// gives 0.5 s. Until it is over, Rest remains the current state and Away is the next one. Halfway
// through, at 0.25 s, the weights are equal and x is midway between 0 and 10.
TEST_F(AnimatorTest, CrossFadeBlendsAndThenReachesTheTargetState) {
    Animator& animator = MakeAnimator(Controller(
        {{"Rest", Clip(1, true, {Track(AnimatedProperty::Position, {{0, Xyz(0, 0, 0)}})})},
         {"Away", Clip(1, false, {Track(AnimatedProperty::Position, {{0, Xyz(10, 0, 0)}})}, {Event(0, "Hit")})}}));
    RunSeconds(0.25f);
    animator.CrossFade("Away", 0.5f);  // half of Rest's second
    EXPECT_TRUE(animator.IsInTransition());
    RunSeconds(0.25f);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Rest"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo().IsName("Away"));
    EXPECT_NEAR(animator.GetTransform().LocalPosition().x, 5, 1e-4f);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Hit@9"}));  // the target's events run during the fade
    RunSeconds(0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Away"));
    // Away's clock started with the fade, not at its end, so by now it has run 0.25 + 0.25 = 0.5 s
    // of its 1 s.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    // Outside a transition there is no next state, which shows as a name hash of 0.
    EXPECT_EQ(animator.GetNextAnimatorStateInfo().nameHash, 0);
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, 10);
}

TEST_F(AnimatorTest, CrossFadeWithoutDurationPlaysAtOnce) {
    Animator& animator = MakeAnimator(Controller({{"Rest", Clip(0, false)}, {"Away", Clip(1, false)}}));
    // The last argument is the normalised time at which the target starts. It must still be
    // honoured when the fade collapses into a plain switch.
    animator.CrossFade("Away", 0.5f, 0, 0.25f);  // Rest lasts 0 s: nothing to fade over
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Away"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, PlayContinuesTheCurrentStateUnlessATimeIsGiven) {
    Animator& animator = MakeAnimator(Controller({{"Wipe", Clip(1, false, {}, {Event(0, "Hit")})}}));
    RunSeconds(0.5f);
    // Without a time, playing the state that is already current is no restart: its clock stays at
    // 0.5.
    animator.Play("Wipe");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    animator.Play("Wipe", -1, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    // Jumping to 0 makes the start event due again. The 0.5 s before took 16 frames, so the second
    // call lands in frame 17. The jump to 0.25 just before left no call of its own, as no step ran
    // in between.
    animator.Play("Wipe", 0, 0);
    RunSeconds(0.25f);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Hit@1", "Anim:Hit@17"}));
}

// The animator's speed and the state's speed multiply: 0.25 s x 4 x 0.5 = 0.5 of a 1 s clip. The
// state info reports the state's own 0.5, not the product.
TEST_F(AnimatorTest, SpeedsScaleTimeAndUpdateModesPickTheClock) {
    Animator& normal = MakeAnimator(Controller({{"Run", Clip(1, false), 0.5f}}), "Normal");
    normal.SetSpeed(4);  // x the state's 0.5
    Animator& unscaled = MakeAnimator(Controller({{"Run", Clip(1, false)}}), "Unscaled");
    unscaled.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(normal.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(normal.GetCurrentAnimatorStateInfo().speed, 0.5f);
    // From here scaled time has steps of zero. The animator on unscaled time adds another 0.25 to
    // the 0.25 it had, while the other one stays where it was.
    World().GetTime().SetTimeScale(0);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(normal.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);   // game time stood still
    EXPECT_FLOAT_EQ(unscaled.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);  // real time did not
    EXPECT_THROW(normal.SetSpeed(-1), std::invalid_argument);
}

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateFromTheStart) {
    Animator& animator = MakeAnimator(Controller({{"Idle", Clip(1, true)}, {"Outro", Clip(1, false)}}, "Idle"));
    animator.Play("Outro", 0, 0.5f);
    // Switching the object off and on again drops the state that was playing: Outro at 0.5 gives
    // way to the default state at 0.
    animator.GetSceneObject().SetActive(false);
    animator.GetSceneObject().SetActive(true);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

// Plays "Outro" from its own enable handler, which runs before the animator's when it comes first.
class OutroOnEnable : public engine::Component {
public:
    void OnEnable() override {
        // The lookup may find no animator, so the result is checked before use.
        if (auto* animator = GetComponent<Animator>()) animator->Play("Outro", 0, 0.5f);
    }
};

TEST_F(AnimatorTest, AStatePlayedByAnEarlierEnableHandlerSurvivesTheAnimatorsEnable) {
    engine::SceneObject& object = World().CreateObject("Anim");
    // The object is inactive while it is put together, so neither enable handler runs until both
    // components exist and the controller is set. The handler component is added before the
    // animator to get the earlier turn.
    object.SetActive(false);
    object.AddComponent<OutroOnEnable>();
    Animator& animator = *object.AddComponent<Animator>();
    animator.SetController(Controller({{"Idle", Clip(1, true)}, {"Outro", Clip(1, false)}}, "Idle"));
    object.SetActive(true);
    // The animator's own enable would normally start Idle at 0. It must leave alone a state that
    // was asked for earlier in the same activation.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Outro"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

// Both events of A lie at 0.5, so both are due in step 16. The first one switches to B, and the
// rest of that advance is dropped: "late" belongs to a state that is no longer playing. B's event
// at 0 waits for the next step, 17, instead of running inside the interrupted one.
TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsThatAdvance) {
    Animator& animator = MakeAnimator(Controller(
        {{"A", Clip(1, false, {}, {Event(0.5f, "Hit"), Event(0.5f, "Mark", std::string("late"))})},
         {"B", Clip(1, false, {}, {Event(0, "Mark", std::string("b"))})}}));
    animator.GetComponent<EventReceiver>()->onHit = [&] { animator.Play("B", 0, 0); };
    RunSeconds(1);
    EXPECT_EQ(CallLog::Take(), (Lines{"Anim:Hit@16", "Anim:Mark b@17"}));
}

TEST_F(AnimatorTest, StatesWriteGraphicsChildrenAndRestoreWhatTheyDoNotAnimate) {
    engine::SceneObject& root = World().CreateObject("Anim");
    engine::SceneObject& glow = World().CreateObject("Glow", &root.GetTransform());
    engine::Image& image = *root.AddComponent<engine::Image>();
    // Set before the controller is bound, so 0.3 is the value to return to later. The colour is
    // left as created, which is why white is expected at the end.
    image.SetFillAmount(0.3f);
    Animator& animator = *root.AddComponent<Animator>();
    animator.SetController(Controller(
        {{"Idle", Clip(1, true)},
         {"Flash", Clip(1, false,
                        {Track(AnimatedProperty::Color, {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0.5f}}}),
                         Track(AnimatedProperty::FillAmount, {{0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}}),
                         Track(AnimatedProperty::Active, {{0, {1, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}}, "Glow")})}},
        "Idle"));
    animator.Play("Flash", 0, 0);
    // A quarter of the way, fill goes from 0 to 0.25 and green falls from 1 to 0.75. The active
    // key at 0.5 has not been reached, so the child is still on.
    RunSeconds(0.25f);
    EXPECT_NEAR(image.FillAmount(), 0.25f, 1e-5f);
    EXPECT_NEAR(image.GetColor().g, 0.75f, 1e-5f);
    EXPECT_TRUE(glow.ActiveSelf());
    RunSeconds(0.5f);
    EXPECT_FALSE(glow.ActiveSelf());  // the active flag steps at its key
    RunSeconds(0.5f);
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 0.5f}));
    animator.Play("Idle");  // animates none of these: each goes back to its value when bound
    World().Tick(AnimationTest::STEP);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    EXPECT_EQ(image.GetColor(), engine::Color::White());
}

// The keys hold angles in degrees, and the angles themselves are blended. Orientations at 0 and
// 360 are identical, so blending those would not turn the object at all. At 0.25 the angle is 90,
// which takes the right vector (1, 0) to (0, 1); at 0.5 it is 180 and the vector points to (-1,
// 0).
TEST_F(AnimatorTest, RotationKeysInterpolateTheAngles) {
    Animator& animator = MakeAnimator(Controller(
        {{"Turn", Clip(1, false, {Track(AnimatedProperty::Rotation, {{0, Xyz(0, 0, 0)}, {1, Xyz(0, 0, 360)}})})}}));
    RunSeconds(0.25f);  // a quarter turn about z
    engine::Vector3 right = animator.GetTransform().LocalRotation() * engine::Vector3::Right();
    EXPECT_NEAR(right.x, 0, 1e-4f);
    EXPECT_NEAR(right.y, 1, 1e-4f);
    RunSeconds(0.25f);  // half a turn: a path through 180, not back to 0
    right = animator.GetTransform().LocalRotation() * engine::Vector3::Right();
    EXPECT_NEAR(right.x, -1, 1e-4f);
}

// Each fault is confined to its own track or event: a path with no object, a fill track on an
// object without an Image, and an event that no component handles. The valid scale track in the
// same clip must still be applied. The event lies at 0, so one step is enough to bring up its
// error.
TEST_F(AnimatorTest, BadTracksAndEventsAreReportedAndTheRestPlays) {
    Animator& animator = MakeAnimator(Controller(
        {{"Move", Clip(1, false,
                       {Track(AnimatedProperty::Position, {{0, Xyz(0, 0, 0)}}, "Missing/Child"),
                        Track(AnimatedProperty::FillAmount, {{0, {1, 0, 0, 0}}}),
                        Track(AnimatedProperty::Scale, {{0, Xyz(3, 3, 3)}})},
                       {Event(0, "Ghost")})}}));
    World().Tick(AnimationTest::STEP);
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "animation track 'position' of 'Missing/Child': no such object"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "animation track 'fillAmount' of '.': the object has no Image"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "animation event 'Ghost' of state 'Move': no component"));
    EXPECT_EQ(animator.GetTransform().LocalScale(), (engine::Vector3{3, 3, 3}));
}

TEST_F(AnimatorTest, MisuseIsRefusedLoudlyAndUnknownStatesQuietly) {
    Animator& animator = MakeAnimator(Controller({{"Idle", Clip(1, true)}}));
    // An unknown name is logged and leaves the current state playing, so a caller need not guard
    // against it. A layer that does not exist, or a negative time step, throws instead.
    animator.Play("Nope", 0, 0);
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "no state 'Nope'"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FALSE(animator.HasState("Nope"));
    EXPECT_TRUE(animator.HasState("Idle"));
    EXPECT_THROW(animator.Play("Idle", 1, 0), std::out_of_range);
    EXPECT_THROW(animator.CrossFade("Idle", 0.1f, 2), std::out_of_range);
    EXPECT_THROW(animator.GetCurrentAnimatorStateInfo(3), std::out_of_range);
    EXPECT_THROW(animator.Update(-0.1f), std::invalid_argument);
}

TEST_F(AnimatorTest, SystemAdvancesOnlyEnabledAnimatorsOnActiveObjects) {
    Animator& on = MakeAnimator(Controller({{"Run", Clip(1, false)}}), "On");
    Animator& off = MakeAnimator(Controller({{"Run", Clip(1, false)}}), "Off");
    Animator& hidden = MakeAnimator(Controller({{"Run", Clip(1, false)}}), "Hidden");
    off.SetEnabled(false);
    hidden.GetSceneObject().SetActive(false);
    // Disabled animators and those on inactive objects are not in the system's count at all, so
    // one of the three remains.
    EXPECT_EQ(World().GetSystem<engine::AnimationSystem>()->Count(), 1u);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(on.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(off.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    // The count is read after a further tick, once the destruction has gone through. The reference
    // to the destroyed animator is not used past this point.
    World().Destroy(on.GetSceneObject());
    World().Tick(AnimationTest::STEP);
    EXPECT_EQ(World().GetSystem<engine::AnimationSystem>()->Count(), 0u);
}

}  // namespace
}  // namespace enginetest
