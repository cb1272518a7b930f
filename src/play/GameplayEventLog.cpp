/*
 * Records gameplay events with their frame number and argument, and serves them as the "events"
 * section of the world's report. Install keeps one log in the world's services, and the log
 * subscribes to the events on construction and unsubscribes on destruction. It also tracks the
 * last input toggle, which InputEnabled answers from the current world's log.
 */
#include "play/GameplayEventLog.h"

#include "play/GameplayEvents.h"
#include "platform/scene/World.h"

GameplayEventLog::GameplayEventLog(engine::World& world) : m_world(world) {
    using E = GameplayEvents;
    E::GunpowderSpawnedEvent.Subscribe(this, [this](int n) { Record("GunpowderSpawnedEvent", n); });
    E::ToggleInputEnabledEvent.Subscribe(this, [this](bool on) {
        m_inputEnabled = on;
        Record("ToggleInputEnabledEvent", on);
    });
    E::ShowDetonateFTUEEvent.Subscribe(this, [this] { Record("ShowDetonateFTUEEvent", nullptr); });
    E::LevelComplete.Subscribe(this, [this] { Record("LevelComplete", nullptr); });
    E::GameOver.Subscribe(this, [this] { Record("GameOver", nullptr); });
    E::RestartedGame.Subscribe(this, [this] { Record("RestartedGame", nullptr); });
    E::GameStarted.Subscribe(this, [this] { Record("GameStarted", nullptr); });
}

GameplayEventLog::~GameplayEventLog() {
    using E = GameplayEvents;
    // The handlers capture this, so each subscription made in the constructor has to be removed
    // here or an event would call into a destroyed log.
    E::GunpowderSpawnedEvent.UnsubscribeAll(this);
    E::ToggleInputEnabledEvent.UnsubscribeAll(this);
    E::ShowDetonateFTUEEvent.UnsubscribeAll(this);
    E::LevelComplete.UnsubscribeAll(this);
    E::GameOver.UnsubscribeAll(this);
    E::RestartedGame.UnsubscribeAll(this);
    E::GameStarted.UnsubscribeAll(this);
}

void GameplayEventLog::Install(engine::World& world) {
    std::unique_ptr<GameplayEventLog>& installed = world.Services().Get<Installed>().log;
    // The old log goes first, so its subscriptions end before the new one's begin.
    installed.reset();
    installed = std::make_unique<GameplayEventLog>(world);
    world.Report().Add("events", [&world] {
        // Looked up at report time instead of captured, since a later Install replaces the object.
        GameplayEventLog* log = world.Services().Get<Installed>().log.get();
        return log ? log->ToJson() : nlohmann::ordered_json::array();
    });
}

GameplayEventLog* GameplayEventLog::Current() {
    engine::World* world = engine::World::CurrentOrNull();
    Installed* installed = world ? world->Services().Find<Installed>() : nullptr;
    return installed ? installed->log.get() : nullptr;
}

bool GameplayEventLog::InputEnabled() {
    GameplayEventLog* log = Current();
    // Without a current world or an installed log, input counts as enabled.
    return log ? log->m_inputEnabled : true;
}

void GameplayEventLog::Record(const char* event, nlohmann::ordered_json argument) {
    m_entries.push_back({m_world.GetTime().FrameCount(), event, std::move(argument)});
}

nlohmann::ordered_json GameplayEventLog::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry& e : m_entries) out.push_back({{"frame", e.frame}, {"event", e.event}, {"argument", e.argument}});
    return out;
}
