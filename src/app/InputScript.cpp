#include "app/InputScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"

namespace {
const std::pair<const char*, InputScript::Type> kTypes[] = {
    {"down", InputScript::Type::Down},       {"move", InputScript::Type::Move},
    {"up", InputScript::Type::Up},           {"pause", InputScript::Type::Pause},
    {"resume", InputScript::Type::Resume},   {"lowMemory", InputScript::Type::LowMemory},
    {"quit", InputScript::Type::Quit},
};
}  // namespace

InputScript InputScript::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

InputScript InputScript::Parse(const std::string& text, const std::string& label) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(label + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        throw std::runtime_error(label + ": expected {\"events\": [...]}");
    InputScript script;
    int index = 0;
    for (const auto& e : doc["events"]) {
        std::string where = label + ": event " + std::to_string(index++);
        if (!e.is_object()) throw std::runtime_error(where + ": expected an object");
        Event event;
        if (!e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<int>() < 1)
            throw std::runtime_error(where + ": field 'frame': expected a frame number of 1 or more");
        event.frame = e["frame"].get<int>();
        std::string type = e.value("type", std::string());
        bool known = false;
        for (auto& [name, t] : kTypes)
            if (type == name) {
                event.type = t;
                known = true;
            }
        if (!known) throw std::runtime_error(where + ": field 'type': unknown event type '" + type + "'");
        bool pointer = event.type == Type::Down || event.type == Type::Move || event.type == Type::Up;
        if (pointer) {
            if (!e.contains("x") || !e["x"].is_number() || !e.contains("y") || !e["y"].is_number())
                throw std::runtime_error(where + ": a pointer event needs numbers 'x' and 'y'");
            event.position = {e["x"].get<float>(), e["y"].get<float>()};
        }
        script.m_events.push_back(event);
    }
    return script;
}

bool InputScript::Apply(int frame, engine::World& world) const {
    bool goOn = true;
    for (const Event& e : m_events) {
        if (e.frame != frame) continue;
        switch (e.type) {
            case Type::Down: world.GetInput().QueuePointerDown(e.position); break;
            case Type::Move: world.GetInput().QueuePointerMove(e.position); break;
            case Type::Up: world.GetInput().QueuePointerUp(e.position); break;
            case Type::Pause: world.Application().RaisePause(true); break;
            case Type::Resume: world.Application().RaisePause(false); break;
            case Type::LowMemory: world.Application().RaiseLowMemory(); break;
            case Type::Quit: goOn = false; break;
        }
    }
    return goOn;
}
