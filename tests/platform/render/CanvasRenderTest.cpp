// How the Renderer turns the canvases' draw lists into canvas items (null back-end).
#include "platform/render/RenderTestSupport.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace enginetest {
namespace {

using engine::UiItem;

// Each test builds a canvas tree from JSON with Make, runs Frame() and then reads the image and
// label items left in LastFrame().ui. A change to the tree is therefore checked only after another
// Frame(). Expected pixel values follow from a 540 x 960 screen with y counted upwards from the
// bottom, so an element without an offset is centred at (270, 480). The last test changes graphics
// step by step and compares the items kept between frames with items made again after a layout
// pass.
class CanvasRenderTest : public RenderWorldTest {};

// Shared by several tests, which rely on its order and names: Back, Gauge and Label become items
// 0, 1 and 2, and the last test looks these children up by name. Empty has a fill amount of 0 and
// yields no item, so a new child placed before Label would shift the indices.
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
    // Two images and one label go out together, so three items still cost a single call.
    EXPECT_EQ(stats.drawCalls, 1);
    const auto& ui = Renderer().LastFrame().ui;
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
    // A visible area needs at least three corners. The check also keeps the loop below from
    // passing on an empty list.
    ASSERT_GE(gauge.points.size(), 3u);
    for (size_t i = 0; i < gauge.points.size(); ++i) {
        // From the bottom, clockwise, half a turn: the left half of the rectangle.
        EXPECT_LE(gauge.points[i].x, 270.0f + 1e-3f);
        // The gauge is 100 wide around x = 270, so it spans 220 to 320 and its left half 220 to
        // 270. The margin of 0.001 absorbs float rounding.
        EXPECT_GE(gauge.points[i].x, 220.0f - 1e-3f);
        // The local coordinates give each point as a fraction of the whole rectangle, not of the
        // filled part, measured from the lower left corner (220, 530). A point at (270, 630) has
        // local (0.5, 1).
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
    // The tags split the text where the style changes: a plain "Go " with its space kept, then a
    // bold "now".
    ASSERT_EQ(label.runs.size(), 2u);
    EXPECT_EQ(label.runs[0].text, "Go ");
    EXPECT_TRUE(label.runs[1].bold);
    EXPECT_FLOAT_EQ(label.rect.width, 200.0f);
    // The rectangle is already in pixels, 200 x 40 after the doubling, and toScreen puts it in
    // place. Centred at (270, 480), its lower left corner is (270 - 100, 480 - 20) = (170, 460).
    engine::Vector3 lowerLeft = label.toScreen.MultiplyPoint3x4({label.rect.x, label.rect.y, 0});
    EXPECT_NEAR(lowerLeft.x, 170.0f, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, 460.0f, 1e-3f);
}

TEST_F(CanvasRenderTest, AnUnknownSpriteIsARectangleWithOneWarning) {
    Make(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "components": [{"type": "RectNode"}, {"type": "Image", "sprite": "Star"}]},
      {"name": "B", "components": [{"type": "RectNode"}, {"type": "Image", "sprite": "Star"}]}]})");
    Frame();
    // Two images over two frames give four chances to complain about "Star". The second frame
    // shows that the warning is not repeated for each frame either.
    Frame();
    EXPECT_EQ(Renderer().LastFrame().ui.at(0).image.shape, engine::UiShape::Rectangle);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Star"), std::string::npos);
}

// The canvas items stay from frame to frame while nothing changes; every change of what a graphic
// draws shows in the next frame as a frame made afresh would show it.
TEST_F(CanvasRenderTest, CanvasItemsFollowEveryChangeOfTheirGraphics) {
    engine::SceneObject& hud = Make(kHud);
    auto* gauge = hud.GetTransform().Find("Gauge")->GetSceneObject().GetComponent<engine::Image>();
    auto* back = hud.GetTransform().Find("Back")->GetSceneObject().GetComponent<engine::Image>();
    auto* label = hud.GetTransform().Find("Label")->GetSceneObject().GetComponent<engine::Text>();
    // The items as text: kind, colour, points (images) or runs and size (labels).
    auto items = [&] {
        std::string out;
        for (const UiItem& item : Renderer().LastFrame().ui) {
            if (item.kind == UiItem::Kind::Image) {
                const engine::UiImage& i = item.image;
                // Of the colour only red is written, so a colour case must change red to count as
                // a difference. Points are written as x in tenths of a pixel, which hides float
                // noise.
                out += "image " + std::to_string(int(i.shape)) + " " + std::to_string(i.color.r) + " " +
                       std::to_string(i.points.size());
                for (const engine::Vector2& p : i.points) out += " " + std::to_string(std::lround(p.x * 10));
            } else {
                out += "label " + std::to_string(std::lround(item.label.fontSize));
                for (const engine::TextRun& run : item.label.runs) out += " [" + run.text + "]";
            }
            out += "; ";
        }
        return out;
    };
    Frame();
    struct Case {
        const char* change;
        std::function<void()> make;
        bool differs;
    };
    // The cases build on each other and their order matters. "The same fill again" expects no
    // difference only because the case before it set 0.25, and switching rich text off changes
    // nothing only because the text has already become "Wait".
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a fill", [&] { gauge->SetFillAmount(0.25f); }, true},
        {"the same fill again", [&] { gauge->SetFillAmount(0.25f); }, false},
        {"a colour", [&] { back->SetColor({0, 1, 0, 1}); }, true},
        {"a sprite", [&] { back->SetSprite("Circle"); }, true},
        {"a fill method", [&] { gauge->SetFillMethod(engine::FillMethod::Horizontal); }, true},
        {"a text", [&] { label->SetText("Wait"); }, true},
        {"a font size", [&] { label->SetFontSize(30); }, true},
        {"rich text off", [&] { label->SetRichText(false); }, false},  // "Wait" has no tags
        {"a graphic switched off", [&] { back->SetEnabled(false); }, true},
        {"an element moved", [&] { label->GetTransform().SetLocalPosition({0, -200, 0}); }, false},  // labels carry their place elsewhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::string before = items();
        c.make();
        Frame();
        std::string kept = items();
        // The first comparison catches a stale item that missed a change, and also a difference
        // where none is expected.
        EXPECT_EQ(kept != before, c.differs) << kept;
        // Made afresh (a layout pass makes every item again), they are the same.
        World().GetSystem<engine::UiSystem>()->LayoutChanged();
        Frame();
        EXPECT_EQ(items(), kept);
    }
}

}  // namespace
}  // namespace enginetest
