// The offline-earnings pop-up's amount: whole minutes times the rounded rate, written with grouping.
#include "progression/OfflineEarningsPopUp.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/GameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/scene/World.h"
#include "platform/text/ScopedLocale.h"

namespace {

// The pop-up finds its text through the child's name, so m_amountUI and the child's "Amount" must
// stay the same.
const char* POPUP = R"({"name": "Offline", "components": [{"type": "OfflineEarningsPopUp", "m_amountUI": "Amount"}],
  "children": [{"name": "Amount", "components": [{"type": "RectNode"}, {"type": "Text"}]}]})";

class PopUpWorld {
public:
    PopUpWorld() {
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        // The types are registered first, so that the template's component names can be resolved
        // when it is compiled.
        m_world = std::make_unique<engine::World>(m_registry);
        m_world->GetLog().SetEchoToStderr(false);
    }
    OfflineEarningsPopUp& Make() {
        auto tpl = m_world->Templates().CompileText(POPUP, "offline pop-up test", false);
        return *m_world->Instantiate(*tpl).GetComponent<OfflineEarningsPopUp>();
    }
    engine::World& World() { return *m_world; }

private:
    // Declared before the world, which is built on it, so it is also destroyed after it.
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
};

// The rate is rounded before it is multiplied: 30 minutes at 2.5 pay 30 * 2 = 60, not 75. Seconds
// short of a full minute are dropped, so 119 s pay for one minute.
TEST(OfflineEarningsPopUpTest, TheAmountIsWholeMinutesTimesTheRoundedRate) {
    // The expected texts group digits with commas, which depends on the locale.
    texttest::ScopedLocale locale("en_US.UTF-8");
    struct Case {
        int time;
        float perMinute;
        int amount;
        const char* text;
    } cases[] = {
        {61, 10, 10, "$10"},
        {119, 10, 10, "$10"},
        {120, 10, 20, "$20"},
        {1800, 10, 300, "$300"},
        {7200, 10, 1200, "$1,200"},
        {1800, 2.5f, 60, "$60"},   // 2.5 pays 2 a minute
        {1800, 3.5f, 120, "$120"}, // 3.5 pays 4
        {7200, 1e12f, std::numeric_limits<int>::max(), "$2,147,483,647"},  // held, not wrapped negative
    };
    for (const Case& c : cases) {
        PopUpWorld world;
        OfflineEarningsPopUp& popup = world.Make();
        popup.Configure(c.time, c.perMinute);
        EXPECT_EQ(popup.Amount(), c.amount) << c.time << " s at " << c.perMinute;
        // Reads the child's Text component, so the shown text is checked and not just the number.
        EXPECT_EQ(popup.GetSceneObject().GetTransform().Find("Amount")->GetSceneObject().GetComponent<engine::Text>()->GetText(),
                  c.text);
    }
}

TEST(OfflineEarningsPopUpTest, IsShowingFollowsThePopUpsLife) {
    PopUpWorld world;
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    OfflineEarningsPopUp& popup = world.Make();
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    world.World().Destroy(popup.GetSceneObject());
    // Destroy is followed by a frame before the check, so that the removal has been carried out.
    world.World().RunFrames(1);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
}

}  // namespace
