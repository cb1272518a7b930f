// The level's pause: the World's clock stands still while any pop-up is open, however many, and
// runs on when the last one has gone (or when the pause itself goes).
#include "play/LevelPause.h"

#include <gtest/gtest.h>

#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpInfo.h"
#include "ui/UiTestWorld.h"

namespace {

using ZDCore::UI::PopUpBase;
using ZDCore::UI::PopUpInfo;

class LevelPauseTest : public ::testing::Test {
protected:
    bool Paused() { return m_ui.World().GetTime().Paused(); }
    PopUpInfo* Show() { return PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/PopUpInfo"); }
    // Closes the pop-up and gives its outro time to end.
    void Close(PopUpInfo* popup) {
        popup->Close();
        m_ui.Run(60);
    }

    uitest::UiTestWorld m_ui;
    engine::SceneObject& m_pause = m_ui.Make(R"({"name": "Pause", "components": [{"type": "LevelPause"}]})");
};

TEST_F(LevelPauseTest, TheClockStandsStillWhileAnyPopUpIsOpen) {
    EXPECT_FALSE(Paused());
    PopUpInfo* first = Show();
    EXPECT_TRUE(Paused());
    PopUpInfo* second = Show();
    Close(first);
    EXPECT_TRUE(Paused()) << "one is still open";
    const double stood = m_ui.World().GetTime().GameTime();
    m_ui.Run(30);
    EXPECT_EQ(m_ui.World().GetTime().GameTime(), stood);
    Close(second);
    EXPECT_FALSE(Paused());
    m_ui.Run(1);
    EXPECT_GT(m_ui.World().GetTime().GameTime(), stood);
}

TEST_F(LevelPauseTest, APauseMadeWhileAPopUpIsOpenStartsPausedAndGoingLeavesTheClockRunning) {
    m_ui.World().Destroy(m_pause);
    m_ui.Run(1);
    Show();
    EXPECT_FALSE(Paused());  // no pause in this World
    engine::SceneObject& late = m_ui.Make(R"({"name": "LatePause", "components": [{"type": "LevelPause"}]})");
    EXPECT_TRUE(Paused());
    m_ui.World().Destroy(late);
    m_ui.Run(1);
    EXPECT_FALSE(Paused());
}

}  // namespace
