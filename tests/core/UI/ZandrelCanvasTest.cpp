/*
 * Checks how a canvas child is fitted to the screen's safe area and how the background image is
 * shown or hidden. Each test builds a canvas from a template, with optional extra fields, and
 * reads back the anchors and offsets that the component wrote to its RectNode. The safe area is
 * normally set before the canvas is built; a later change is taken up when a child is added under
 * the rectangle.
 */
#include "core/UI/ZandrelCanvas.h"

#include <gtest/gtest.h>

#include "core/UI/CoreTestWorld.h"
#include "platform/ui/Canvas.h"

namespace {

// A 540 x 960 canvas (one unit a pixel) whose SafeArea child follows the screen's safe area.
std::string CanvasWith(const std::string& zandrelFields) {
    // The extra fields are pasted straight after the last field, so they must be empty or begin
    // with a comma. The rectangle starts as a centred 10 x 10 box, so the stretched anchors the
    // tests expect can only come from the component.
    return R"({"name": "PopUpCanvas", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Background", "components": [{"type": "Image"}]},
        {"name": "SafeArea", "components": [
          {"type": "RectNode", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [10, 10]},
          {"type": "ZandrelCanvas", "m_canvas": ".", "m_backgroundImage": "/PopUpCanvas/Background")" +
           zandrelFields + R"(}]}]})";
}

class ZandrelCanvasTest : public ::testing::Test {
protected:
    // Runs a frame before returning, so the rectangle and the background are read after the
    // component has had its start.
    engine::SceneObject& Build(const std::string& fields = "") {
        auto tpl = m_test.World().Templates().CompileText(CanvasWith(fields), "canvas test", false);
        engine::SceneObject& canvas = m_test.World().Instantiate(*tpl);
        m_test.Run(1);
        return canvas;
    }
    engine::RectNode& SafeArea(engine::SceneObject& canvas) {
        return *canvas.GetTransform().Find("SafeArea")->GetSceneObject().GetComponent<engine::RectNode>();
    }
    coretest::CoreTestWorld m_test;
};

TEST_F(ZandrelCanvasTest, TheRectangleKeepsInsideTheSafeArea) {
    // The rectangle is x, y, width and height from the bottom left: 960 - (40 + 860) leaves 60
    // above. The upper offset is negative because it points inward from the top edge.
    m_test.World().GetScreen().SetSafeArea({0, 40, 540, 860});  // 40 px below, 60 px above
    engine::RectNode& rect = SafeArea(Build());
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_NEAR(rect.OffsetMin().y, 40, 1e-3);
    EXPECT_NEAR(rect.OffsetMax().y, -60, 1e-3);
    EXPECT_NEAR(rect.Rect().height, 860, 1e-3);
}

// (use top, use bottom) -> lower and upper offsets for a safe area of 40 below and 60 above.
TEST_F(ZandrelCanvasTest, EachEdgeFollowsTheSafeAreaOnlyWhenAsked) {
    struct Case {
        const char* fields;
        float lower;
        float upper;
    };
    // An edge that is switched off goes to the canvas edge, offset 0, while the other keeps its
    // inset.
    const Case cases[] = {
        {R"(, "m_useTopSafeArea": false)", 40, 0},
        {R"(, "m_useBottomSafeArea": false)", 0, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        m_test.World().GetScreen().SetSafeArea({0, 40, 540, 860});
        engine::RectNode& rect = SafeArea(Build(c.fields));
        EXPECT_NEAR(rect.OffsetMin().y, c.lower, 1e-3);
        EXPECT_NEAR(rect.OffsetMax().y, c.upper, 1e-3);
    }
}

// With the safe area starting at the bottom edge, the 60 px above it are not kept clear: the
// rectangle fills the full 960. Compare the next test, where an area starting at 30 insets both
// edges.
TEST_F(ZandrelCanvasTest, ASafeAreaFromTheBottomEdgeOnlyStretchesTheRectangle) {
    m_test.World().GetScreen().SetSafeArea({0, 0, 540, 900});
    engine::RectNode& rect = SafeArea(Build());
    EXPECT_NEAR(rect.Rect().height, 960, 1e-3);
    EXPECT_NEAR(rect.OffsetMax().y, 0, 1e-3);
}

TEST_F(ZandrelCanvasTest, AChangedSafeAreaAppliesWhenThePopUpsUnderItChange) {
    engine::SceneObject& canvas = Build();
    engine::RectNode& rect = SafeArea(canvas);
    EXPECT_NEAR(rect.OffsetMin().y, 0, 1e-3);
    m_test.World().GetScreen().SetSafeArea({0, 30, 540, 900});
    // No frame is run after this, so adding the child is by itself enough to apply the new area.
    // The upper inset is 960 - (30 + 900) = 30.
    m_test.World().CreateObject("PopUp", &rect.GetTransform());
    EXPECT_NEAR(rect.OffsetMin().y, 30, 1e-3);
    EXPECT_NEAR(rect.OffsetMax().y, -30, 1e-3);
}

// The switch is the m_bgSprite field: without it the background object is deactivated, and with it
// the object stays active and its Image carries that sprite.
TEST_F(ZandrelCanvasTest, TheBackgroundShowsTheSpriteOrHides) {
    engine::SceneObject& plain = Build();
    EXPECT_FALSE(plain.GetTransform().Find("Background")->GetSceneObject().ActiveSelf());
    engine::SceneObject& withSprite = Build(R"(, "m_bgSprite": "PopUpBackdrop")");
    engine::SceneObject& background = withSprite.GetTransform().Find("Background")->GetSceneObject();
    EXPECT_TRUE(background.ActiveSelf());
    EXPECT_EQ(background.GetComponent<engine::Image>()->Sprite(), "PopUpBackdrop");
}

}  // namespace
