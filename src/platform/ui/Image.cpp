/*
 * Turns a rectangle and the fill settings into the polygon that shows, and guards those settings.
 * VisibleShape cuts the rectangle along one axis itself and hands a radial fill to RadialShape,
 * which builds a triangle fan from the centre using BorderPoint for its two ends. The fill amount
 * is clamped both on write and on read, because a configured value reaches the field without
 * passing the setter.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Degrees per radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// The point of the rectangle's border seen from its centre at `degrees`.
Vector2 BorderPoint(const LayoutRect& rect, float degrees) {
    float radians = degrees / kDegrees;
    Vector2 d{std::cos(radians), std::sin(radians)};
    float inf = std::numeric_limits<float>::infinity();
    // Distance along the ray to the vertical edges, and below to the horizontal ones; the nearer
    // edge is where the ray leaves. A near-zero component counts as infinitely far instead of
    // dividing by almost nothing. For 200 x 100 at 45 degrees: tx is about 141, ty about 71, so
    // the point is 50 right and 50 up, on the top edge.
    float tx = std::abs(d.x) > 1e-6f ? rect.width * 0.5f / std::abs(d.x) : inf;
    float ty = std::abs(d.y) > 1e-6f ? rect.height * 0.5f / std::abs(d.y) : inf;
    return rect.Center() + d * std::min(tx, ty);
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

}  // namespace

float Image::FillAmount() const { return std::clamp(m_fillAmount, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (m_fillAmount == amount) return;
    m_fillAmount = amount;
    Changed();
}

std::vector<Vector2> Image::VisibleShape(const LayoutRect& rect) const {
    Vector2 lo = rect.Min(), hi = rect.Max();
    // A simple image returns before the empty checks, so it gives four corners even for a
    // rectangle of zero size.
    if (m_type == ImageType::Simple) return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    float amount = FillAmount();
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return {};
    if (m_fillMethod == FillMethod::Radial360) return RadialShape(rect, amount);
    if (m_fillMethod == FillMethod::Horizontal) {
        // With width 200 and amount 0.25 the strip is 50 wide, against the right edge for origin 1
        // and against the left for any other value.
        float w = rect.width * amount;
        if (m_fillOrigin == 1) lo.x = hi.x - w;
        else hi.x = lo.x + w;
    } else {
        float h = rect.height * amount;
        if (m_fillOrigin == 1) lo.y = hi.y - h;
        else hi.y = lo.y + h;
    }
    return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
}

std::vector<Vector2> Image::RadialShape(const LayoutRect& rect, float amount) const {
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // SetFillOrigin stores its value unchecked, so the clamp keeps the index inside the table.
    float start = kStart[std::clamp(m_fillOrigin, 0, 3)];
    // With y up, angles grow counterclockwise, so a clockwise sweep runs negative.
    float direction = m_fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    // Corners the sweep passes, in the order it passes them.
    std::vector<std::pair<float, Vector2>> corners;
    Vector2 lo = rect.Min(), hi = rect.Max(), c = rect.Center();
    for (Vector2 corner : {lo, Vector2{lo.x, hi.y}, hi, Vector2{hi.x, lo.y}}) {
        float angle = std::atan2(corner.y - c.y, corner.x - c.x) * kDegrees;
        // How far the sweep turns before it meets this corner. In a square, clockwise from the
        // bottom (-90), the lower-left corner at -135 gives 45 and the upper-left at 135 gives
        // 135; a half fill sweeps 180 and takes just these two.
        float along = Wrap360((angle - start) * direction);
        // Strict bounds leave out a corner lying exactly on the start or the end, which
        // BorderPoint already supplies.
        if (along > 0 && along < sweep) corners.emplace_back(along, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> fan{c, BorderPoint(rect, start)};
    for (const auto& [along, corner] : corners) fan.push_back(corner);
    // At a full fill this lands on the start point again, up to rounding, and closes the fan.
    fan.push_back(BorderPoint(rect, start + direction * sweep));
    return fan;
}

void Image::OnCreate() {
    Graphic::OnCreate();
    // The valid range depends on the method, so it is checked here, once both configured fields
    // are in place.
    bool validOrigin = m_fillMethod == FillMethod::Radial360 ? (m_fillOrigin >= 0 && m_fillOrigin <= 3)
                                                             : (m_fillOrigin == 0 || m_fillOrigin == 1);
    if (!validOrigin) {
        Log::Error("Image: fillOrigin " + std::to_string(m_fillOrigin) + " does not fit the fill method; using 0",
                   &GetSceneObject());
        m_fillOrigin = 0;
    }
}

void Image::Describe(ComponentType<Image>& type) {
    DescribeGraphic(type);
    type.Field("sprite", &Image::m_sprite)
        .Field("imageType", &Image::m_type)
        .Field("fillMethod", &Image::m_fillMethod)
        .Field("fillOrigin", &Image::m_fillOrigin)
        .Field("fillClockwise", &Image::m_fillClockwise)
        .Field("fillAmount", &Image::m_fillAmount);
    type.Operation("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
