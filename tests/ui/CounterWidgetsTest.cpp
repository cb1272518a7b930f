// The counter widgets: counting towards a new value in steps, following their data source, and
// the score and timer widgets' displays.
#include <gtest/gtest.h>

#include "core/UI/PopUpBase.h"
#include "platform/text/ScopedLocale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/EconomyTestWorld.h"
#include "progression/ExperienceManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/SimpleBank.h"
#include "ui/CoinWidget.h"
#include "ui/ExperienceWidget.h"
#include "ui/ResourcesWidget.h"
#include "ui/TimerWidget.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::ResourcesManager;
using ZDGameplay::SimpleBank;

constexpr float STEP = 0.03f;  // the widgets' default delay between two numbers

class CounterWidgetsTest : public ::testing::Test {
protected:
    // `components` is pasted in after a comma, so it must be one or more JSON component objects
    // without a leading comma. The Text returned sits on the same object as the widget, which is
    // where a "." reference leads.
    engine::Text& Make(const std::string& components) {
        engine::SceneObject& widget = m_run.Instantiate(R"({"name": "Widget", "components": [{"type": "RectNode"},
            {"type": "Text"}, )" + components + "]}");
        return *widget.GetComponent<engine::Text>();
    }
    // The texts shown over `frames` frames of STEP seconds, each change once.
    std::vector<std::string> Shown(const engine::Text& text, int frames) {
        // Starting empty means the text after the first frame is recorded even if it did not
        // change from before the call.
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            m_run.World().RunFrames(1, STEP);
            if (shown.empty() || shown.back() != text.GetText()) shown.push_back(text.GetText());
        }
        return shown;
    }

    // Declared before m_run, so the locale is set before the world is built and outlives it.
    texttest::ScopedLocale m_locale{"en_US.UTF-8"};
    EconomyTestWorld m_run;
};

// to_string puts in no thousands separators, so these lists suit plain digits only.
std::vector<std::string> Texts(std::initializer_list<int64_t> numbers, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int64_t n : numbers) out.push_back(std::to_string(n) + suffix);
    return out;
}

// The lists follow one rule: a step is a quarter of the distance left, cut to a whole number, and
// at least one. From 0 to 100 that is 25, then 75 / 4 = 18 for 43, then 57 / 4 = 14 for 57; from
// 93 on, 7 / 4 and less give steps of one. Towards -9 the first step is -9 / 4 = -2, where
// rounding down would give -3.
TEST(CoinCounterTest, TheCoinCounterCountsTowardsEachNewAmountOneNumberPerStep) {
    texttest::ScopedLocale locale("en_US.UTF-8");
    struct Case {
        int64_t from, to;
        std::vector<std::string> shown;
    } cases[] = {
        {0, 3, Texts({1, 2, 3})},  // every step is the minimum of one
        {0, 100, Texts({25, 43, 57, 67, 75, 81, 85, 88, 91, 93, 94, 95, 96, 97, 98, 99, 100})},
        {100, 96, Texts({99, 98, 97, 96})},
        {0, -9, Texts({-2, -3, -4, -5, -6, -7, -8, -9})},  // steps truncated toward zero
    };
    for (const Case& c : cases) {
        // Made inside the loop so that each world is gone before the next one starts, as two may
        // not live at once.
        EconomyTestWorld run;
        // Set before the widget exists, so the widget opens at this amount instead of counting up
        // to it.
        SimpleBank::Instance()->OverrideMoney(c.from);
        engine::SceneObject& widget = run.Instantiate(R"({"name": "Coins", "components": [{"type": "RectNode"},
            {"type": "Text"}, {"type": "CoinWidget", "m_currentMoney": ".", "m_currencySuffix": " c"}]})");
        const engine::Text& text = *widget.GetComponent<engine::Text>();
        run.World().RunFrames(1, STEP);
        EXPECT_EQ(text.GetText(), std::to_string(c.from) + " c");
        SimpleBank::Instance()->OverrideMoney(c.to);
        std::vector<std::string> shown;
        // The longest case takes 17 steps; the spare frames would reveal a counter that runs past
        // its target, as a further entry in the list.
        for (int i = 0; i < 40; ++i) {
            run.World().RunFrames(1, STEP);
            if (shown.empty() || shown.back() != text.GetText()) shown.push_back(text.GetText());
        }
        std::vector<std::string> expected;
        for (const std::string& n : c.shown) expected.push_back(n + " c");
        EXPECT_EQ(shown, expected) << c.from << " to " << c.to;
    }
}

