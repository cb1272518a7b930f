#include "play/GameplayEventLog.h"

#include "play/GameplayEvents.h"
#include "platform/scene/World.h"

std::unique_ptr<GameplayEventLog> GameplayEventLog::s_current;

GameplayEventLog::GameplayEventLog() {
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
    E::GunpowderSpawnedEvent.UnsubscribeAll(this);
    E::ToggleInputEnabledEvent.UnsubscribeAll(this);
    E::ShowDetonateFTUEEvent.UnsubscribeAll(this);
    E::LevelComplete.UnsubscribeAll(this);
    E::GameOver.UnsubscribeAll(this);
    E::RestartedGame.UnsubscribeAll(this);
    E::GameStarted.UnsubscribeAll(this);
}

void GameplayEventLog::Install(engine::World& world) {
    s_current.reset();
    s_current = std::make_unique<GameplayEventLog>();
    world.Report().Add("events", [] { return s_current ? s_current->ToJson() : nlohmann::ordered_json::array(); });
}

void GameplayEventLog::Uninstall() { s_current.reset(); }

GameplayEventLog* GameplayEventLog::Current() { return s_current.get(); }

bool GameplayEventLog::InputEnabled() { return s_current ? s_current->m_inputEnabled : true; }

void GameplayEventLog::Record(const char* event, nlohmann::ordered_json argument) {
    engine::World* world = engine::World::CurrentOrNull();
    m_entries.push_back({world ? world->GetTime().FrameCount() : 0, event, std::move(argument)});
}

nlohmann::ordered_json GameplayEventLog::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry& e : m_entries) out.push_back({{"frame", e.frame}, {"event", e.event}, {"argument", e.argument}});
    return out;
}
