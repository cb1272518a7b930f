#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Listens to every gameplay event and keeps what the headless report shows: each event with the
// frame it was raised in and its argument, and the last input-enabled value. Installed by the game
// manager's start-up; one per World, gone with it (a new install replaces the old one and starts
// empty).
class GameplayEventLog {
public:
    struct Entry {
        long frame = 0;
        std::string event;                // the event's name on the hub ("LevelComplete")
        nlohmann::ordered_json argument;  // null for events without one
    };

    // Starts a new log that listens to the hub and adds the report section "events" to `world`.
    static void Install(engine::World& world);
    // The current World's installed log, or nullptr.
    static GameplayEventLog* Current();
    // The last ToggleInputEnabledEvent value; true (the spawner's start value) when none was heard.
    static bool InputEnabled();

    const std::vector<Entry>& Entries() const { return m_entries; }
    nlohmann::ordered_json ToJson() const;

    explicit GameplayEventLog(engine::World& world);
    ~GameplayEventLog();
    GameplayEventLog(const GameplayEventLog&) = delete;
    GameplayEventLog& operator=(const GameplayEventLog&) = delete;

private:
    struct Installed {
        std::unique_ptr<GameplayEventLog> log;
    };
    void Record(const char* event, nlohmann::ordered_json argument);

    engine::World& m_world;
    std::vector<Entry> m_entries;
    bool m_inputEnabled = true;
};
