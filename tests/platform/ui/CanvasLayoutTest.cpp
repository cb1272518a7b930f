// Canvas layout: the scaler's factor, rectangles from anchors, pivot and offsets in canvas units
// and in pixels, placement kept across size changes, sibling order in the draw list, the
// vertical layout group and the safe area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/UiTestSupport.h"

namespace enginetest {
namespace {

using engine::LayoutRect;
using engine::ScreenRect;
using engine::Vector2;

// Checks canvas layout on the fixture's canvas by comparing computed rectangles, positions and
// draw lists with numbers worked out by hand. Most tests place nodes, change something, run a
// layout pass through UpdateLayout or a world frame, then read the result in canvas units and in
// pixels. Canvas units have their origin at the canvas centre, pixels at the lower left corner of
// the screen, and y grows upwards in both. A node's Rect is relative to its own pivot, so it has
// to be combined with the transform's position to get a place in the parent.
void ExpectRect(const LayoutRect& actual, const LayoutRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The same tolerance as for LayoutRect, but counted in pixels; ScreenRect is a separate type, so a
// canvas rectangle can't be passed here by mistake.
void ExpectPixels(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Unless a test resizes the screen, the numbers below assume 540 x 960 pixels showing 1080 x 1920
// units. A canvas point becomes a pixel by x * 0.5 + 270 and y * 0.5 + 480.
class CanvasLayoutTest : public UiTest {};

struct ScaleCase {
    int screenWidth, screenHeight;
    engine::CanvasScaleMode mode;
    float match;
    float expectedFactor;
    // Last, with a default, so that rows about the match value can leave it out.
    engine::CanvasScreenMatchMode screenMatch = engine::CanvasScreenMatchMode::MatchWidthOrHeight;
};

TEST_F(CanvasLayoutTest, ScalerMatchesTheWidthTheHeightOrABlendOfBoth) {
    const ScaleCase cases[] = {
        {540, 960, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 0.5f},
        {1080, 1920, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 1},
        {540, 1920, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 0.5f},      // narrow: width rules
        {540, 1920, engine::CanvasScaleMode::ScaleWithScreenSize, 1, 1},         // height rules
        {540, 1920, engine::CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(0.5f)},  // log blend
        {540, 1920, engine::CanvasScaleMode::ScaleWithScreenSize, 7, 1},         // match clamped to 1
        {540, 960, engine::CanvasScaleMode::ConstantPixelSize, 0, 2},
        // Expand: the smaller factor, so the whole 1080 x 1920 layout fits (match is ignored).
        {360, 960, engine::CanvasScaleMode::ScaleWithScreenSize, 1, 1 / 3.0f, engine::CanvasScreenMatchMode::Expand},
        {1280, 720, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 0.375f, engine::CanvasScreenMatchMode::Expand},
        {1080, 1920, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 1, engine::CanvasScreenMatchMode::Expand},
        // Shrink: the larger one.
        {360, 960, engine::CanvasScaleMode::ScaleWithScreenSize, 0, 0.5f, engine::CanvasScreenMatchMode::Shrink},
    };
    // Set once for all rows, though only the ConstantPixelSize row may show it; the other rows
    // would fail if this factor leaked into them.
    m_scaler->SetConstantScaleFactor(2);
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + " match " + std::to_string(c.match));
        // Each row writes the size and all three scaler settings, so no row inherits anything from
        // the one before and rows can be reordered. The blend row, for example, has a width factor
        // of 540 / 1080 = 0.5 and a height factor of 1920 / 1920 = 1; halfway between their
        // logarithms lies sqrt(0.5), about 0.707, not the plain mean 0.75.
        World().GetScreen().SetSize(c.screenWidth, c.screenHeight);
        m_scaler->SetScaleMode(c.mode);
        m_scaler->SetMatchWidthOrHeight(c.match);
        m_scaler->SetScreenMatchMode(c.screenMatch);
        EXPECT_NEAR(m_canvas->ScaleFactor(), c.expectedFactor, 1e-4f);
        LayoutRect rect = m_canvas->Rect();
        // The canvas measures the screen divided by the factor: 360 x 960 at 1/3 gives 1080 x 2880
        // units. Dividing enlarges rounding errors, hence the wider tolerance.
        EXPECT_NEAR(rect.width, static_cast<float>(c.screenWidth) / c.expectedFactor, 1e-2f);
        EXPECT_NEAR(rect.height, static_cast<float>(c.screenHeight) / c.expectedFactor, 1e-2f);
        EXPECT_NEAR(rect.Center().x, 0, 1e-3f);  // canvas space is centred
        EXPECT_NEAR(rect.Center().y, 0, 1e-3f);
        // The RectNode on the canvas object must agree with the canvas at once, as no frame or
        // layout pass has run since the size was changed.
        ExpectRect(m_canvas->GetComponent<engine::RectNode>()->Rect(), rect);
    }
}

TEST_F(CanvasLayoutTest, CanvasWithoutScalerCountsPixels) {
    // Removed immediately, because the factor is read on the next line without a frame in between.
    World().DestroyImmediate(*m_scaler);
    EXPECT_EQ(m_canvas->ScaleFactor(), 1);
    ExpectRect(m_canvas->Rect(), {-270, -480, 540, 960});
}

// One placement with its result in three spaces: around the pivot, in the canvas, and on the
// screen. A wrong pivot shows in the first, a wrong anchor in the second and a wrong scale in the
// third.
struct NodeCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    LayoutRect expectedLocal;   // Rect(): origin at the pivot
    Vector2 expectedPosition;   // Transform local x, y (the pivot in the canvas)
    ScreenRect expectedPixels;  // ScreenBounds()
};

TEST_F(CanvasLayoutTest, NodesArePlacedByAnchorsPivotSizeAndAnchoredPosition) {
    // The canvas is 1080 x 1920 units from (-540, -960); a unit is half a pixel.
    const NodeCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20},
         {-100, -50, 200, 100}, {10, 20}, {225, 465, 100, 50}},
        {"upper left", {0, 1}, {0, 1}, {0, 1}, {300, 100}, {20, -30},
         {0, -100, 300, 100}, {-520, 930}, {10, 895, 150, 50}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {-100, 200}, {0, 40},
         {-490, 0, 980, 200}, {0, -920}, {25, 20, 490, 100}},
        {"pivot right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {100, 100}, {0, 0},
         {-100, -50, 100, 100}, {0, 0}, {220, 455, 50, 50}},
    };
    // Taking "upper left": its anchor is the canvas corner (-540, 960), and adding (20, -30) puts
    // the pivot at (-520, 930). The pivot is the node's own upper left corner, so it reaches down
    // to y 830, which is pixel (830 + 960) / 2 = 895. In "bottom band" the anchors span the full
    // width, so the size delta is added to it: 1080 - 100 = 980.
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectNode& node = AddNode(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        ExpectRect(node.Rect(), c.expectedLocal);
        const engine::Vector3& local = node.GetTransform().LocalPosition();
        EXPECT_NEAR(local.x, c.expectedPosition.x, 1e-3f);
        EXPECT_NEAR(local.y, c.expectedPosition.y, 1e-3f);
        ExpectPixels(node.ScreenBounds(), c.expectedPixels);
        // Reading the anchored position back must return what was put in, whatever the anchors and
        // pivot.
        EXPECT_NEAR(node.AnchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(node.AnchoredPosition().y, c.anchored.y, 1e-3f);
    }
}

