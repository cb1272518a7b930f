// An upgrade's cost and value curves, caps and texts.
#include "progression/UpgradeData.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/text/ScopedLocale.h"

namespace {

using ZDGameplay::UpgradeCost;
using ZDGameplay::UpgradeData;
using ZDGameplay::UpgradeLevelCap;
using ZDGameplay::UpgradeValue;

// Checks the upgrade asset as plain data, with no world, bank or manager involved. Small builders
// fill in a cost, a value and a cap, With puts them into an asset, and tables then ask it for
// numbers or texts at given levels. Cost and value share the same choice of curve, but costs are
// whole 64-bit numbers held within their range, while values are floats that an internal cap can
// stop. The text cases add a locale, which must be in force when the text is made.
UpgradeCost Cost(int64_t initial, float increase, bool exponential = false, bool quadratic = false,
                 std::vector<float> manual = {}) {
    UpgradeCost cost;
    cost.initialValue = initial;
    cost.increaseValue = increase;
    cost.exponential = exponential;
    cost.quadratic = quadratic;
    cost.manualEntry = std::move(manual);
    return cost;
}

// Takes the same arguments as Cost, except that the initial amount is a float, so fractions are
// kept.
UpgradeValue Value(float initial, float increase, bool exponential = false, bool quadratic = false,
                   std::vector<float> manual = {}) {
    UpgradeValue value;
    value.initialValue = initial;
    value.increaseValue = increase;
    value.exponential = exponential;
    value.quadratic = quadratic;
    value.manualEntry = std::move(manual);
    return value;
}

// What is left out stays at its defaults, so a cost test needs no value, and a value test passes
// empty braces for the cost.
UpgradeData With(const UpgradeCost& cost, const UpgradeValue& value = {}, const UpgradeLevelCap& cap = {}) {
    UpgradeData data;
    data.SetName("Test");
    data.SetUpgradeCostObject(cost);
    data.SetUpgradeValueObject(value);
    data.SetUpgradeLevelCapObject(cap);
    return data;
}

TEST(UpgradeDataTest, CostCurves) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    // A linear step is rounded to a whole number, halves to the even one, before it is multiplied:
    // a step of 2.5 counts as 2, so level 2 costs 104 and not 105. An exponential cost is cut off
    // instead: 100 * 1.15^4 is about 174.9 and gives 174. The quadratic curve multiplies the step
    // by the level squared, 100 + 10 * 9 = 190 at level 3. A manual table goes before the
    // exponential curve, which goes before the quadratic one, and levels past the table's end take
    // its last entry.
    struct Case {
        const char* name;
        UpgradeCost cost;
        std::vector<std::pair<int, int64_t>> levels;  // level, cost
    } cases[] = {
        {"linear", Cost(100, 50), {{0, 100}, {1, 150}, {2, 200}}},
        {"linear step 2.5 rounds to 2", Cost(100, 2.5f), {{0, 100}, {1, 102}, {2, 104}}},
        {"linear step 3.5 rounds to 4", Cost(100, 3.5f), {{0, 100}, {1, 104}, {2, 108}}},
        {"linear in 64 bits", Cost(5000000000, 1000000), {{3000, 8000000000}}},
        {"linear beyond the range holds at its end", Cost(MAX - 10, 1e15f), {{0, MAX - 10}, {1, MAX}, {2147483647, MAX}}},
        {"a negative linear cost holds at the range's other end", Cost(-MAX, -1e15f), {{2147483647, std::numeric_limits<int64_t>::min()}}},
        {"exponential", Cost(100, 1.15f, true), {{0, 100}, {1, 115}, {2, 132}, {3, 152}, {4, 174}, {5, 201}}},
        {"exponential beyond the range holds at its end", Cost(100, 10, true), {{30, MAX}}},
        {"quadratic", Cost(100, 10, false, true), {{0, 100}, {1, 110}, {3, 190}}},
        {"exponential wins over quadratic", Cost(100, 2, true, true), {{3, 800}}},
        {"manual table", Cost(0, 0, false, false, {10, 20, 40}), {{0, 10}, {1, 20}, {2, 40}, {5, 40}, {100, 40}}},
        {"manual table wins over the formulas", Cost(100, 2, true, true, {7.9f}), {{0, 7}, {9, 7}}},
    };
    for (const Case& c : cases) {
        UpgradeData data = With(c.cost);
        for (auto [level, cost] : c.levels) EXPECT_EQ(data.GetCost(level), cost) << c.name << ", level " << level;
    }
}

