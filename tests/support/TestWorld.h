#pragma once

// The one test world: a type registry, an engine World, its log kept in a LogCapture and a
// temporary folder of its own. Every test that needs a World builds it through this, alone or
// inside a fixture of its folder.
//
//   testsupport::TestWorld t;                                    // engine types, the game's assets
//   testsupport::TestWorld t({.assetRoot = testsupport::Fixtures("level"),
//                             .types = [](engine::TypeRegistry& r) { RegisterLevelTypes(r); }});
//   engine::SceneObject& crate = t.Instantiate(R"({"name": "Crate"})");
//   t.Frames(3);
//   EXPECT_TRUE(t.Log().Has(engine::LogLevel::Error, "no such field"));
//   t.Temp().Write("Scenes/A.json", text);                       // removed with the test world
//
// A handler's exception is rethrown out of the frame unless `rethrowHandlerErrors` is false. The
// World owns everything the game keeps once per run (singletons, access objects, cameras), so a
// new TestWorld starts clean and nothing is reset between tests. One TestWorld at a time: making
// a second while one lives throws, as any second World does.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace testsupport {

// One frame at the game's fixed rate.
constexpr float FRAME = 1.0f / 60.0f;

// A folder under tests/fixtures ("level", "play", "assets").
std::string Fixtures(const std::string& folder);

struct TestWorldOptions {
    std::string assetRoot{};                                   // empty: the game's own assets/
    bool assetsInTemp = false;                                 // the asset root is Temp()'s folder
    std::function<void(engine::TypeRegistry&)> types{};        // registered after the engine's own
    bool engineTypes = true;                                   // the engine's component types
    bool rethrowHandlerErrors = true;
    uint32_t seed = 5489u;
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::World& World() { return *m_world; }
    engine::TypeRegistry& Registry() { return m_registry; }
    LogCapture& Log() { return *m_log; }
    const LogCapture& Log() const { return *m_log; }
    // Made on first use unless the assets live there.
    TempFolder& Temp();

    // Frames of `step` seconds (the game's 1/60 s by default).
    void Frames(int count, float step = FRAME) { m_world->RunFrames(count, step); }
    // Template text compiled by the World's library; `label` names it in messages.
    std::shared_ptr<const engine::Template> Compile(const std::string& json, const std::string& label = "test.json",
                                                    bool isScene = false);
    // A copy of the one-root template text.
    engine::SceneObject& Instantiate(const std::string& json, const std::string& label = "test.json");

private:
    std::optional<TempFolder> m_temp;
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<LogCapture> m_log;
};

}  // namespace testsupport