// The first count runs from 100 to 200 and is broken off at 143 (100 + 25, then + 75 / 4 = 18).
TEST_F(CounterWidgetsTest, AChangeDuringACountJumpsToTheOldTargetAndCountsOnFromThere) {
    SimpleBank::Instance()->OverrideMoney(100);
    engine::Text& text = Make(R"({"type": "CoinWidget", "m_currentMoney": "."})");
    m_run.World().RunFrames(1, STEP);
    SimpleBank::Instance()->OverrideMoney(200);
    EXPECT_EQ(Shown(text, 2), Texts({125, 143}));
    SimpleBank::Instance()->OverrideMoney(500);
    // No frame has run since the change, so the change itself puts the old target on display.
    EXPECT_EQ(text.GetText(), "200");
    std::vector<std::string> rest = Shown(text, 60);
    EXPECT_EQ(rest.front(), "275");  // 200 + 300 / 4
    EXPECT_EQ(rest.back(), "500");
}

TEST_F(CounterWidgetsTest, CoinsShowPlainDigitsAndResourcesGroupTheirThousandsInTheCulture) {
    SimpleBank::Instance()->OverrideMoney(1234567);
    ResourcesManager::Instance()->RegisterResource("Gems");
    ResourcesManager::Instance()->OverrideValue("Gems", 1234567);
    engine::Text& coins = Make(R"({"type": "CoinWidget", "m_currentMoney": ".", "m_currencyPrefix": "$"})");
    engine::Text& gems = Make(R"({"type": "ResourcesWidget", "m_currentValue": ".", "m_resource": "Gems", "m_resourceSuffix": " gems"})");
    m_run.Frames(1);
    EXPECT_EQ(coins.GetText(), "$1234567");
    EXPECT_EQ(gems.GetText(), "1,234,567 gems");
    // Takes over from the fixture's locale until the test ends. The next value does not fit in 32
    // bits, so the count must be 64 bits wide to reach it.
    texttest::ScopedLocale german("de_DE.UTF-8");
    ResourcesManager::Instance()->OverrideValue("Gems", 9876543210);
    m_run.World().RunFrames(200, STEP);
    EXPECT_EQ(gems.GetText(), "9.876.543.210 gems");
}

TEST_F(CounterWidgetsTest, AResourceCounterFollowsOnlyItsOwnResource) {
    ResourcesManager::Instance()->RegisterResource("Gems");
    ResourcesManager::Instance()->RegisterResource("gems");
    engine::Text& gems = Make(R"({"type": "ResourcesWidget", "m_currentValue": ".", "m_resource": "Gems"})");
    ResourcesManager::Instance()->Add("gems", 50);  // another identifier: case counts
    // These frames give a counter that listened to the wrong resource the time to move off "0".
    m_run.Frames(30);
    EXPECT_EQ(gems.GetText(), "0");
    ResourcesManager::Instance()->Add("Gems", 3);
    // Five frames yield three texts, because the frames after "3" repeat it.
    EXPECT_EQ(Shown(gems, 5), Texts({1, 2, 3}));
}

TEST_F(CounterWidgetsTest, CountingGoesOnAfterTheCounterWasHiddenAndShownAgain) {
    engine::Text& text = Make(R"({"type": "CoinWidget", "m_currentMoney": "."})");
    m_run.World().RunFrames(1, STEP);
    text.GetSceneObject().SetActive(false);
    // The amount changes while the object is inactive, and five frames would be plenty for two
    // steps.
    SimpleBank::Instance()->OverrideMoney(2);
    m_run.World().RunFrames(5, STEP);
    EXPECT_EQ(text.GetText(), "0");  // hidden: no counting
    text.GetSceneObject().SetActive(true);
    // No frame runs between the activation and this check, so the step comes from the activation
    // itself.
    EXPECT_EQ(text.GetText(), "1");  // the first step as it starts again
    // One step is left, so four frames give a single entry.
    EXPECT_EQ(Shown(text, 4), Texts({2}));
}

TEST_F(CounterWidgetsTest, AResourceCounterWithAZeroSpeedSaysSoAndStillCounts) {
    ResourcesManager::Instance()->RegisterResource("Gems");
    engine::Text& gems = Make(R"({"type": "ResourcesWidget", "m_currentValue": ".", "m_resource": "Gems", "m_valueInterpSpeed": 0})");
    // Checked before any frame: the message is already in the log when Make returns.
    EXPECT_TRUE(m_run.Log().Has(engine::LogLevel::Error, "m_valueInterpSpeed must be at least 1, is 0"));
    ResourcesManager::Instance()->Add("Gems", 1000);
    m_run.Frames(10);
    // The comma comes from the fixture's en_US locale.
    EXPECT_EQ(gems.GetText(), "1,000");
}