TEST_F(CanvasLayoutTest, OffsetsSetTheCornersAgainstTheAnchorsAndNest) {
    engine::RectNode& panel = AddNode("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    panel.SetOffsetMin({20, 40});
    panel.SetOffsetMax({-20, -60});
    // The corners are (-540 + 20, -960 + 40) = (-520, -920) and (540 - 20, 960 - 60) = (520, 900).
    // The centre pivot therefore sits at y -10, and relative to it the rectangle starts at -910.
    ExpectRect(panel.Rect(), {-520, -910, 1040, 1820});
    // With stretched anchors the size delta is offsetMax minus offsetMin: -20 - 20 = -40 and -60 -
    // 40 = -100. It is negative because the panel is smaller than its parent.
    EXPECT_EQ(panel.SizeDelta(), (Vector2{-40, -100}));
    EXPECT_NEAR(panel.AnchoredPosition().y, -10, 1e-3f);
    EXPECT_EQ(panel.OffsetMin(), (Vector2{20, 40}));
    EXPECT_EQ(panel.OffsetMax(), (Vector2{-20, -60}));

    // A child pinned to the panel's lower right corner.
    engine::RectNode& badge = AddNode("Badge", &panel.GetTransform(), {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10});
    // Relative to the panel's pivot, its lower right corner is (520, -910); the anchored position
    // (-10, 10) moves the badge's pivot to (510, -900).
    EXPECT_NEAR(badge.GetTransform().LocalPosition().x, 510, 1e-3f);
    EXPECT_NEAR(badge.GetTransform().LocalPosition().y, -900, 1e-3f);
    // Canvas rectangle (410, -910)..(510, -860): pixels from (475, 25), 50 x 25.
    ExpectPixels(badge.ScreenBounds(), {475, 25, 50, 25});
    EXPECT_TRUE(badge.ContainsScreenPoint({480, 30}));
    // Five pixels left of the badge's edge at 475, yet still inside the panel: only the node's own
    // rectangle counts.
    EXPECT_FALSE(badge.ContainsScreenPoint({470, 30}));
}

TEST_F(CanvasLayoutTest, TemplateOffsetsAndAnchoredPositionReplaceThePosition) {
    auto source = Compile(R"({"name": "Bar", "position": [999, 999, 5], "components": [
        {"type": "RectNode", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "offsetMin": [10, -120], "offsetMax": [-10, -20]},
        {"type": "Image", "color": "#FF000080"}]})");
    // Instantiated under the canvas, since the stretched anchors need a parent rectangle to be
    // measured against.
    engine::SceneObject& bar = World().Instantiate(*source, &CanvasTransform());
    auto* node = bar.GetComponent<engine::RectNode>();
    // The bar runs from 960 - 120 = 840 up to 960 - 20 = 940. Its pivot is on the top edge, so the
    // local rectangle hangs from 0 down to -100 and the transform's y is 940, not the template's
    // 999.
    ExpectRect(node->Rect(), {-530, -100, 1060, 100});
    EXPECT_NEAR(bar.GetTransform().LocalPosition().x, 0, 1e-3f);
    EXPECT_NEAR(bar.GetTransform().LocalPosition().y, 940, 1e-3f);
    EXPECT_EQ(bar.GetTransform().LocalPosition().z, 5);  // depth is kept
    EXPECT_EQ(bar.GetComponent<engine::Image>()->GetColor(), (engine::Color{1, 0, 0, 128 / 255.0f}));
}

