#include "app/StrokeRetimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
using Event = InputScript::Event;
using Type = InputScript::Type;
using engine::Vector3;

// The point at arc length `s` along from -> vertices (s clamped to the path).
class Polyline {
public:
    Polyline(const Vector3& from, const std::vector<Vector3>& vertices) {
        m_points.push_back(from);
        m_points.insert(m_points.end(), vertices.begin(), vertices.end());
        m_lengths.push_back(0);
        for (size_t i = 1; i < m_points.size(); ++i)
            m_lengths.push_back(m_lengths.back() + Vector3::Distance(m_points[i - 1], m_points[i]));
    }
    float Length() const { return m_lengths.back(); }
    Vector3 At(float s) const {
        auto after = std::upper_bound(m_lengths.begin(), m_lengths.end(), s);
        if (after == m_lengths.end()) return m_points.back();
        size_t i = static_cast<size_t>(after - m_lengths.begin());
        float span = m_lengths[i] - m_lengths[i - 1];
        return Vector3::LerpUnclamped(m_points[i - 1], m_points[i], span > 0 ? (s - m_lengths[i - 1]) / span : 1.0f);
    }

private:
    std::vector<Vector3> m_points;
    std::vector<float> m_lengths;
};

// One stroke written out again at the pace. `frame` is the new frame of the stroke's latest
// pointer state; every emitted event goes one frame or more past it.
class StrokeWriter {
public:
    StrokeWriter(InputScript& out, float pace, const Event& press, int frame)
        : m_out(out), m_pace(pace), m_frame(frame), m_at(*press.world), m_runStart(*press.world) {
        m_out.Add(Event::AtWorld(m_frame, Type::Down, *press.world));
    }
    int Frame() const { return m_frame; }
    // The pointer moved to `point` in the next frame of the original.
    void MoveTo(const Vector3& point) {
        if (point == m_at) return Rest(1);
        m_run.push_back(point);
        m_at = point;
    }
    // The pointer stayed where it was for `frames` frames.
    void Rest(int frames) {
        if (frames <= 0) return;
        Flush();
        m_frame += frames;
    }
    void Release(const Vector3& point) {
        Flush();
        m_out.Add(Event::AtWorld(++m_frame, Type::Up, point));
    }
    // The stretch of movement so far, one point a frame, a shorter last step onto its end.
    void Flush() {
        if (m_run.empty()) return;
        Polyline path(m_runStart, m_run);
        // A path of a whole number of steps takes that many frames, not one more for rounding.
        int steps = std::max(1, static_cast<int>(std::ceil(path.Length() / m_pace - 1e-4f)));
        for (int k = 1; k <= steps; ++k)
            m_out.Add(Event::AtWorld(++m_frame, Type::Move, k == steps ? m_run.back() : path.At(m_pace * float(k))));
        m_runStart = m_run.back();
        m_run.clear();
    }

private:
    InputScript& m_out;
    float m_pace;
    int m_frame;
    Vector3 m_at;
    Vector3 m_runStart;
    std::vector<Vector3> m_run;
};

void RequireFloorPoint(const Event& e, const Event& press) {
    if (!e.world)
        throw std::invalid_argument("re-timing a stroke needs floor points: the stroke pressed at frame " +
                                    std::to_string(press.frame) + " has a point in screen pixels at frame " +
                                    std::to_string(e.frame));
}
}  // namespace

std::string StrokeRetimer::Pace::Label() const {
    char units[32];
    std::snprintf(units, sizeof units, unitsPerFrame == std::floor(unitsPerFrame) ? "%.1f" : "%g",
                  static_cast<double>(unitsPerFrame));
    return std::strtof(name.c_str(), nullptr) == unitsPerFrame ? name + " u/f" : name + " " + units;
}

const std::vector<StrokeRetimer::Pace>& StrokeRetimer::SolutionPaces() {
    static const std::vector<Pace> paces = {{"careful", 0.1f}, {"typical", 0.3f}, {"quick", 1.0f}};
    return paces;
}

const std::vector<StrokeRetimer::Pace>& StrokeRetimer::BypassPaces() {
    static const std::vector<Pace> paces = {{"quick", 1.0f}, {"flick", 2.5f}};
    return paces;
}

const StrokeRetimer::Pace& StrokeRetimer::PaceNamed(const std::string& name) {
    for (const auto* list : {&SolutionPaces(), &BypassPaces()})
        for (const Pace& pace : *list)
            if (pace.name == name) return pace;
    throw std::invalid_argument("no pace named '" + name + "' (careful, typical, quick or flick)");
}

InputScript StrokeRetimer::AtPace(const InputScript& script, float unitsPerFrame) {
    if (!(unitsPerFrame > 0) || !std::isfinite(unitsPerFrame))
        throw std::invalid_argument("re-timing needs a pace above 0 units a frame, got " + std::to_string(unitsPerFrame));
    std::vector<Event> events = script.Events();
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });

    InputScript out;
    int shift = 0;  // frames the strokes so far gained (positive) or lost
    size_t i = 0;
    while (i < events.size()) {
        Event e = events[i++];
        if (e.type != Type::Down) {
            e.frame += shift;
            out.Add(e);
            continue;
        }
        RequireFloorPoint(e, e);
        const Event press = e;
        StrokeWriter stroke(out, unitsPerFrame, press, press.frame + shift);
        int original = press.frame;  // the original frame that stroke.Frame() stands for
        bool released = false;
        for (; i < events.size() && events[i].type != Type::Down && !released; ++i) {
            Event next = events[i];
            if (!InputScript::IsPointer(next.type)) {
                // Inside the stroke: as long after the movement so far as it was.
                stroke.Flush();
                next.frame = stroke.Frame() + (next.frame - original);
                out.Add(next);
                continue;
            }
            RequireFloorPoint(next, press);
            stroke.Rest(next.frame - original - 1);
            if (next.type == Type::Move) {
                stroke.MoveTo(*next.world);
            } else {
                stroke.Release(*next.world);
                released = true;
            }
            original = next.frame;
        }
        stroke.Flush();
        shift = stroke.Frame() - original;
    }
    return out;
}