// The experience bar over the showcase's table (targets 100, 250, 500, 900, 1500).
class ExperienceBarTest : public CounterWidgetsTest {
protected:
    // The manager is made before the bar, and the labels can be read with no frame run after this
    // constructor.
    ExperienceBarTest() {
        m_run.Instantiate(R"({"name": "Xp", "components": [
            {"type": "Experience", "m_xpData": "Data/Experience/ShowcaseLevels"}, {"type": "ExperienceManager"}]})");
        engine::SceneObject& bar = m_run.Instantiate(R"({"name": "Bar", "components": [{"type": "RectNode"},
            {"type": "ExperienceWidget", "m_levelText": "Level", "m_nextLevelText": "Next", "m_progressImage": "Fill",
             "m_prefix": "Lv", "m_suffix": "up"}], "children": [
            {"name": "Level", "components": [{"type": "RectNode"}, {"type": "Text"}]},
            {"name": "Next", "components": [{"type": "RectNode"}, {"type": "Text"}]},
            {"name": "Fill", "components": [{"type": "RectNode"}, {"type": "Image", "imageType": "Filled"}]}]})");
        // The paths must match the child names in the JSON above, since the result of Find is used
        // unchecked. The three pointers are borrowed from objects in m_run's world and own
        // nothing.
        m_fill = bar.GetTransform().Find("Fill")->GetSceneObject().GetComponent<engine::Image>();
        m_level = bar.GetTransform().Find("Level")->GetSceneObject().GetComponent<engine::Text>();
        m_next = bar.GetTransform().Find("Next")->GetSceneObject().GetComponent<engine::Text>();
    }
    // Works as Shown does, but on the fill amount: the first frame is recorded whatever it holds,
    // later ones only when the float differs at all.
    std::vector<float> Fills(int frames) {
        std::vector<float> fills;
        for (int i = 0; i < frames; ++i) {
            m_run.World().RunFrames(1, STEP);
            if (fills.empty() || fills.back() != m_fill->FillAmount()) fills.push_back(m_fill->FillAmount());
        }
        return fills;
    }
    // Needs the manager that the constructor instantiated, as it goes through Instance().
    void Give(int xp) { ZDGameplay::ExperienceManager::Instance()->GiveXP(xp); }

    engine::Image* m_fill = nullptr;
    engine::Text* m_level = nullptr;
    engine::Text* m_next = nullptr;
};

TEST_F(ExperienceBarTest, TheBarRisesInStepsOfAQuarterButAtLeastTheMinimum) {
    EXPECT_EQ(m_level->GetText(), "Lv 1 up");
    EXPECT_EQ(m_next->GetText(), "Lv 2 up");
    Give(80);  // 0.8
    // 80 of the first target of 100 is a fill of 0.8. The steps are 0.8 / 4 = 0.2, then 0.6 / 4 =
    // 0.15 and so on; at 0.73993 a quarter of the rest is only 0.015, so 0.02 takes over. The 13
    // steps fit in 20 frames.
    std::vector<float> fills = Fills(20);
    // A quarter of the way while that is 0.02 or more, then 0.02 at a time, then the rest at once.
    std::vector<float> expected = {0.2f, 0.35f, 0.4625f, 0.546875f, 0.61015625f, 0.65761719f, 0.69321289f,
                                   0.71990967f, 0.73993225f, 0.75993225f, 0.77993225f, 0.79993225f, 0.8f};
    // Stops the test on a mismatch, because the loop indexes `expected` by the length of `fills`.
    ASSERT_EQ(fills.size(), expected.size());
    // The tolerance absorbs float rounding yet stays below the last step of about 0.00007, so
    // 0.79993 cannot pass for 0.8.
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5f) << i;
}

TEST_F(ExperienceBarTest, ALevelUpSetsTheLabelsAndTheBarFallsAtOnce) {
    Give(90);
    // Lets the bar settle at 0.9, so that the level-up below has to bring it down.
    Fills(40);
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 0.9f);
    Give(25);  // level 1 at 115: (115 - 100) / 150 = 0.1
    // Read with no frame run since Give, so labels and fill are set by the level-up itself, not by
    // counting.
    EXPECT_EQ(m_level->GetText(), "Lv 2 up");
    EXPECT_EQ(m_next->GetText(), "Lv 3 up");
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 0.1f);
    // A single entry shows that the bar rests at 0.1 and has no steps left to take.
    EXPECT_EQ(Fills(5), (std::vector<float>{0.1f}));
}

}  // namespace
