/*
 * Checks the routines that change a value, transform, colour or material over time, the delays,
 * and the easing curve that shapes them. The fixture starts each routine on a Runner component and
 * then steps the world by fixed frame times, so elapsed time, the number of reports and the frame
 * of the finishing callback can be worked out by hand. A routine takes its first step inside
 * StartRoutine, using the time of the frame that ran last; tests with larger steps therefore tick
 * once at that size before starting. Many cases run both clamped and unclamped, because the two
 * differ once a step passes the duration.
 */
#include "motion/CoroutineUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace motiontest {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using ZDGameplay::CoroutineUtils;
using ZDGameplay::EasingCurve;

using testsupport::FRAME;

// The component routines run on.
class Runner : public engine::Component {};

class CoroutineUtilsTest : public ::testing::Test {
protected:
    // With rethrowing off, an error raised inside a routine is counted and logged by the world
    // instead of leaving Tick, which the destroyed-target test relies on.
    void SetUp() override {
        m_test = std::make_unique<testsupport::TestWorld>(
            testsupport::TestWorldOptions{.engineTypes = false, .rethrowHandlerErrors = false});
        m_runner = World().CreateObject("Runner").AddComponent<Runner>();
        m_target = &World().CreateObject("Target");
        World().Tick(FRAME);  // a frame has run: routines started now see its frame time
    }

    engine::World& World() { return m_test->World(); }
    engine::Transform& Target() { return m_target->GetTransform(); }
    void Start(engine::Routine routine) { m_runner->StartRoutine(std::move(routine)); }

    // Owns the world and with it the objects behind the two raw pointers below.
    std::unique_ptr<testsupport::TestWorld> m_test;
    Runner* m_runner = nullptr;
    engine::SceneObject* m_target = nullptr;
};

// The transform normalises what it is given, so read-backs may differ in the last bits.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b) < 1e-3f; }

TEST_F(CoroutineUtilsTest, ClampedLerpFloatEndsExactlyAtTheEndAndCallsBackOnTheNextFrame) {
    std::vector<std::pair<long, float>> reports;
    std::vector<std::pair<long, float>> finished;
    // Each report is stored with its frame number, so the test can tell one step per frame from
    // several, and see that the finishing callback comes one frame after the last value.
    Start(CoroutineUtils::LerpFloat(
        0, 10, 1.0f, [&](float v) { reports.emplace_back(World().GetTime().FrameCount(), v); },
        [&](float v) { finished.emplace_back(World().GetTime().FrameCount(), v); }));
    // Ten frames more than the duration needs, so an extra report or a second finishing call would
    // be seen.
    World().RunFrames(70);

    ASSERT_GE(reports.size(), 60u);  // one report per step, the first inside StartRoutine
    ASSERT_LE(reports.size(), 61u);  // 60 steps of 1/60 s reach 1.0 up to float rounding
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_LE(reports[i - 1].second, reports[i].second);
        EXPECT_EQ(reports[i].first, reports[i - 1].first + 1);
        if (i + 1 < reports.size()) {
            EXPECT_LT(reports[i - 1].second, 10.0f);
        }
    }
    // The first step already counts one frame of time: 1/60 of the way from 0 to 10.
    EXPECT_NEAR(reports[0].second, 10.0f / 60.0f, 1e-5f);
    EXPECT_EQ(reports.back().second, 10.0f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].second, 10.0f);
    EXPECT_EQ(finished[0].first, reports.back().first + 1);
}

TEST_F(CoroutineUtilsTest, UnclampedLerpFloatOvershootsButFinishesWithTheExactEnd) {
    // Makes the last frame 0.3 s long, so that the step taken inside StartRoutine counts 0.3 s and
    // not the fixture's shorter frame.
    World().Tick(0.3f);
    std::vector<float> reports;
    std::vector<float> finished;
    Start(CoroutineUtils::LerpFloat(
        0, 10, 1.0f, [&](float v) { reports.push_back(v); }, [&](float v) { finished.push_back(v); }, std::nullopt,
        false));
    World().RunFrames(6, 0.3f);
    ASSERT_EQ(reports.size(), 4u);  // 0.3, 0.6, 0.9, 1.2 seconds
    // The last step stands at 1.2 of the duration, so the value is 10 * 1.2 = 12. The finishing
    // callback gets the exact end instead of this overshoot.
    EXPECT_NEAR(reports.back(), 12.0f, 1e-4f);
    EXPECT_EQ(finished, (std::vector<float>{10.0f}));
}

