// The score widget: following the score on the game screen, and closing a game on the game-over
// screen with its record badges.
#include "ui/ScoreWidget.h"

#include <gtest/gtest.h>

#include "progression/EconomyTestWorld.h"
#include "progression/ScoreManager.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::ScoreManager;

// Builds the widget with a child for each field, found by name. The placement string decides how
// it behaves; the rest of the template is the same on each screen, so differences between screens
// come from that string alone.
std::string Widget(const std::string& where, bool useUpdatedRecords = false) {
    return R"({"name": "Scores", "components": [{"type": "RectNode"},
      {"type": "ScoreWidget", "m_where": ")" + where + R"(", "m_score": "S", "m_bestScore": "B", "m_sessionBestScore": "P",
       "m_suffix": " pts", "m_bestTag": "BestTag", "m_dailyBestTag": "DailyTag", "m_toDisableOnBest": ["NoBest1", "NoBest2"],
       "m_toDisableOnSessionBest": ["NoRecord"], "m_useUpdatedRecords": )" + (useUpdatedRecords ? "true" : "false") + R"(}],
      "children": [
        {"name": "S", "components": [{"type": "RectNode"}, {"type": "Text"}]},
        {"name": "B", "components": [{"type": "RectNode"}, {"type": "Text"}]},
        {"name": "P", "components": [{"type": "RectNode"}, {"type": "Text"}]},
        {"name": "BestTag"}, {"name": "DailyTag"}, {"name": "NoBest1"}, {"name": "NoBest2"}, {"name": "NoRecord"}]})";
}

// The child must exist and carry a Text; neither lookup is checked.
std::string TextOf(engine::SceneObject& widget, const char* child) {
    return widget.GetTransform().Find(child)->GetSceneObject().GetComponent<engine::Text>()->GetText();
}
bool Active(engine::SceneObject& widget, const char* child) {
    return widget.GetTransform().Find(child)->GetSceneObject().ActiveSelf();
}

TEST(ScoreWidgetTest, TheGameOverScreenMarksNewRecordsAndClosesTheGame) {
    // The first three values set up the game, the last four are the expected visibility of the
    // tags and of the objects that a record hides. At 95 against 100 and 90 the session record
    // hides "NoRecord" but leaves both "NoBest" objects showing.
    struct Case {
        int score, best, sessionBest;
        bool useUpdatedRecords;
        bool bestTag, dailyTag, noBest, noRecord;
    } cases[] = {
        {120, 100, 90, false, true, false, false, false},
        {120, 100, 90, true, true, false, false, false},  // the texts show what was read either way
        {95, 100, 90, false, false, true, true, false},
        {80, 100, 90, false, false, false, true, true},
        {90, 100, 90, false, false, false, true, true},    // equal is no record
        {100, 100, 90, false, false, true, true, false},   // equal to the best: a session best only
    };
    for (const Case& c : cases) {
        EconomyTestWorld run;
        // The best score goes into the settings before this case touches the manager, which reads
        // it from there under this key.
        run.World().Settings().SetInt("bestScoreDetaulf", c.best);
        ScoreManager& manager = *ScoreManager::Instance();
        // The session best can only come from a finished game: the first score is added and closed
        // with UpdateScores, and the second belongs to a game still open when the widget appears.
        // The first stays below the stored best, so it leaves that unchanged.
        manager.AddScore(c.sessionBest);
        manager.UpdateScores();
        manager.AddScore(c.score);
        engine::SceneObject& widget = run.Instantiate(Widget("GAMEOVER", c.useUpdatedRecords));
        // During this frame the widget fills its texts, compares the scores and closes the game.
        run.Frames(1);
        std::string name = std::to_string(c.score) + " over " + std::to_string(c.best) + "/" + std::to_string(c.sessionBest);
        EXPECT_EQ(Active(widget, "BestTag"), c.bestTag) << name;
        EXPECT_EQ(Active(widget, "DailyTag"), c.dailyTag) << name;
        EXPECT_EQ(Active(widget, "NoBest1"), c.noBest) << name;
        EXPECT_EQ(Active(widget, "NoBest2"), c.noBest) << name;
        EXPECT_EQ(Active(widget, "NoRecord"), c.noRecord) << name;
        EXPECT_EQ(TextOf(widget, "S"), std::to_string(c.score) + " pts") << name;
        // The text keeps the best score from before the game closed: with 120 over 100 it reads
        // "100 pts", while the manager below already holds 120.
        EXPECT_EQ(TextOf(widget, "B"), std::to_string(c.best) + " pts") << name;
        EXPECT_EQ(TextOf(widget, "P"), std::to_string(c.sessionBest) + " pts") << name;
        // A session best alone is silent; the sound belongs to beating the overall best.
        EXPECT_EQ(run.TakeSounds(), c.bestTag ? std::vector<std::string>{"NewRecord"} : std::vector<std::string>{}) << name;
        EXPECT_EQ(manager.Score(), 0) << name;  // closed once
        // Closing raises each record on its own: 95 leaves the best at 100 and lifts the session
        // best from 90 to 95.
        EXPECT_EQ(manager.BestScore(), std::max(c.best, c.score)) << name;
        EXPECT_EQ(manager.BestSessionScore(), std::max(c.sessionBest, c.score)) << name;
    }
}

TEST(ScoreWidgetTest, OnTheGameScreenTheScoreFollowsAndAPlacementSwitchSetsItUpAgain) {
    EconomyTestWorld run;
    run.World().Settings().SetInt("bestScoreHard", 70);
    // Two widgets share one manager and differ only in placement, so each change below shows which
    // of them reacts.
    engine::SceneObject& game = run.Instantiate(Widget("GAME"));
    engine::SceneObject& start = run.Instantiate(Widget("START"));
    run.Frames(1);
    ScoreManager& manager = *ScoreManager::Instance();
    manager.AddScore(5);
    // No frame runs after AddScore, so the text has to change within the call.
    EXPECT_EQ(TextOf(game, "S"), "5 pts");
    EXPECT_EQ(TextOf(start, "S"), "0 pts");  // the start screen does not follow the score
    // A new placement has its own best score, here the 70 stored above, and both widgets pick it
    // up at once, including the one that ignores score changes.
    manager.ChangePlacement("Hard");
    EXPECT_EQ(TextOf(game, "S"), "0 pts");
    EXPECT_EQ(TextOf(game, "B"), "70 pts");
    EXPECT_EQ(TextOf(start, "B"), "70 pts");

    manager.AddScore(9);
    game.SetActive(false);
    game.SetActive(true);  // shown again: set up again
    // Nine points were added just before, yet the text starts over at 0 once the widget has been
    // hidden and shown again.
    EXPECT_EQ(TextOf(game, "S"), "0 pts");
}

}  // namespace
