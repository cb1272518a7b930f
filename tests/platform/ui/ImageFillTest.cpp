// Image fill: the amount is clamped to 0..1, and the visible shape of horizontal, vertical and
// radial fills from each origin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/UiTestSupport.h"

namespace enginetest {
namespace {

using engine::FillMethod;
using engine::Vector2;

// Area of a triangle fan (the first point is shared by every triangle).
float FanArea(const std::vector<Vector2>& fan) {
    // Half the cross product of two edges is a triangle's area. The absolute value makes the
    // winding irrelevant, and overlapping triangles count twice, so a fan that folds over itself
    // misses the expected area. The loop bound is written as i + 1 < size so that an empty fan
    // gives 0 instead of wrapping around.
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 o, Vector2 q, Vector2 r) { return (q.x - o.x) * (r.y - o.y) - (q.y - o.y) * (r.x - o.x); };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    // The point is inside when it isn't on different sides of two edges. A zero counts for neither
    // sign, so points on an edge are inside, whichever way the triangle winds.
    bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// An empty fan covers nothing.
bool FanCovers(const std::vector<Vector2>& fan, Vector2 p) {
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        if (InTriangle(p, fan[0], fan[i], fan[i + 1])) return true;
    return false;
}

class ImageFillTest : public UiTest {
protected:
    engine::Image& Filled(FillMethod method, int origin, bool clockwise, float amount) {
        // 100 x 100 makes the areas easy to read: an amount of 0.25 should show 2500.
        engine::Image& image = AddImage("Gauge", {0, 0}, {100, 100});
        image.SetType(engine::ImageType::Filled);
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillClockwise(clockwise);
        image.SetFillAmount(amount);
        return image;
    }
};

TEST_F(ImageFillTest, FillAmountIsClampedWhenSetAndWhenConfigured) {
    engine::Image& image = AddImage("Gauge", {0, 0}, {100, 100});
    const std::pair<float, float> cases[] = {{0.49975f, 0.49975f}, {1.5f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}};
    for (auto [set, expected] : cases) {
        image.SetFillAmount(set);
        EXPECT_FLOAT_EQ(image.FillAmount(), expected) << "set " << set;
    }
    // The same limit has to hold for a value that comes from a template rather than from the
    // setter.
    auto source = Compile(R"({"name": "G", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 3}]})");
    engine::SceneObject& g = World().Instantiate(*source, &CanvasTransform());
    EXPECT_FLOAT_EQ(g.GetComponent<engine::Image>()->FillAmount(), 1);
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;
    Vector2 inside, outside;  // points of the 100 x 100 rectangle centred on the origin
};

// The radial origins used here are 0 bottom, 1 right, 2 top and 3 left; horizontal fills use 0
// left and 1 right, and the vertical row uses 1 for the top. An eighth from the right, clockwise,
// is the triangle (0, 0), (50, 0), (50, -50) with area 1250, which holds (45, -20) but not its
// mirror image (45, 20).
TEST_F(ImageFillTest, VisibleShapeFollowsMethodOriginAndDirection) {
    const FillCase cases[] = {
        {"radial half from the bottom, clockwise: left half", FillMethod::Radial360, 0, true, 0.5f, 5000, {-25, 40}, {25, 40}},
        {"radial quarter from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, 2500, {-25, -25}, {-25, 25}},
        {"radial quarter from the bottom, counter-clockwise", FillMethod::Radial360, 0, false, 0.25f, 2500, {25, -25}, {-25, -25}},
        {"radial half from the top, clockwise: right half", FillMethod::Radial360, 2, true, 0.5f, 5000, {25, -40}, {-25, 40}},
        {"radial eighth from the right, clockwise", FillMethod::Radial360, 1, true, 0.125f, 1250, {45, -20}, {45, 20}},
        {"radial three quarters from the left", FillMethod::Radial360, 3, true, 0.75f, 7500, {25, -25}, {-25, -25}},
        {"radial full", FillMethod::Radial360, 0, true, 1, 10000, {49, 49}, {51, 0}},
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, 3000, {-45, 0}, {-15, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 3000, {45, 0}, {15, 0}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 5000, {0, 25}, {0, -25}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image& image = Filled(c.method, c.origin, c.clockwise, c.amount);
        std::vector<Vector2> fan = image.VisibleShape(image.Node()->Rect());
        // The area alone can't tell a left half from a right half, so one point inside and one
        // outside fix the side and the direction.
        EXPECT_NEAR(FanArea(fan), c.expectedArea, 0.5f);
        EXPECT_TRUE(FanCovers(fan, c.inside));
        EXPECT_FALSE(FanCovers(fan, c.outside));
        // Each row makes its own image and removes it again, so they don't pile up on the canvas.
        World().Destroy(image.GetSceneObject());
    }
}

TEST_F(ImageFillTest, NothingShowsAtZeroAndASimpleImageShowsWhole) {
    engine::Image& empty = Filled(FillMethod::Radial360, 0, true, 0);
    // Zero gives no points at all, not a shape without area.
    EXPECT_TRUE(empty.VisibleShape(empty.Node()->Rect()).empty());
    engine::Image& simple = AddImage("Plain", {0, 0}, {100, 50});
    simple.SetFillAmount(0.1f);  // ignored by a simple image
    // The whole 100 x 50 rectangle, although the amount was set to 0.1.
    EXPECT_NEAR(FanArea(simple.VisibleShape(simple.Node()->Rect())), 5000, 1e-3f);
    EXPECT_FALSE(simple.HasSprite());
}

TEST_F(ImageFillTest, RadialFillOfAWideRectangleStopsAtItsBorder) {
    engine::Image& image = AddImage("Wide", {0, 0}, {200, 50});
    image.SetType(engine::ImageType::Filled);
    // Method, origin and direction aren't set here, so the test also relies on their defaults.
    image.SetFillAmount(0.5f);  // radial from the bottom, clockwise: the left half
    std::vector<Vector2> fan = image.VisibleShape(image.Node()->Rect());
    // The left half is 100 x 50. On a rectangle that isn't square the sweep must still end at the
    // border, so no point may lie right of the middle or beyond 25 above or below it.
    EXPECT_NEAR(FanArea(fan), 5000, 0.5f);
    for (Vector2 p : fan) {
        EXPECT_LE(p.x, 1e-3f);
        EXPECT_LE(std::abs(p.y), 25 + 1e-3f);
    }
}

TEST_F(ImageFillTest, AFillOriginThatDoesNotFitTheMethodIsReported) {
    // 3 is an origin for radial fills, but a horizontal fill has just two sides to start from. The
    // value falls back to 0 and the error names it; the object is still created.
    auto source = Compile(R"({"name": "G", "components": [{"type": "Image", "fillMethod": "Horizontal", "fillOrigin": 3}]})");
    engine::SceneObject& g = World().Instantiate(*source, &CanvasTransform());
    EXPECT_EQ(g.GetComponent<engine::Image>()->FillOrigin(), 0);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "fillOrigin 3"));
}

}  // namespace
}  // namespace enginetest