TEST_F(CoroutineUtilsTest, UnclampedLerpColourReportsPastTheEndColour) {
    World().Tick(0.3f);
    std::vector<Color> reports;
    std::vector<Color> finished;
    Color start{0, 0, 0, 1}, end{1, 0.5f, 0, 1};
    Start(CoroutineUtils::LerpColour(
        start, end, 1.0f, [&](Color c) { reports.push_back(c); }, std::nullopt,
        [&](Color c) { finished.push_back(c); }, false));
    World().RunFrames(6, 0.3f);
    ASSERT_FALSE(reports.empty());
    // With the same 0.3 s steps the last red is about 1.2: an unclamped colour may leave the 0 to
    // 1 range, while the finishing callback still receives the end colour itself.
    EXPECT_GT(reports.back().r, 1.0f);
    EXPECT_EQ(finished, (std::vector<Color>{end}));
}

TEST_F(CoroutineUtilsTest, TransformMembersAlwaysEndExactlyAtTheTarget) {
    struct Case {
        const char* name;
        // The wrappers give the three functions one shape, so that the loop below can run each of
        // them clamped and unclamped and read back the property that it moves.
        std::function<engine::Routine(engine::Transform&, CoroutineUtils::Action, bool)> make;
        std::function<Vector3(engine::Transform&)> read;
    };
    const Vector3 from{1, 2, 3}, to{-4.3f, 7.7f, 0.1f};
    const Case cases[] = {
        {"MoveTo",
         [&](engine::Transform& t, auto done, bool clamp) {
             return CoroutineUtils::MoveTo(t, from, to, 1.0f, std::nullopt, done, clamp);
         },
         [](engine::Transform& t) { return t.Position(); }},
        {"MoveToLocal",
         [&](engine::Transform& t, auto done, bool clamp) {
             return CoroutineUtils::MoveToLocal(t, from, to, 1.0f, std::nullopt, done, clamp);
         },
         [](engine::Transform& t) { return t.LocalPosition(); }},
        {"ScaleTo",
         [&](engine::Transform& t, auto done, bool clamp) {
             return CoroutineUtils::ScaleTo(t, from, to, 1.0f, std::nullopt, done, clamp);
         },
         [](engine::Transform& t) { return t.LocalScale(); }},
    };
    // A parent placement makes world and local positions differ.
    engine::SceneObject& parent = World().CreateObject("Parent");
    // With this parent a local x of 1 stands at world x 12, so a function that wrote the wrong
    // space would fail the comparison with its target.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Target().SetParent(&parent.GetTransform());
    for (const auto& c : cases) {
        for (bool clamp : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (clamp ? " clamped" : " unclamped"));
            World().Tick(0.3f);
            int done = 0;
            // Tracks the lowest x seen, since the target's x of -4.3 lies on the negative side of
            // the start.
            float furthest = 0;
            Start(c.make(Target(), [&] { ++done; }, clamp));
            for (int i = 0; i < 6; ++i) {
                // Read before each tick, so the overshooting step is caught before the next tick
                // puts the target in place. Unclamped, the step at 1.2 s stands at 1 + 1.2 *
                // (-5.3) = -5.36, which is below the limit of -5.3 checked further down.
                furthest = std::min(furthest, c.read(Target()).x);
                World().Tick(0.3f);
            }
            Vector3 end = c.read(Target());
            // Compared without tolerance: unclamped runs must also end on the target itself, not
            // merely near it.
            EXPECT_EQ(end.x, to.x);
            EXPECT_EQ(end.y, to.y);
            EXPECT_EQ(end.z, to.z);
            EXPECT_EQ(done, 1);
            if (clamp) EXPECT_GE(furthest, to.x - 1e-4f);
            else EXPECT_LT(furthest, to.x - 1.0f);  // 1.2 of the way: past the target
        }
    }
}

