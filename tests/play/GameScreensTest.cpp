/*
 * Runs the game screens in a FlowTestWorld and checks what the player would see. The fixture
 * starts the flow before each test body, so a test begins on the game screen with the first level
 * built. Tests then act by sending gameplay events, replacing the screen or pressing a button, and
 * read the result from objects looked up by name. Time moves only through Frames and Seconds, so a
 * check made before either one covers what the call did at once.
 */
#include <gtest/gtest.h>

#include "play/FlowTestWorld.h"
#include "play/hazards/Ragdoll.h"
#include "play/screens/GameOverScreen.h"
#include "play/screens/GameScreen.h"
#include "play/screens/GameScreenManager.h"
#include "play/screens/LevelCompleteScreen.h"
#include "play/screens/ScreenTransition.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/GameProgressManager.h"

using ID = GameScreenManager::ScreenID;

namespace {

TEST(GameScreenManagerTest, ScreenPathsByIdentifier) {
    struct Case {
        ID id;
        const char* path;
    } cases[] = {{ID::NONE, "NONE"},
                 {ID::START_SCREEN, "Prefabs/Screens/StartScreen"},
                 {ID::GAME_SCREEN, "Prefabs/Screens/GameScreen"},
                 {ID::LEVEL_COMPLETE, "Prefabs/Screens/LevelCompleteScreen"},
                 {ID::GAME_OVER, "Prefabs/Screens/GameOverScreen"},
                 {ID::LEVEL_SELECT, "Prefabs/Screens/LevelSelectScreen"}};
    for (const Case& c : cases) EXPECT_EQ(GameScreenManager::GetScreenDir(c.id), c.path);
    // A cast can produce a value that has no enumerator. Such a value must throw on either side of
    // the range, not yield some path.
    EXPECT_THROW(GameScreenManager::GetScreenDir(static_cast<ID>(6)), std::out_of_range);
    EXPECT_THROW(GameScreenManager::GetScreenDir(static_cast<ID>(-1)), std::out_of_range);
}

class GameScreenTest : public ::testing::Test {
protected:
    GameScreenTest() { t.Start(); }
    GameScreen& Screen() {
        return *ZDUserInterface::ScreenManager::Instance()->GetCurrentScreen()->GetComponent<GameScreen>();
    }
    // Looks the gauge up on each call, so no pointer is held across a screen change.
    float Fill() { return t.World().FindObject("Gauge")->GetComponent<engine::Image>()->FillAmount(); }
    FlowTestWorld t;
};

TEST_F(GameScreenTest, TheLabelShowsTheLevelIndexPlusOneAndTheGaugeStartsFull) {
    EXPECT_EQ(t.World().FindObject("Label")->GetComponent<engine::Text>()->GetText(), "Level 1");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);  // the template's 0.5 is replaced on the first frame
}

