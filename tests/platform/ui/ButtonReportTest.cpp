// The report's "buttons" section: what an input script needs to find and press a control.
#include <gtest/gtest.h>

#include "platform/ui/ButtonReport.h"
#include "platform/ui/UiTestSupport.h"

namespace enginetest {
namespace {

using engine::Vector2;

// Builds a small canvas of buttons, runs frames, then compares the JSON from ButtonReport::Collect
// with the scene. The first test pins the fields of an entry, the second feeds the reported rects
// back in as pointer input, and the third checks the order across canvases and the empty result.
// Expected pixels assume the fixture's half pixel per canvas unit.
class ButtonReportTest : public UiTest {};

TEST_F(ButtonReportTest, ListsEachShownButtonWithItsPathLabelFlagAndPixelRect) {
    engine::Button& play = AddButton("Play", {-200, 400}, {300, 120});
    engine::RectNode& caption =
        AddNode("Caption", &play.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    caption.GetSceneObject().AddComponent<engine::Text>()->SetText("<b>Play</b>");
    AddButton("Locked", {200, 400}, {300, 120}).SetInteractable(false);
    // Two ways of not being shown, an inactive object and a disabled component; both must be left
    // out, which is why the report has 2 entries and not 4.
    AddButton("Hidden", {0, 0}, {100, 100}).GetSceneObject().SetActive(false);
    AddButton("Off", {0, -200}, {100, 100}).SetEnabled(false);
    World().Tick(FRAME);

    nlohmann::ordered_json report = engine::ButtonReport::Collect(World());
    ASSERT_EQ(report.size(), 2u) << report.dump(2);
    EXPECT_EQ(report[0]["path"], "Canvas/Play");
    EXPECT_EQ(report[0]["label"], "Play");  // what shows, without the tags
    EXPECT_EQ(report[0]["interactable"], true);
    // 300 x 120 canvas units centred at (-200, 400): half that in pixels around (170, 680).
    EXPECT_EQ(report[0]["rect"], (nlohmann::ordered_json{{"x", 95.0}, {"y", 650.0}, {"width", 150.0}, {"height", 60.0}}));
    EXPECT_EQ(report[1]["path"], "Canvas/Locked");
    // Locked was given no Text, so its label is an empty string, but the key is still there.
    EXPECT_EQ(report[1]["label"], "");
    EXPECT_EQ(report[1]["interactable"], false);
}

TEST_F(ButtonReportTest, APressAtTheCentreOfTheReportedRectPressesThatButton) {
    AddButton("Left", {-300, -500}, {200, 200});
    AddButton("Right", {300, 700}, {240, 160});
    World().Tick(FRAME);
    // Collect runs once, before the first press, so both presses use rects taken from the same
    // frame.
    for (const auto& entry : engine::ButtonReport::Collect(World())) {
        const auto& r = entry["rect"];
        Vector2 centre{r["x"].get<float>() + r["width"].get<float>() / 2, r["y"].get<float>() + r["height"].get<float>() / 2};
        CallLog::Clear();
        World().GetInput().QueuePointerDown(centre);
        // Down and up each get a frame of their own.
        World().Tick(FRAME);
        World().GetInput().QueuePointerUp(centre);
        World().Tick(FRAME);
        std::string name = entry["path"].get<std::string>().substr(std::string("Canvas/").size());
        // Comparing the whole log also catches a second press or one on the other button.
        EXPECT_EQ(CallLog::Take(), std::vector<std::string>{name + ":Pressed"});
    }
}

TEST_F(ButtonReportTest, CanvasesComeBackToFrontAndAWorldWithoutUiHasNone) {
    engine::SceneObject& front = World().CreateObject("Front");
    front.AddComponent<engine::Canvas>()->SetSortingOrder(5);
    AddButton("OnFront", {0, 0}, {100, 100}, &front.GetTransform());
    AddButton("OnBack", {0, 0}, {100, 100});
    World().Tick(FRAME);
    nlohmann::ordered_json report = engine::ButtonReport::Collect(World());
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["path"], "Canvas/OnBack");
    EXPECT_EQ(report[1]["path"], "Front/OnFront");

    EndWorld();
    testsupport::TestWorld bare;
    // An empty array, not null: the two compare unequal in this JSON library.
    EXPECT_EQ(engine::ButtonReport::Collect(bare.World()), nlohmann::ordered_json::array());
}

}  // namespace
}  // namespace enginetest
