// The back button (Escape, the Android back key): a lone pop-up that allows it closes, two pop-ups
// or one that refuses stay open with nothing behind them moving, and without pop-ups the top
// screen goes back when there is a screen below it.
#include "ui/SystemBackButton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"
#include "platform/ui/Canvas.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"
#include "ui/UiTestWorld.h"

namespace uitest {
namespace {

using ZDCore::UI::PopUpBase;
using ZDCore::UI::PopUpInfo;
using ZDUserInterface::ScreenManager;

class SystemBackButtonTest : public ::testing::Test {
protected:
    SystemBackButtonTest() { m_ui.Make(R"({"name": "Back", "components": [{"type": "SystemBackButton"}]})"); }

    // Escape, then time for an outro to end.
    void Back() {
        m_ui.World().GetInput().QueueBack();
        m_ui.Run(30);
    }
    PopUpInfo* Show() { return PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/PopUpInfo"); }
    ScreenManager::ScreenModel Page(const std::string& name) {
        ScreenManager::ScreenModel model;
        model.source = m_ui.World().Templates().CompileText(
            R"({"name": ")" + name + R"(", "components": [{"type": "RectNode"}, {"type": "Screen"}]})", name, false);
        model.path = "Test/" + name;
        return model;
    }

    UiTestWorld m_ui;
};

TEST_F(SystemBackButtonTest, ClosesALonePopUp) {
    Show();
    m_ui.Run(1);
    Back();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(SystemBackButtonTest, TwoPopUpsStayOpenUntilOneIsClosed) {
    PopUpInfo* first = Show();
    Show();
    m_ui.Run(1);
    Back();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    first->Close();
    m_ui.Run(30);
    Back();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(SystemBackButtonTest, WithoutPopUpsTheTopScreenGoesBackWhenThereIsOneBelow) {
    ScreenManager& screens = *ScreenManager::Instance();
    screens.SetRootCanvas(m_ui.Ui().GetComponent<engine::Canvas>());
    screens.PushScreen(Page("Below"), false);
    Back();
    EXPECT_EQ(screens.GetScreenStackCount(), 1);  // nothing to go back to: the only screen stays
    screens.PushScreen(Page("Top"), false);
    Show();
    m_ui.Run(1);
    Back();  // the pop-up in front takes it
    EXPECT_EQ(screens.GetScreenStackCount(), 2);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    Back();
    ASSERT_EQ(screens.GetScreenStackCount(), 1);
    EXPECT_EQ(screens.GetCurrentScreen()->GetSceneObject().Name(), "Below");
    EXPECT_FALSE(m_ui.Log().Has(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace uitest