TEST_F(GameScreenTest, TheGaugeShowsTheShareOfTheAllowanceLeft) {
    // The count sent is the total poured so far, not an increment, and the allowance here is 4000:
    // 2001 poured leaves 1999 / 4000 = 0.49975. Past the allowance, as with 4002, the fill stays
    // at 0 and does not go negative.
    struct Case {
        int poured;
        float fill;
    } cases[] = {{0, 1.0f}, {3, 0.99925f}, {2001, 0.49975f}, {3999, 0.00025f}, {4000, 0.0f}, {4002, 0.0f}};
    for (const Case& c : cases) {
        GameplayEvents::SendGunpowderSpawnedEvent(c.poured);
        EXPECT_NEAR(Fill(), c.fill, 1e-6) << c.poured;
    }
    // The event carries only the count, so the gauge has to use the allowance now in force: 2500
    // of 5000 leaves 0.5, where 4000 would give 0.375.
    t.Game().SetMaxGunpowder(5000);
    GameplayEvents::SendGunpowderSpawnedEvent(2500);
    EXPECT_NEAR(Fill(), 0.5f, 1e-6);
    t.Game().SetMaxGunpowder(0);  // nothing to pour at all
    GameplayEvents::SendGunpowderSpawnedEvent(0);
    // A plain 0 / 0 would give NaN, which fails this comparison.
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(GameScreenTest, AGameScreenThatIsGoneLeavesTheHub) {
    const size_t listening = GameplayEvents::GunpowderSpawnedEvent.SubscriberCount();  // the screen and the report
    GameScreenManager::ReplaceScreen(ID::LEVEL_COMPLETE, false);
    // The replaced screen has to be destroyed before its subscription can be counted as gone.
    t.Frames(1);
    EXPECT_EQ(t.World().FindComponent<GameScreen>(true), nullptr);
    EXPECT_EQ(GameplayEvents::GunpowderSpawnedEvent.SubscriberCount(), listening - 1);
    // Sent with the screen gone: a subscription left behind would be called here on a destroyed
    // object.
    GameplayEvents::SendGunpowderSpawnedEvent(10);
}

TEST_F(GameScreenTest, TheLevelCompleteAndGameOverScreensSwitchPouringOffAndTheGameScreenOn) {
    struct Case {
        ID screen;
    } cases[] = {{ID::LEVEL_COMPLETE}, {ID::GAME_OVER}};
    for (const Case& c : cases) {
        GameScreenManager::ReplaceScreen(c.screen, false);
        // Checked without running a frame, so the switch has to happen within ReplaceScreen
        // itself.
        EXPECT_FALSE(GameplayEventLog::InputEnabled()) << GameScreenManager::GetScreenDir(c.screen);
        GameScreenManager::ReplaceScreen(ID::GAME_SCREEN, false);
        EXPECT_TRUE(GameplayEventLog::InputEnabled());
    }
    // After four replacements in a row, one frame must leave just the last screen.
    t.Frames(1);
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
}

TEST_F(GameScreenTest, RetryWipesToTheSameLevelThroughTheGameOverScreen) {
    // The reference turns false once its enemy is destroyed, which later shows that the level was
    // rebuilt and not merely kept.
    engine::Ref<Ragdoll> old = t.All<Ragdoll>()[0];
    t.World().FindObject("Retry")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameOverScreen"});
    auto* animator = t.World().FindObject("Wipe")->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("TransitionReset"));
    EXPECT_TRUE(t.Events("GameOver").empty());  // a retry is no loss
    t.Seconds(0.55);
    EXPECT_FALSE(old);
    EXPECT_EQ(t.All<Ragdoll>().size(), 3u);
    // The level is already rebuilt here while the wipe's screen still covers it; the game screen
    // returns only afterwards.
    EXPECT_EQ(t.TopScreen(), "GameOverScreen");
    t.Seconds(0.5);
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 0);
}

// A retry ends the build at once, not when its wipe cleans: what falls or is lost in between
// (the fire still running under the wipe) decides nothing, and the same level comes back.
TEST_F(GameScreenTest, ARetryEndsTheBuildAtOnce) {
    t.World().FindObject("Retry")->GetComponent<engine::Button>()->Press();
    // With every enemy down the level would be won, and the call after it would lose it. Once
    // Retry is pressed, neither may be logged or move the level index.
    for (Ragdoll* enemy : t.All<Ragdoll>()) enemy->KillRagdoll(enemy->GetTransform().Position() + engine::Vector3(0, -1, 0), 1);
    t.Game().HandleGameOver();
    EXPECT_TRUE(t.Events("LevelComplete").empty());
    EXPECT_TRUE(t.Events("GameOver").empty());
    EXPECT_EQ(ZDGameplay::GameProgressManager::CurrentLevel(), 0);
    t.Seconds(1.1);
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 0);
    EXPECT_EQ(t.All<Ragdoll>().size(), 3u);
}

TEST_F(GameScreenTest, EachTransitionStatePlaysItsAnimatorState) {
    ZDUserInterface::Screen* screen = GameScreenManager::ReplaceScreen(ID::GAME_OVER, false);
    auto* transition = screen->GetComponentInChildren<ScreenTransition>();
    ASSERT_NE(transition, nullptr);
    engine::Animator* animator = transition->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    struct Case {
        ScreenTransition::TransitionStates state;
        const char* name;
    } cases[] = {{ScreenTransition::TransitionStates::Win, "TransitionWin"},
                 {ScreenTransition::TransitionStates::Fail, "TransitionFail"},
                 {ScreenTransition::TransitionStates::Reset, "TransitionReset"}};
    for (const Case& c : cases) {
        transition->PlayScreenTransition(c.state);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.name)) << c.name;
        // Zero means the state starts from its beginning, even when another was playing just
        // before.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    }
    // The value 3 matches none of the three states, so the animator must stay in the last one the
    // loop played.
    transition->PlayScreenTransition(static_cast<ScreenTransition::TransitionStates>(3));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("TransitionReset"));  // unchanged
}

}  // namespace