TEST(UpgradeDataTest, ValueCurvesAndCaps) {
    // The fields are whether there is a cap, whether it is internal, and its level. An internal
    // cap holds the value but is not reported as reached. A visible one is reported from its level
    // on but leaves the value growing.
    UpgradeLevelCap internal{true, true, 3};
    UpgradeLevelCap visible{true, false, 3};
    UpgradeLevelCap uncapped{false, true, 3};
    struct Case {
        const char* name;
        UpgradeValue value;
        UpgradeLevelCap cap;
        int level;
        // At level 5 under the internal cap of 3 the capped value is 1 + 0.5 * 3 = 2.5 and the
        // uncapped one 1 + 0.5 * 5 = 3.5. A manual table is read at the capped level in the same
        // way, so it gives entry 3, which is 4, and not entry 5, which is 6.
        float capped, uncapped;
        bool atCap;
    } cases[] = {
        {"linear", Value(1, 0.5f), {}, 2, 2, 2, false},
        {"an internal cap stops the value, not the level", Value(1, 0.5f), internal, 5, 2.5f, 3.5f, false},
        {"an internal cap below it", Value(1, 0.5f), internal, 2, 2, 2, false},
        {"a visible cap is not reached below it", Value(1, 0.5f), visible, 2, 2, 2, false},
        {"a visible cap is reached at it", Value(1, 0.5f), visible, 3, 2.5f, 2.5f, true},
        {"a visible cap does not hold the value", Value(1, 0.5f), visible, 5, 3.5f, 3.5f, true},
        {"an internal flag without a cap", Value(1, 0.5f), uncapped, 5, 3.5f, 3.5f, false},
        {"exponential", Value(2, 1.5f, true), {}, 2, 4.5f, 4.5f, false},
        {"quadratic", Value(1, 0.5f, false, true), {}, 2, 3, 3, false},
        {"manual table", Value(0, 0, false, false, {1, 2.5f}), {}, 5, 2.5f, 2.5f, false},
        {"manual table under an internal cap", Value(0, 0, false, false, {1, 2, 3, 4, 5, 6}), internal, 5, 4, 6, false},
    };
    for (const Case& c : cases) {
        UpgradeData data = With({}, c.value, c.cap);
        EXPECT_FLOAT_EQ(data.GetValue(c.level, true), c.capped) << c.name;
        EXPECT_FLOAT_EQ(data.GetValue(c.level, false), c.uncapped) << c.name;
        EXPECT_EQ(data.IsAtLevelCap(c.level), c.atCap) << c.name;
    }
}

TEST(UpgradeDataTest, ANegativeLevelHasNoManualEntry) {
    // A level past the end of a table falls back to the last entry, but one below 0 has no such
    // fallback and throws, for the cost and the value alike.
    UpgradeData data = With(Cost(0, 0, false, false, {1}), Value(0, 0, false, false, {1}));
    EXPECT_THROW(data.GetCost(-1), std::out_of_range);
    EXPECT_THROW(data.GetValue(-1, true), std::out_of_range);
}

TEST(UpgradeDataTest, TextsFollowTheFormatsAndTheCulture) {
    // At level 1 the cost is 1000 + 500 = 1500 and the value 1.5. The locale sets the separators,
    // so German turns them into 1.500 and 1,5, while the dollar sign is plain text from the format
    // and stays as it is.
    struct Case {
        const char* locale;
        const char* costFormat;     // nullptr: the default "${0}"
        const char* benefitFormat;  // nullptr: the default "{0}s"
        const char* numericFormat;
        int level;  // linear cost 1000 + 500 per level, value 1 + 0.5 per level
        const char* costText;
        const char* valueText;
    } cases[] = {
        {"en_US.UTF-8", nullptr, nullptr, "#,##0", 1, "$1,500", "1.5s"},
        {"en_US.UTF-8", nullptr, nullptr, "#,##0", 2, "$2,000", "2s"},
        {"de_DE.UTF-8", nullptr, nullptr, "#,##0", 1, "$1.500", "1,5s"},
        {"", nullptr, nullptr, "#,##0", 1, "$1,500", "1.5s"},
        {"en_US.UTF-8", nullptr, nullptr, "", 1, "$1500", "1.5s"},
        {"en_US.UTF-8", "{0} coins", "x{0:F2}", "#,##0", 3, "2,500 coins", "x2.50"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so a case's locale does not carry over into the next.
        texttest::ScopedLocale locale(c.locale);
        UpgradeData data = With(Cost(1000, 500), Value(1, 0.5f));
        if (c.costFormat) data.SetCostFormatString(c.costFormat);
        if (c.benefitFormat) data.SetBenefitFormatString(c.benefitFormat);
        // The numeric format shapes only the cost. A value takes its number format from inside the
        // placeholder, as in {0:F2}, which turns 2.5 into 2.50.
        EXPECT_EQ(data.GetCostFormatted(c.level, c.numericFormat), c.costText) << c.locale << " level " << c.level;
        EXPECT_EQ(data.GetValueFormatted(c.level), c.valueText) << c.locale << " level " << c.level;
    }
}

TEST(UpgradeDataTest, TheDefaultsAreThoseOfAFreshAsset) {
    UpgradeData data;
    // These defaults are also what the text cases above rely on where they give no format of their
    // own.
    EXPECT_EQ(data.GetName(), "override me");
    EXPECT_EQ(data.GetCostFormat(), "${0}");
    EXPECT_EQ(data.GetBenefitFormat(), "{0}s");
    EXPECT_EQ(data.GetOrder(), -1);
    EXPECT_FALSE(data.GetFreeUpgradeAfterUpgrading());
}

}  // namespace
