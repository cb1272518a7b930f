// How the Renderer turns the canvases' draw lists into canvas items (null back-end).
#include "platform/render/RenderTestSupport.h"

namespace enginetest {
namespace {

using engine::UiItem;

// Each test builds a canvas from inline JSON, renders it with Frame and reads the items the
// renderer kept in LastFrame().ui. Items are looked up by index, so the order of the children in
// the JSON matters to the checks. The tests cover item order and draw calls, the geometry of a
// partly filled image, the scaling and placement of a label, and the fallback for an unknown
// sprite.
class CanvasRenderTest : public RenderWorldTest {};

// Four children with one trait each: a plain sprite, a half-filled radial image, text with markup,
// and an image filled to 0 that must leave no item. Moving a child shifts the indices that the
// tests use.
const char* const kHud = R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
  {"name": "Back", "components": [{"type": "RectNode", "sizeDelta": [300, 200]}, {"type": "Image", "sprite": "Panel"}]},
  {"name": "Gauge", "components": [{"type": "RectNode", "anchoredPosition": [0, 100], "sizeDelta": [100, 100]},
    {"type": "Image", "sprite": "Circle", "color": [1, 0, 0], "imageType": "Filled", "fillMethod": "Radial360",
     "fillOrigin": 0, "fillClockwise": true, "fillAmount": 0.5}]},
  {"name": "Label", "components": [{"type": "RectNode", "sizeDelta": [200, 50]},
    {"type": "Text", "text": "Go <b>now</b>", "fontSize": 20, "alignment": "MiddleCenter"}]},
  {"name": "Empty", "components": [{"type": "RectNode", "sizeDelta": [10, 10]},
    {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]}
]})";

TEST_F(CanvasRenderTest, DrawsTheCanvasInItsOrderWithOneCall) {
    Make(kHud);
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.uiImages, 2);  // the empty fill shows nothing
    EXPECT_EQ(stats.uiLabels, 1);
    EXPECT_EQ(stats.drawCalls, 1);
    const auto& ui = Renderer().LastFrame().ui;
    // Fatal on purpose: the lines below index three items.
    ASSERT_EQ(ui.size(), 3u);
    EXPECT_EQ(ui[0].kind, UiItem::Kind::Image);
    EXPECT_EQ(ui[0].image.shape, engine::UiShape::RoundedRectangle);
    EXPECT_EQ(ui[1].image.shape, engine::UiShape::Circle);
    EXPECT_EQ(ui[2].kind, UiItem::Kind::Label);
}

TEST_F(CanvasRenderTest, AFilledImageKeepsOnlyItsFilledPartInScreenPixels) {
    Make(kHud);
    Frame();
    const engine::UiImage& gauge = Renderer().LastFrame().ui.at(1).image;
    // 540 x 960 screen, canvas units are pixels: the gauge is centred at (270, 580).
    EXPECT_EQ(gauge.pixelSize, (engine::Vector2{100, 100}));
    EXPECT_EQ(gauge.color, (engine::Color{1, 0, 0, 1}));
    // Fewer than three points would enclose no area.
    ASSERT_GE(gauge.points.size(), 3u);
    for (size_t i = 0; i < gauge.points.size(); ++i) {
        // From the bottom, clockwise, half a turn: the left half of the rectangle.
        EXPECT_LE(gauge.points[i].x, 270.0f + 1e-3f);
        EXPECT_GE(gauge.points[i].x, 220.0f - 1e-3f);
        // The local coordinates run from 0 to 1 across the whole rectangle, not just the filled
        // part: the left edge at 220 gives 0 and the cut at 270 gives 0.5. Points and local
        // coordinates match by index.
        EXPECT_NEAR(gauge.local[i].x, (gauge.points[i].x - 220.0f) / 100.0f, 1e-4f);
        EXPECT_NEAR(gauge.local[i].y, (gauge.points[i].y - 530.0f) / 100.0f, 1e-4f);
    }
}

TEST_F(CanvasRenderTest, ALabelCarriesItsRunsSizeInPixelsAndPlacement) {
    Make(R"({"name": "Hud", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [270, 480]}],
      "children": [{"name": "Label", "components": [{"type": "RectNode", "sizeDelta": [100, 20]},
        {"type": "Text", "text": "Go <b>now</b>", "fontSize": 10, "alignment": "LowerRight"}]}]})");
    Frame();
    const engine::UiLabel& label = Renderer().LastFrame().ui.at(0).label;
    EXPECT_FLOAT_EQ(label.fontSize, 20.0f);  // the screen is twice the reference size
    EXPECT_EQ(label.alignment, engine::Alignment::LowerRight);
    // The markup splits the text into a plain run and a bold one, and the space stays with the
    // first.
    ASSERT_EQ(label.runs.size(), 2u);
    EXPECT_EQ(label.runs[0].text, "Go ");
    EXPECT_TRUE(label.runs[1].bold);
    // The scale of 2 applies to the rectangle as well: 100 canvas units become 200 pixels.
    EXPECT_FLOAT_EQ(label.rect.width, 200.0f);
    // The rectangle is 200 x 40 pixels around the screen's centre at (270, 480), so its lower left
    // corner lands at (270 - 100, 480 - 20).
    engine::Vector3 lowerLeft = label.toScreen.MultiplyPoint3x4({label.rect.x, label.rect.y, 0});
    EXPECT_NEAR(lowerLeft.x, 170.0f, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 460.0f, 1e-3f);
}

TEST_F(CanvasRenderTest, AnUnknownSpriteIsARectangleWithOneWarning) {
    Make(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "components": [{"type": "RectNode"}, {"type": "Image", "sprite": "Star"}]},
      {"name": "B", "components": [{"type": "RectNode"}, {"type": "Image", "sprite": "Star"}]}]})");
    // Two images over two frames look up the missing sprite again and again, yet only one warning
    // may appear.
    Frame();
    Frame();
    EXPECT_EQ(Renderer().LastFrame().ui.at(0).image.shape, engine::UiShape::Rectangle);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Star"), std::string::npos);
}

}  // namespace
}  // namespace enginetest
