#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// A path of cubic Bezier curves joined end to end, stored as control points in the local frame
// of its object: knot, handle, handle, knot, ..., knot (3 points per curve plus 1; curve c uses
// points 3c to 3c + 3). Each knot has one constraint mode, shared with the handle before and the
// handle after it (the mode of control point i is entry (i + 1) / 3). In a closed loop the last
// knot lies on the first and the first and last mode entries are equal.
//
// Evaluation takes one parameter t from 0 (start) to 1 (end): directly, each curve taking an
// equal share of t, or by arc length (m_distributedEvaluation), each curve taking a share in
// proportion to its length, measured once when the component is created (later edits of the
// points do not re-measure it). Evaluation is main-thread only and costs O(curves) by arc length.
//
// Configured fields:
//   m_points                  control points, local frame (3 per curve plus 1)
//   m_modes                   one BezierControlPointMode per knot ("Free", "Aligned", "Mirrored")
//   m_loop                    the path is closed
//   m_distributedEvaluation   GetPoint maps t by arc-length shares
//   m_isInWorldSpace          GetPoint answers and SetControlPoint takes world coordinates
//   m_showDirection, m_directionColour, m_stepsPerCurve, m_directionScale,
//   m_renderWhenNotSelected   how a level editor shows the path (read by no game code)
// A spline without a whole number of curves in m_points, or with a mode list of the wrong length,
// is reported when created (object and field named) and evaluated with the safe shape: too few
// points give the reset spline, extra points are dropped, missing modes are Free.
class Spline : public engine::Component {
public:
    enum class BezierControlPointMode : int { Free = 0, Aligned = 1, Mirrored = 2 };

    static void Describe(engine::ComponentType<Spline>& type);

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    // (control points - 1) / 3.
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    bool Loop() const { return m_loop; }
    // Closing the loop puts the last knot on the first and gives it the first knot's mode.
    void SetLoop(bool loop);
    // The stored list itself.
    std::vector<engine::Vector3>& Points() { return m_points; }
    const std::vector<engine::Vector3>& Points() const { return m_points; }

    // The point at t (t >= 1: the end; t < 0: the start), in world coordinates when
    // m_isInWorldSpace, else in the local frame. Evaluating fewer than 4 points throws
    // std::logic_error.
    engine::Vector3 GetPoint(float t) const;
    // The point at t in the local frame, by arc-length shares when `distributedEvaluation`.
    engine::Vector3 GetPointInternal(float t, bool distributedEvaluation) const;
    // The parametric first derivative at t (equal shares) in the local frame: the path's tangent,
    // with the length of the derivative (t >= 1: the end of the last curve).
    engine::Vector3 GetVelocity(float t) const;
    // The unit tangent at t in the frame GetPoint answers in (world coordinates when
    // m_isInWorldSpace, else the local frame); zero where the derivative vanishes.
    engine::Vector3 GetDirection(float t) const;
    // The path's length between two parameters (either order, clamped to 0..1), as a sum of
    // chords in the local frame over the raw parameter; about `accuracy` chords for any range.
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy = 50) const;
    // The sampled point nearest to `worldPos` (GetPoint at t = 0, step, 2 step, ... below 1) and
    // its parameter in `normalizedT`; -1 and the zero vector when no sample is at a finite distance.
    engine::Vector3 FindClosestPoint(const engine::Vector3& worldPos, float& normalizedT, float accuracy = 100) const;

    // Editing (level tools). Indices outside the control points throw std::out_of_range.
    engine::Vector3 GetControlPoint(int index) const;
    // Stores a point (world coordinates when m_isInWorldSpace); a knot carries its handles along,
    // then the knot's mode is enforced keeping the handle on the edited side.
    void SetControlPoint(int index, const engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    // Inserts a knot in the middle of the chord of curve `point` - 1, with handles one unit either
    // side along x; nothing for `point` <= 0 or 3 x `point` > ControlPointCount().
    void AddPointAtIndex(int point);
    // The reset step when there are no points; otherwise nothing.
    void InitSpline();
    // One straight curve (1,0,0)..(4,0,0) with two Free knots; the shares are not re-measured.
    void Reset();

    // Each curve's share of the path length (measured when created).
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }

    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    const engine::Color& GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }
    bool IsInWorldSpace() const { return m_isInWorldSpace; }

    // The Bezier formulas (u clamped to 0..1, except in the quadratic derivative).
    static engine::Vector3 QuadraticPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2, float u);
    static engine::Vector3 QuadraticFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                                    const engine::Vector3& p2, float u);
    static engine::Vector3 CubicPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float u);
    static engine::Vector3 CubicFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                                const engine::Vector3& p2, const engine::Vector3& p3, float u);
    // 0.2 for accuracy <= 0, else 1 / accuracy clamped to 0.001..0.2.
    static float AccuracyToStepSize(float accuracy);

    void OnCreate() override;

private:
    struct CurvePlace {
        size_t first;  // index of the curve's first control point
        float u;       // parameter within the curve, 0..1
    };
    CurvePlace PlaceOf(float p) const;         // p in path parameter (equal shares)
    float DistributedParameter(float t) const;  // arc-length t to path parameter
    void RequireCurve() const;
    void CheckConfiguration();
    void CalculateDistribution();
    void MoveKnot(size_t index, const engine::Vector3& point);  // local frame, carries the handles
    void EnforceMode(int index);
    size_t Index(int index) const;  // checked

    // Configured.
    std::vector<engine::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    engine::Color m_directionColour{0, 1, 0, 1};
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;

    std::vector<float> m_segmentDistribution;
};

}  // namespace ZDGameplay
