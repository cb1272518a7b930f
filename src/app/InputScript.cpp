/*
 * Reads a JSON list of input events and plays them into a World frame by frame. Load and Parse
 * lead to FromJson, which passes each entry to AddEvent; that validates it and stores flat events,
 * a drag or tap becoming several. Apply is then called with a frame number and sends that frame's
 * events to the input queue, the application events or the wall clock. World points are stored
 * unprojected and turned into pixels only in Apply, because the camera of that moment decides
 * where they fall. Events keep the order in which they were added and are not sorted by frame.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/app/ApplicationEvents.h"
#include "platform/camera/Camera.h"
#include "platform/core/WallClock.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/World.h"

namespace {
// Event names that map to one stored event, matched exactly and with case. "drag" and "tap" are
// absent because AddEvent expands them into down, move and up events before it looks here.
const std::pair<const char*, InputScript::Type> kTypes[] = {
    {"down", InputScript::Type::Down},       {"move", InputScript::Type::Move},
    {"up", InputScript::Type::Up},           {"pause", InputScript::Type::Pause},
    {"resume", InputScript::Type::Resume},   {"lowMemory", InputScript::Type::LowMemory},
    {"quit", InputScript::Type::Quit},       {"back", InputScript::Type::Back},
    {"clock", InputScript::Type::Clock},
};

// A value as an error message quotes it: at most 40 characters of its text, and an array or
// object that holds arrays or objects by its kind alone (quoting walks the value recursively).
std::string Shown(const nlohmann::json& v) {
    constexpr size_t MOST = 40;
    if (v.is_structured()) {
        // Checking one level is enough to keep dump from recursing deeply. [1, 2] is quoted as it
        // stands, [1, [2]] becomes "an array of 2", and 41 plain numbers become "an array of 41"
        // without being written out.
        bool flat = v.size() <= MOST && std::none_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_structured(); });
        if (!flat) return v.is_array() ? "an array of " + std::to_string(v.size()) : "an object of " + std::to_string(v.size());
    }
    std::string text = v.dump();
    return text.size() > MOST ? text.substr(0, MOST) + "..." : text;
}

// A number within the float range (a larger one would be no position at all).
bool IsFloat(const nlohmann::json& n) {
    // Compared as a double, before Float narrows it, because converting a double beyond the float
    // range is undefined. The type test comes first since get<double> throws on a string.
    return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
}

float Float(const nlohmann::json& n) { return static_cast<float>(n.get<double>()); }

// [x, y, z], or [x, z] on the floor when `floorPair` allows it.
engine::Vector3 ReadWorldPoint(const nlohmann::json& v, const std::string& where, bool floorPair) {
    // all_of is true for an empty array, so the size tests below are what refuse []. With
    // floorPair, [1.5, -3] becomes (1.5, 0, -3).
    bool numbers = v.is_array() && std::all_of(v.begin(), v.end(), IsFloat);
    if (numbers && v.size() == 3) return {Float(v[0]), Float(v[1]), Float(v[2])};
    if (numbers && floorPair && v.size() == 2) return {Float(v[0]), 0.0f, Float(v[1])};
    throw std::runtime_error(where + (floorPair ? ": expected a floor point [x, z] or a point [x, y, z], got "
                                                : ": expected a point [x, y, z], got ") +
                             Shown(v));
}

// A whole number from 1 to `most`: frames and counts stay far enough below the int range that
// every frame a script adds up to (a drag's last point, a tap's release) is one too.
int ReadWhole(const nlohmann::json& e, const char* key, int most, const std::string& where) {
    // The key must exist: operator[] on a const json object does not add a missing key, and
    // reading one is undefined. Callers test contains first.
    const nlohmann::json& v = e[key];
    // Unsigned values are compared as uint64_t, since one above the int64_t range could turn
    // negative in a signed read. A value written as 2.0 is a float to the parser and is refused.
    bool whole = v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() >= 1 && v.get<uint64_t>() <= static_cast<uint64_t>(most)
                                                                  : v.get<int64_t>() >= 1 && v.get<int64_t>() <= most);
    if (!whole)
        throw std::runtime_error(where + ": field '" + key + "': expected a whole number from 1 to " + std::to_string(most) +
                                 ", got " + Shown(v));
    return static_cast<int>(v.get<int64_t>());
}

int ReadCount(const nlohmann::json& e, const char* key, int fallback, const std::string& where) {
    // Only an absent field gives the fallback. A null is present, so it goes to ReadWhole and is
    // an error.
    if (!e.contains(key)) return fallback;
    return ReadWhole(e, key, InputScript::MAX_COUNT, where);
}

// Point i of the path falls on frame + i * framesPerPoint: the first is a press, the others are
// moves. With frame 10, three points and framesPerPoint 2, the press is at 10, the moves at 12 and
// 14, and the release at 15.
void AddDrag(InputScript& script, const nlohmann::json& e, int frame, const std::string& where) {
    if (!e.contains("floorPath") || !e["floorPath"].is_array() || e["floorPath"].empty())
        throw std::runtime_error(where + ": field 'floorPath': a drag needs a list of at least one floor point");
    int framesPerPoint = ReadCount(e, "framesPerPoint", 1, where);
    // Checked before e.value below, which throws the JSON library's own type error, without the
    // event's label, when the field has another type.
    if (e.contains("release") && !e["release"].is_boolean())
        throw std::runtime_error(where + ": field 'release': expected true or false");
    bool release = e.value("release", true);
    const auto& path = e["floorPath"];
    if (path.size() > static_cast<size_t>(InputScript::MAX_COUNT))
        throw std::runtime_error(where + ": field 'floorPath': more than " + std::to_string(InputScript::MAX_COUNT) + " points");
    // Computed in 64 bits and checked before any event is added, so the int arithmetic below
    // cannot overflow. The extra frame for the release is counted even when 'release' is false.
    const int64_t lastFrame = int64_t{frame} + static_cast<int64_t>(path.size() - 1) * framesPerPoint + 1;
    if (lastFrame > InputScript::MAX_FRAME)
        throw std::runtime_error(where + ": field 'framesPerPoint': the drag would end after frame " +
                                 std::to_string(InputScript::MAX_FRAME));
    engine::Vector3 last;
    for (size_t i = 0; i < path.size(); ++i) {
        // Points are read while events are being added, so a bad one throws with part of the drag
        // already in the script. FromJson drops that unfinished script.
        last = ReadWorldPoint(path[i], where + ": field 'floorPath' point " + std::to_string(i), true);
        int at = frame + static_cast<int>(i) * framesPerPoint;
        script.Add(InputScript::Event::AtWorld(at, i == 0 ? InputScript::Type::Down : InputScript::Type::Move, last));
    }
    // One frame after the last move: a release in the same frame would hide that move's pouring.
    if (release) script.Add(InputScript::Event::AtWorld(frame + static_cast<int>(path.size() - 1) * framesPerPoint + 1, InputScript::Type::Up, last));
}

void AddTap(InputScript& script, const nlohmann::json& e, int frame, const std::string& where) {
    if (!e.contains("floor")) throw std::runtime_error(where + ": a tap needs a point 'floor'");
    engine::Vector3 point = ReadWorldPoint(e["floor"], where + ": field 'floor'", false);
    script.Add(InputScript::Event::AtWorld(frame, InputScript::Type::Down, point));
    // Both events carry the same world point, but each is projected in its own frame, so the
    // pixels differ if the camera moves during the hold. Only the press is held to MAX_FRAME; the
    // release may come up to MAX_COUNT frames later.
    script.Add(InputScript::Event::AtWorld(frame + ReadCount(e, "holdFrames", 1, where), InputScript::Type::Up, point));
}

void AddEvent(InputScript& script, const nlohmann::json& e, const std::string& where) {
    if (!e.is_object()) throw std::runtime_error(where + ": expected an object");
    if (!e.contains("frame")) throw std::runtime_error(where + ": field 'frame': missing");
    int frame = ReadWhole(e, "frame", InputScript::MAX_FRAME, where);
    if (e.contains("type") && !e["type"].is_string())
        throw std::runtime_error(where + ": field 'type': expected the name of an event type, got " + Shown(e["type"]));
    // A missing type becomes an empty string, which matches no name and ends in the unknown type
    // error below.
    std::string type = e.value("type", std::string());
    if (type == "drag") return AddDrag(script, e, frame, where);
    if (type == "tap") return AddTap(script, e, frame, where);
    InputScript::Event event;
    event.frame = frame;
    auto known = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return type == t.first; });
    if (known == std::end(kTypes)) throw std::runtime_error(where + ": field 'type': unknown event type '" + type + "'");
    event.type = known->second;
    if (event.type == InputScript::Type::Clock) {
        bool advance = e.contains("advanceMs"), set = e.contains("setMs");
        const char* key = set ? "setMs" : "advanceMs";
        // The two flags are equal when both fields or neither are present, and both cases are
        // refused. Testing that first also keeps e[key] from reading a missing field.
        if (advance == set || !e[key].is_number_integer())
            throw std::runtime_error(where + ": a clock event needs one whole number 'advanceMs' or 'setMs'");
        const nlohmann::json& ms = e[key];
        // Within the clock's range: a set to a time it takes, a move by no more than the range.
        constexpr int64_t MOST = engine::WallClock::MAX_MILLS - engine::WallClock::MIN_MILLS;
        // A huge unsigned number is ruled out before the signed read, which could wrap it into an
        // acceptable value. The 0 used in that case is never stored, because fits stays false and
        // the error is thrown.
        bool fits = !ms.is_number_unsigned() || ms.get<uint64_t>() <= static_cast<uint64_t>(MOST);
        int64_t value = fits ? ms.get<int64_t>() : 0;
        fits = fits && (set ? value >= engine::WallClock::MIN_MILLS && value <= engine::WallClock::MAX_MILLS
                            : value >= -MOST && value <= MOST);
        if (!fits)
            throw std::runtime_error(where + ": field '" + key + "': " + Shown(ms) +
                                     (set ? " is not a time the clock takes (" + std::to_string(engine::WallClock::MIN_MILLS) +
                                                " to " + std::to_string(engine::WallClock::MAX_MILLS) + " ms since 1970)"
                                          : " moves the clock by more than its whole range (" + std::to_string(MOST) + " ms)"));
        event.clockMs = value;
        event.clockSet = set;
    } else if (InputScript::IsPointer(event.type)) {
        // 'floor' takes precedence over 'x' and 'y'. If it is present but malformed, the event is
        // an error and does not fall back to the pixels.
        if (e.contains("floor")) {
            event.world = ReadWorldPoint(e["floor"], where + ": field 'floor'", false);
        } else if (e.contains("x") && IsFloat(e["x"]) && e.contains("y") && IsFloat(e["y"])) {
            event.position = {Float(e["x"]), Float(e["y"])};
        } else {
            throw std::runtime_error(where + ": a pointer event needs numbers 'x' and 'y' or a point 'floor'");
        }
    }
    script.Add(event);
}
}  // namespace

InputScript InputScript::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

InputScript InputScript::Parse(const std::string& text, const std::string& label) {
    // A syntax error, a number beyond the double range (1e999) or nesting beyond the content
    // limit is a ContentError naming the label.
    return FromJson(engine::TemplateLibrary::ParseJson(text, label), label);
}

InputScript InputScript::FromJson(const nlohmann::json& doc, const std::string& label) {
    // A bare array is accepted as well as an object with "events"; other fields of the object are
    // ignored. An empty list is valid and gives a script without events.
    const nlohmann::json* events = doc.is_array() ? &doc : nullptr;
    if (doc.is_object() && doc.contains("events") && doc["events"].is_array()) events = &doc["events"];
    if (!events) throw std::runtime_error(label + ": expected {\"events\": [...]}");
    InputScript script;
    int index = 0;
    // The index counts from 0 in file order, so the second entry is reported as "event 1". One bad
    // entry fails the whole script.
    for (const auto& e : *events) AddEvent(script, e, label + ": event " + std::to_string(index++));
    return script;
}

void InputScript::Append(const InputScript& other, int frameOffset) {
    for (Event e : other.m_events) {
        // Only the copy is shifted: with an offset of 100, an event at frame 5 lands on 105 and
        // the other script is unchanged. The sum is not checked against MAX_FRAME.
        e.frame += frameOffset;
        m_events.push_back(e);
    }
}

int InputScript::LastFrame() const {
    int last = 0;
    // Every event is examined because the last one added need not be the latest: an entry for
    // frame 3 may follow a drag that ends at 15. Real frames start at 1, so 0 means no events.
    for (const Event& e : m_events) last = std::max(last, e.frame);
    return last;
}

engine::Vector2 InputScript::WorldToScreen(engine::World& world, const engine::Vector3& point) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) throw std::runtime_error("input script: a world point needs a main camera, and there is none");
    engine::Vector3 screen = camera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

// Meant to be called once for each frame: the script keeps no record of what it has played, so a
// second call with the same frame sends its events again. Events of one frame go out in the order
// they were added. The result is false when the frame holds a quit event.
bool InputScript::Apply(int frame, engine::World& world) const {
    bool goOn = true;
    for (const Event& e : m_events) {
        if (e.frame != frame) continue;
        // Projected with the main camera as it is now, so the camera must exist before a frame
        // that uses a world point; otherwise this throws.
        engine::Vector2 at = e.world ? WorldToScreen(world, *e.world) : e.position;
        switch (e.type) {
            case Type::Down: world.GetInput().QueuePointerDown(at); break;
            case Type::Move: world.GetInput().QueuePointerMove(at); break;
            case Type::Up: world.GetInput().QueuePointerUp(at); break;
            // Logged once handled, so that whoever watches the log knows they have been.
            case Type::Pause:
                world.Application().RaisePause(true);
                world.GetLog().Write(engine::LogLevel::Info, "input script: the application paused");
                break;
            case Type::Resume:
                world.Application().RaisePause(false);
                world.GetLog().Write(engine::LogLevel::Info, "input script: the application resumed");
                break;
            case Type::LowMemory:
                world.Application().RaiseLowMemory();
                world.GetLog().Write(engine::LogLevel::Info, "input script: the platform reported low memory");
                break;
            // Leaves only the switch, so later events of the same frame are still applied before
            // false is returned.
            case Type::Quit: goOn = false; break;
            case Type::Back: world.GetInput().QueueBack(); break;
            case Type::Clock:
                // Parsing limits the size of a single advance, but where it lands depends on the
                // clock's time at this frame. The range error is therefore caught here and
                // rethrown with the frame number.
                try {
                    if (e.clockSet) world.GetTime().Wall().Set(e.clockMs);
                    else world.GetTime().Wall().Advance(e.clockMs);
                } catch (const std::out_of_range& error) {
                    throw std::runtime_error("input script: the clock event of frame " + std::to_string(frame) + ": " +
                                             error.what());
                }
                break;
        }
    }
    return goOn;
}