TEST_F(CanvasLayoutTest, AnchoredPlacementSurvivesAScreenResize) {
    engine::RectNode& corner = AddNode("Corner", nullptr, {0, 1}, {0, 1}, {0, 1}, {300, 100}, {20, -30});
    engine::RectNode& centre = AddNode("Centre", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    World().GetScreen().SetSize(540, 1200);  // still half a pixel per unit: the canvas is 2400 high
    World().Tick(FRAME);
    // The top edge moved from 960 to 1200, so the pivot follows to 1200 - 30 = 1170 while the
    // anchored position stays at -30.
    EXPECT_NEAR(corner.GetTransform().LocalPosition().y, 1170, 1e-3f);
    EXPECT_NEAR(corner.AnchoredPosition().y, -30, 1e-3f);
    ExpectPixels(corner.ScreenBounds(), {10, 1135, 150, 50});
    ExpectPixels(centre.ScreenBounds(), {245, 575, 50, 50});
}

TEST_F(CanvasLayoutTest, TransformMovesAndScaleAreKeptByTheLayoutPass) {
    engine::RectNode& node = AddNode("Moving", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    node.GetTransform().SetLocalPosition({200, -100, 0});  // as a tween or an animation would
    node.GetTransform().SetLocalScale({2, 2, 1});
    World().Tick(FRAME);
    // Anchors and pivot are all at the centre, so the anchored position equals the new local
    // position; the pass must take the move over instead of putting the node back.
    EXPECT_EQ(node.AnchoredPosition(), (Vector2{200, -100}));
    // Scaled by 2 about its pivot, the node covers 200 x 200 units from (100, -200), which is 100
    // x 100 pixels from (320, 380).
    ExpectPixels(node.ScreenBounds(), {320, 380, 100, 100});
    EXPECT_TRUE(m_canvas->DrawList().empty());  // a node without a graphic draws nothing
}

TEST_F(CanvasLayoutTest, DrawListIsDepthFirstInSiblingOrderLaterInFront) {
    engine::Image& a = AddImage("A", {0, 0}, {100, 100});
    AddImage("A1", {0, 0}, {50, 50}, &a.GetTransform());
    engine::Image& b = AddImage("B", {0, 0}, {100, 100});
    AddImage("C", {0, 0}, {100, 100});
    engine::Image& hidden = AddImage("Hidden", {0, 0}, {100, 100});
    hidden.GetSceneObject().SetActive(false);
    engine::Image& off = AddImage("Off", {0, 0}, {100, 100});
    off.SetEnabled(false);
    engine::Text& label = *b.GetSceneObject().AddComponent<engine::Text>();  // after B's image

    auto names = [&] {
        // A fresh pass comes first, so each call sees the sibling order as it is now.
        m_canvas->UpdateLayout();
        std::vector<std::string> out;
        for (const auto& item : m_canvas->DrawList()) {
            out.push_back(item.graphic->Name() + (item.graphic->GetKind() == engine::Graphic::Kind::Text ? "(text)" : ""));
            // The name has just been pushed, so size() - 1 is this item's index; order must count
            // up from 0 without gaps, even where hidden graphics were skipped.
            EXPECT_EQ(item.order, static_cast<int>(out.size()) - 1);
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "B", "B(text)", "C"}));
    // The move takes along both graphics on the object, and the text stays in front of the image.
    b.GetTransform().SetAsLastSibling();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "C", "B", "B(text)"}));
    // Inactive and disabled siblings keep their index. With A taken out the order is C, Hidden,
    // Off, B, so index 3 puts A between Off and B.
    a.GetTransform().SetSiblingIndex(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "A1", "B", "B(text)"}));
    EXPECT_EQ(label.GetKind(), engine::Graphic::Kind::Text);
}