TEST_F(CoroutineUtilsTest, ClampLimitsTimeBeforeTheCurveAndTheValueAfterIt) {
    // Overshoots to 1.5 in the middle.
    EasingCurve bump({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    for (bool clamp : {true, false}) {
        std::vector<float> reports;
        World().Tick(0.25f);
        // An empty finishing callback is accepted here, unlike an empty report callback, which
        // throws.
        Start(CoroutineUtils::LerpFloat(0, 10, 1.0f, [&](float v) { reports.push_back(v); }, {}, bump, clamp));
        World().RunFrames(6, 0.25f);
        ASSERT_EQ(reports.size(), 5u);  // elapsed 0.25 .. 1.25: the step at exactly 1.0 still reports
        // Half-way the curve gives 1.5, so the raw value is 15. Clamping cuts the value to the
        // end, 10, which shows that limiting the time alone would not be enough.
        EXPECT_FLOAT_EQ(reports[1], clamp ? 10.0f : 15.0f);  // t = 0.5: curve 1.5
        EXPECT_FLOAT_EQ(reports[3], 10.0f);
        EXPECT_FLOAT_EQ(reports[4], 10.0f);  // the curve holds its last value past t = 1
    }
}

TEST_F(CoroutineUtilsTest, ACurveShapesTheValues) {
    std::vector<Vector3> reports;
    World().Tick(0.25f);
    Start(CoroutineUtils::LerpVector({0, 0, 0}, {4, 8, 0}, 1.0f, [&](Vector3 v) { reports.push_back(v); },
                                     EasingCurve::EaseInOut(0, 0, 1, 1)));
    // The step inside StartRoutine and the first four frames report at 0.25 to 1.25 s; the fifth
    // frame finds the time used up and reports nothing.
    World().RunFrames(5, 0.25f);
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_FLOAT_EQ(reports[0].x, 4 * 0.15625f);  // 3s^2 - 2s^3 at 0.25
    // The curve passes through 0.5 at half time, so y is 8 * 0.5 = 4.
    EXPECT_FLOAT_EQ(reports[1].y, 4.0f);
    EXPECT_FLOAT_EQ(reports[2].x, 4 * 0.84375f);
    EXPECT_FLOAT_EQ(reports[3].y, 8.0f);
}

TEST_F(CoroutineUtilsTest, RotateAtSpeedTwoReachesTheTargetAfterHalfASecond) {
    const Vector3 euler{0, 90, 0};
    int done = 0;
    // The speed is progress per second and not degrees: 1 / 2 = 0.5 s here for 90 degrees, and the
    // same 0.5 s for the 45 degrees in the next test.
    Start(CoroutineUtils::Rotate(Target(), euler, 2.0f, std::nullopt, [&] { ++done; }));
    World().RunFrames(28);  // 28/60 s: not there yet
    EXPECT_EQ(done, 0);
    EXPECT_GT(Quaternion::Angle(Target().Rotation(), Quaternion::Euler(euler)), 1.0f);
    World().RunFrames(3);   // 31/60 s covers 0.5 s with float rounding
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(SameRotation(Target().Rotation(), Quaternion::Euler(euler)));
    // Further frames must not call back again.
    World().RunFrames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(CoroutineUtilsTest, RotateRunsInGameTime) {
    World().GetTime().SetTimeScale(0.5f);
    int done = 0;
    Start(CoroutineUtils::Rotate(Target(), {0, 0, 45}, 2.0f, std::nullopt, [&] { ++done; }));
    // Each frame is worth 1/120 s at half speed: 45 frames give 0.375 s, and 17 more bring it to
    // about 0.517 s.
    World().RunFrames(45);  // 0.375 s of game time
    EXPECT_EQ(done, 0);
    World().RunFrames(17);  // past 0.5 s of game time
    EXPECT_EQ(done, 1);
}

TEST_F(CoroutineUtilsTest, RotateOverTimeEndsOnTheLastInterpolatedRotation) {
    const Vector3 euler{30, 60, 0};
    int done = 0;
    World().Tick(0.25f);
    Start(CoroutineUtils::RotateOverTime(Target(), euler, 1.0f, std::nullopt, [&] { ++done; }));
    World().RunFrames(2, 0.25f);
    // The routine stands at about three quarters of the way here, so a good part of the turn must
    // still be left.
    EXPECT_GT(Quaternion::Angle(Target().Rotation(), Quaternion::Euler(euler)), 5.0f);
    World().RunFrames(4, 0.25f);
    EXPECT_EQ(done, 1);
    // Only near the target, within a hundredth of a degree: the final rotation comes from the
    // interpolation, so equality is not asked for.
    EXPECT_LT(Quaternion::Angle(Target().Rotation(), Quaternion::Euler(euler)), 0.01f);
}

TEST_F(CoroutineUtilsTest, DelayRealTimeCompletesWhilePausedAndDelayDoesNot) {
    World().GetTime().SetTimeScale(0);
    int game = 0, real = 0;
    Start(CoroutineUtils::Delay(0.5f, [&] { ++game; }));
    Start(CoroutineUtils::DelayRealTime(0.5f, [&] { ++real; }));
    // 29 frames are about 0.483 s, just short of the delay, and 3 more make about 0.533 s. Only
    // the real-time routine moves on, because the time scale is 0.
    World().RunFrames(29);
    EXPECT_EQ(real, 0);
    World().RunFrames(3);
    EXPECT_EQ(real, 1);
    World().RunFrames(100);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    World().GetTime().SetTimeScale(1);
    // The paused delay gained nothing from the 132 frames before, so it needs its full half second
    // now; 32 frames are about 0.533 s.
    World().RunFrames(32);
    EXPECT_EQ(game, 1);
}

TEST_F(CoroutineUtilsTest, AStoppedOrDestroyedRunnerRunsNoCallback) {
    int finished = 0;
    m_runner->StartRoutine(CoroutineUtils::LerpFloat(0, 1, 0.1f, [](float) {}, [&](float) { ++finished; }));
    engine::SceneObject& other = World().CreateObject("Other");
    Runner* second = other.AddComponent<Runner>();
    second->StartRoutine(CoroutineUtils::Delay(0.05f, [&] { ++finished; }));
    // Two ways to silence a routine: the first runner is told to stop, and the second has its
    // object switched off. The 30 frames that follow last 0.5 s, well past both durations, so a
    // routine still running would have called back.
    m_runner->StopAllRoutines();
    other.SetActive(false);
    World().RunFrames(30);
    EXPECT_EQ(finished, 0);
}

// Nothing is started here, so each function has to check its callback in the call itself. A check
// placed inside the body of a lazily run routine would only show up at the first step, away from
// the caller.
TEST_F(CoroutineUtilsTest, MissingRequiredCallbacksAreCallerErrors) {
    EXPECT_THROW(CoroutineUtils::Delay(1, {}), std::invalid_argument);
    EXPECT_THROW(CoroutineUtils::DelayRealTime(1, {}), std::invalid_argument);
    EXPECT_THROW(CoroutineUtils::LerpFloat(0, 1, 1, {}), std::invalid_argument);
    EXPECT_THROW(CoroutineUtils::LerpVector({}, {}, 1, {}), std::invalid_argument);
    EXPECT_THROW(CoroutineUtils::LerpColour({}, {}, 1, {}), std::invalid_argument);
}

TEST_F(CoroutineUtilsTest, ATargetDestroyedUnderARunningTweenStopsItWithAnError) {
    int done = 0;
    Start(CoroutineUtils::MoveTo(Target(), {0, 0, 0}, {1, 0, 0}, 1.0f, std::nullopt, [&] { ++done; }));
    // The routine has already taken its first step by now, so the loss is met in the middle of the
    // run.
    World().Destroy(*m_target);
    World().RunFrames(70);
    EXPECT_EQ(done, 0);
    // One error over 70 frames: the routine ends at the first failure and does not fail again on
    // each frame. The finishing callback is skipped and no routine is left behind.
    EXPECT_EQ(World().HandlerErrorCount(), 1);
    ASSERT_FALSE(m_test->Log().Lines().empty());
    EXPECT_NE(m_test->Log().Lines().back().message.find("CoroutineUtils::MoveTo: the target object was destroyed"),
              std::string::npos);
    EXPECT_EQ(World().RoutineCount(), 0u);
}

TEST_F(CoroutineUtilsTest, UnclampedLerpImageColourCanLeaveTheImagePastTheEndColour) {
    engine::Image* image = m_target->AddComponent<engine::Image>();
    const Color start{0, 0, 0, 1}, end{0.5f, 0.5f, 0.5f, 1};
    for (bool clamp : {true, false}) {
        World().Tick(0.3f);
        int done = 0;
        // Start and end are both given, so the second pass does not depend on the colour that the
        // first one left.
        Start(CoroutineUtils::LerpImageColour(*image, start, end, 1.0f, std::nullopt, [&] { ++done; }, clamp));
        World().RunFrames(6, 0.3f);
        EXPECT_EQ(done, 1);
        // Unlike the transform functions, this one does not write the exact end when it finishes.
        // Unclamped, the image keeps the last step, 0.5 * 1.2 = 0.6.
        if (clamp) EXPECT_EQ(image->GetColor(), end);
        else EXPECT_NEAR(image->GetColor().r, 0.6f, 1e-5f);  // 1.2 of the way, and left there
    }
}

TEST_F(CoroutineUtilsTest, LerpAlphaTakesTheColourWhenItIsCalled) {
    engine::Image* image = m_target->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    // Creating the routine already fixes red, green and blue; only alpha runs, from 1 to 0. The
    // routine is held back on purpose, so that a colour set between the call and the start can be
    // seen to have no effect.
    engine::Routine fade = CoroutineUtils::LerpAlpha(*image, 1, 0, 0.5f);
    image->SetColor({1, 1, 1, 1});  // changed after the call: not used
    Start(std::move(fade));
    World().RunFrames(40);
    EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(CoroutineUtilsTest, LerpRendererColourChangesOnlyThatRenderersOwnMaterial) {
    auto shared = std::make_shared<engine::Material>("Shared");
    shared->SetColor(engine::Material::COLOR, {1, 1, 1, 1});
    auto* first = m_target->AddComponent<engine::MeshRenderer>();
    auto* second = World().CreateObject("Second").AddComponent<engine::MeshRenderer>();
    // Both renderers begin with the same material, so a tween that wrote to it directly would also
    // recolour the second one.
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    int done = 0;
    Start(CoroutineUtils::LerpRendererColour(*first, {1, 1, 1, 1}, {1, 0, 0, 1}, 0.25f, std::nullopt, [&] { ++done; }));
    World().RunFrames(30);
    EXPECT_EQ(done, 1);
    // The first renderer now has a material of its own with the end colour, while the shared one
    // stays white and the second renderer still points to it.
    EXPECT_EQ(first->GetMaterial().GetColor(engine::Material::COLOR), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->GetColor(engine::Material::COLOR), (Color{1, 1, 1, 1}));
    EXPECT_EQ(second->GetSharedMaterial(), shared);
}

TEST_F(CoroutineUtilsTest, MaterialAlphaFadesTheMainColourFromItsColourAtTheCall) {
    auto material = std::make_shared<engine::Material>("Fade");
    material->SetColor(engine::Material::COLOR, {0.5f, 0.25f, 1, 1});
    // Given a material and not a renderer, the function changes that very material, so everything
    // that uses it fades too. Only alpha moves; the other channels keep their values from the
    // call.
    Start(CoroutineUtils::LerpAlpha(material, 1, 0.25f, 0.25f));
    World().RunFrames(30);
    EXPECT_EQ(material->GetColor(engine::Material::COLOR), (Color{0.5f, 0.25f, 1, 0.25f}));
    EXPECT_THROW(CoroutineUtils::LerpMaterialColour(nullptr, {}, {}, 1), std::invalid_argument);
}

TEST_F(CoroutineUtilsTest, UnclampedLerpSpriteColourCanLeaveTheSpritePastTheEndColour) {
    auto* sprite = m_target->AddComponent<engine::SpriteRenderer>();
    const Color start{0, 0, 0, 1}, end{0.5f, 0.5f, 0.5f, 1};
    for (bool clamp : {true, false}) {
        World().Tick(0.3f);
        int done = 0;
        Start(CoroutineUtils::LerpSpriteColour(*sprite, start, end, 1.0f, std::nullopt, [&] { ++done; }, clamp));
        World().RunFrames(6, 0.3f);
        EXPECT_EQ(done, 1);
        // The same rule as for images: clamped ends on the end colour, unclamped stays at 1.2 of
        // the way, 0.6.
        if (clamp) EXPECT_EQ(sprite->GetColor(), end);
        else EXPECT_NEAR(sprite->GetColor().r, 0.6f, 1e-5f);
    }
}

// Whatever the renderer, the alpha runs on its own material, from the main colour at the call;
// materials it shared stay as they were.
TEST_F(CoroutineUtilsTest, LerpAlphaFadesAnyRenderersOwnMaterial) {
    auto shared = std::make_shared<engine::Material>("Shared");
    shared->SetColor(engine::Material::COLOR, {0.5f, 0.5f, 1, 1});
    engine::SceneObject& mesh = World().CreateObject("Mesh");
    engine::SceneObject& sprite = World().CreateObject("Sprite");
    engine::SceneObject& line = World().CreateObject("Line");
    mesh.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    sprite.AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(shared);
    line.AddComponent<engine::LineRenderer>()->SetSharedMaterial(shared);
    // Held by their base type, so LerpAlpha has to find out for itself which kind of renderer it
    // was given.
    std::vector<engine::RenderComponent*> renderers{mesh.GetComponent<engine::RenderComponent>(),
                                                    sprite.GetComponent<engine::RenderComponent>(),
                                                    line.GetComponent<engine::RenderComponent>()};
    for (engine::RenderComponent* renderer : renderers) Start(CoroutineUtils::LerpAlpha(*renderer, 1, 0.5f, 0.25f));
    World().RunFrames(30);
    // After the fade GetSharedMaterial returns the renderer's own material, with alpha 0.5, and no
    // longer the one assigned above. That original is checked last and must still have alpha 1.
    EXPECT_EQ(mesh.GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->Tint(), (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(sprite.GetComponent<engine::SpriteRenderer>()->DrawnColor(), (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(line.GetComponent<engine::LineRenderer>()->GetSharedMaterial()->Tint(), (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(shared->Tint(), (Color{0.5f, 0.5f, 1, 1}));

    engine::SceneObject& sun = World().CreateObject("Sun");
    // A light is a RenderComponent as well, but not one that LerpAlpha can fade, so the call
    // itself throws.
    engine::RenderComponent* light = sun.AddComponent<engine::Light>();
    EXPECT_THROW(CoroutineUtils::LerpAlpha(*light, 1, 0, 1), std::invalid_argument);
}

TEST(EasingCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // A straight line of slope 2 between times 0 and 2; before the first key and after the last
    // one, the value of that key is held.
    EasingCurve linear = EasingCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 4.0f);

    EasingCurve ease = EasingCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // The curve 3s^2 - 2s^3 gives 0.028 at 0.1 and 0.972 at 0.9.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end

    // Keys given out of order are sorted; a single key is a constant.
    EasingCurve unordered({{1, 10, 0, 0}, {0, 0, 0, 0}});
    // Once sorted, the keys run from 0 to 10 with flat tangents, so the middle is 5. Without
    // sorting, the segment would run backwards in time.
    EXPECT_FLOAT_EQ(unordered.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(EasingCurve({{0.3f, 7, 0, 0}}).Evaluate(0.9f), 7.0f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(EasingCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace motiontest