TEST_F(CanvasLayoutTest, DrawItemsCarryPixelsAndScaleForTheRenderer) {
    engine::Text& text = *AddNode("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {0, 100})
                              .GetSceneObject()
                              .AddComponent<engine::Text>();
    text.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    m_canvas->UpdateLayout();
    ASSERT_EQ(m_canvas->DrawList().size(), 1u);
    const engine::CanvasDrawItem& item = m_canvas->DrawList()[0];
    EXPECT_EQ(item.canvas, m_canvas);
    EXPECT_NEAR(item.pixelScale, 0.75f, 1e-5f);  // half a pixel per unit, times 1.5
    // 400 x 80 units times 0.75 is 300 x 60 pixels, centred on pixel (270, 480 + 100 / 2) = (270,
    // 530).
    ExpectPixels(item.bounds, {120, 500, 300, 60});
    EXPECT_NEAR(item.corners[1].x, 120, 1e-3f);  // upper left
    EXPECT_NEAR(item.corners[1].y, 560, 1e-3f);
    ExpectPixels(item.bounds, text.Node()->ScreenBounds());
}

TEST_F(CanvasLayoutTest, VerticalLayoutGroupStacksChildrenInSiblingOrder) {
    engine::RectNode& list = AddNode("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 500});
    auto& group = *list.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom one.
    group.SetPadding({10, 10, 20, 0});
    group.SetSpacing(5);
    group.SetChildAlignment(engine::Alignment::UpperCenter);
    engine::RectNode& first = AddNode("First", &list.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    engine::RectNode& skipped = AddNode("Skipped", &list.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    skipped.GetSceneObject().SetActive(false);
    // Its anchors and the position (77, 77) are there to be overruled by the group.
    engine::RectNode& second = AddNode("Second", &list.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {77, 77});

    // The list spans (-200, -250)..(200, 250) in canvas space: content from y 230 down.
    auto canvasRect = [](const engine::RectNode& n) {
        const engine::Vector3& p = n.GetTransform().LocalPosition();
        LayoutRect r = n.Rect();
        return LayoutRect{p.x + r.x, p.y + r.y, r.width, r.height};
    };
    m_canvas->UpdateLayout();
    // First fills 230 down to 130; after the gap of 5, Second fills 125 down to 75. The inactive
    // child between them takes neither height nor an extra gap.
    ExpectRect(canvasRect(first), {-100, 130, 200, 100});
    ExpectRect(canvasRect(second), {-50, 75, 100, 50});

    group.SetChildAlignment(engine::Alignment::LowerRight);
    group.SetControlChildWidth(true);
    m_canvas->UpdateLayout();
    // The stack is 100 + 5 + 50 = 155 high and now rests on the bottom edge at -250, which puts
    // First at -250 + 50 + 5 = -195. The driven width is 400 - 10 - 10 = 380.
    ExpectRect(canvasRect(first), {-190, -195, 380, 100});
    ExpectRect(canvasRect(second), {-190, -250, 380, 50});  // height kept, width driven
    EXPECT_EQ(second.AnchorMin(), (Vector2{0, 1}));              // driven from the upper left

    group.SetControlChildHeight(true);  // (480 - 5) / 2 each
    m_canvas->UpdateLayout();
    // First goes from 230 down to -7.5, the gap ends at -12.5, and Second reaches exactly -250.
    ExpectRect(canvasRect(first), {-190, -7.5f, 380, 237.5f});
    ExpectRect(canvasRect(second), {-190, -250, 380, 237.5f});
}

// Laid out by the UiSystem's passes (World frames, not UpdateLayout called by hand): a pass runs
// only when something it depends on changed, and the draw list it leaves is the one a fresh pass
// would make.
TEST_F(CanvasLayoutTest, APassRunsOnlyAfterAChangeAndShowsIt) {
    engine::Image& a = AddImage("A", {0, 0}, {100, 100});
    engine::Image& b = AddImage("B", {300, 0}, {100, 100});
    engine::RectNode& list = AddNode("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 500}, {0, -400});
    auto& group = *list.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
    engine::Image& row = AddImage("Row", {0, 0}, {200, 100}, &list.GetTransform());
    engine::SceneObject& scenery = World().CreateObject("Scenery");  // not UI
    // Several frames, so that follow-up passes from the setup or an earlier case are over before a
    // stamp is taken.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) World().Tick(FRAME);
    };
    // The draw list as names and pixel bounds.
    auto drawn = [&] {
        // Rounded to whole pixels, so float noise doesn't count as a change. Colour isn't part of
        // the text, so the colour case can expect an unchanged list.
        std::string out;
        for (const auto& item : m_canvas->DrawList()) {
            const ScreenRect& r = item.bounds;
            out += item.graphic->Name() + "(" + std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) +
                   "," + std::to_string(std::lround(r.width)) + "," + std::to_string(std::lround(r.height)) + ") ";
        }
        return out;
    };
    settle();
    struct Case {
        const char* change;
        std::function<void()> make;
        bool laidOut;  // and the draw list differs
    };
    // The cases run in order on the same world and build on each other: "the same size again"
    // needs the size set just before it, and "and on" needs the graphic switched off. Nothing may
    // use b after the case that destroys its object.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a scene object moves", [&] { scenery.GetTransform().SetPosition({1, 2, 3}); }, false},
        {"a colour", [&] { a.SetColor({1, 0, 0, 1}); }, false},
        {"an element moves", [&] { a.GetTransform().SetLocalPosition({100, 0, 0}); }, true},
        {"its parent turns", [&] { list.GetTransform().SetLocalEulerAngles({0, 0, 90}); }, true},
        {"a size", [&] { b.Node()->SetSizeDelta({200, 100}); }, true},
        {"the same size again", [&] { b.Node()->SetSizeDelta({200, 100}); }, false},
        {"a layout group's padding", [&] { group.SetPadding({0, 0, 40, 0}); }, true},
        {"a graphic switched off", [&] { b.SetEnabled(false); }, true},
        {"and on", [&] { b.SetEnabled(true); }, true},
        {"an element's object deactivated", [&] { row.GetSceneObject().SetActive(false); }, true},
        {"and activated", [&] { row.GetSceneObject().SetActive(true); }, true},
        {"the sibling order", [&] { a.GetTransform().SetAsLastSibling(); }, true},
        {"an element destroyed (gone from that frame's draw list)", [&] { World().Destroy(b.GetSceneObject()); }, true},
        {"a new element", [&] { AddImage("New", {0, 300}, {10, 10}); }, true},
        {"the screen's size", [&] { World().GetScreen().SetSize(1080, 1920); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        settle();
        uint64_t stamp = m_canvas->LayoutStamp();
        std::string before = drawn();
        c.make();
        // Exactly one frame: the change has to show in the very next one.
        World().Tick(FRAME);
        EXPECT_EQ(m_canvas->LayoutStamp() != stamp, c.laidOut);
        std::string kept = drawn();
        EXPECT_EQ(kept != before, c.laidOut) << kept;
        // Forces a pass and compares. A difference would mean that the frame skipped a pass it
        // needed, or that one pass wasn't enough to reach the final layout.
        m_canvas->UpdateLayout();
        EXPECT_EQ(drawn(), kept) << "a fresh pass draws otherwise";
        settle();
        // Read again, as the change and the forced pass may both have moved the stamp; from here a
        // frame without changes must leave it alone.
        uint64_t settled = m_canvas->LayoutStamp();
        World().Tick(FRAME);
        EXPECT_EQ(m_canvas->LayoutStamp(), settled) << "passes go on after the change";
    }
}

// A panel that fits its rows: its height is padding + rows + gaps, and hiding a row (a device
// without vibration) closes the gap at once instead of leaving a hole.
TEST_F(CanvasLayoutTest, AFittingGroupTakesTheHeightOfItsStackAndShrinksWhenARowIsHidden) {
    // The height of 999 is a value that fitting must replace.
    engine::RectNode& panel = AddNode("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 999});
    auto& group = *panel.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetPadding({0, 0, 30, 40});
    group.SetSpacing(20);
    group.SetChildAlignment(engine::Alignment::UpperCenter);
    group.SetFitHeight(true);
    AddNode("Title", &panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 120});
    engine::RectNode& row = AddNode("Row", &panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 100});
    engine::RectNode& close = AddNode("Close", &panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 110});

    m_canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 30 + 120 + 100 + 110 + 2 * 20 + 40);
    EXPECT_FLOAT_EQ(panel.Rect().height, 440);
    // Counted down from the panel's top at 440 / 2 = 220, past the padding, two rows and two gaps,
    // to the middle of Close, 55 below its top: -125.
    EXPECT_NEAR(close.GetTransform().LocalPosition().y, 220 - 30 - 120 - 20 - 100 - 20 - 55, 1e-3f);

    row.GetSceneObject().SetActive(false);
    m_canvas->UpdateLayout();
    // The hidden row takes its gap with it: 440 - 100 - 20 = 320. A single pass must both shrink
    // the panel and move the rows, as the new top at 160 is what the next check counts from.
    EXPECT_FLOAT_EQ(panel.Rect().height, 320);
    EXPECT_NEAR(close.GetTransform().LocalPosition().y, 160 - 30 - 120 - 20 - 55, 1e-3f) << "straight under the title";

    // Fitting goes off before the size is set, so the pass that follows has no reason to overwrite
    // the 500.
    group.SetFitHeight(false);
    panel.SetSizeDelta({600, 500});
    m_canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(panel.Rect().height, 500) << "without fitting, the height is the panel's own";
}

TEST_F(CanvasLayoutTest, SafeAreaInCanvasUnits) {
    World().GetScreen().SetSafeArea({0, 40, 540, 880});
    engine::LayoutRect safe = m_canvas->SafeArea();
    // 40 pixels are cut off at each end, which is 80 units: the area starts at -960 + 80 = -880
    // and is 1920 - 160 = 1760 high.
    ExpectRect(safe, {-540, -880, 1080, 1760});
    EXPECT_EQ(m_canvas->ScreenToCanvasPoint({270, 480}), (Vector2{0, 0}));
    // The upper right corner has the same numbers in both spaces: 540 * 0.5 + 270 = 540 and 960 *
    // 0.5 + 480 = 960.
    EXPECT_EQ(m_canvas->CanvasToScreenPoint({540, 960}), (Vector2{540, 960}));
}

TEST_F(CanvasLayoutTest, NestedCanvasBelongsToTheRootCanvas) {
    engine::RectNode& inner = AddNode("Inner", nullptr, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    inner.GetSceneObject().AddComponent<engine::Canvas>();
    AddImage("InInner", {0, 0}, {10, 10}, &inner.GetTransform());
    EXPECT_FALSE(inner.GetComponent<engine::Canvas>()->IsRootCanvas());
    EXPECT_EQ(inner.RootCanvas(), m_canvas);
    // The anchors cover the left half of the outer canvas, 540 of 1080 units, at full height.
    ExpectRect(inner.Rect(), {0, 0, 540, 1920});  // laid out like any node, not sized by the screen
    std::vector<engine::Canvas*> canvases = Ui().Canvases();
    // Just the root is listed; the nested canvas's graphics arrive in the root's draw list
    // instead.
    ASSERT_EQ(canvases.size(), 1u);
    m_canvas->UpdateLayout();
    ASSERT_EQ(m_canvas->DrawList().size(), 1u);
    // Inner spans x -540 to 0, so its centre is at (-270, 0), pixel (135, 480). The 10-unit image
    // is 5 pixels wide around it and starts 2.5 before.
    ExpectPixels(m_canvas->DrawList()[0].bounds, {132.5f, 477.5f, 5, 5});
}

}  // namespace
}  // namespace enginetest
