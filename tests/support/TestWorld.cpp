/*
 * Builds a world in a fixed order: types go into the registry, the asset root and seed into the
 * options, then the World is made from both, and last the capture is attached to the log that
 * World owns.
 */
#include "support/TestWorld.h"

#include "platform/EngineTypes.h"

namespace testsupport {

std::string Fixtures(const std::string& folder) { return std::string(FUSELINE_TEST_FIXTURES) + "/" + folder; }

TestWorld::TestWorld(TestWorldOptions options) {
    if (options.engineTypes) engine::RegisterEngineTypes(m_registry);
    if (options.types) options.types(m_registry);
    engine::WorldOptions worldOptions;
    // Temp() makes its folder here, so it exists before the World is given its path.
    worldOptions.assetRoot = options.assetsInTemp ? Temp().Root() : options.assetRoot;
    worldOptions.seed = options.seed;
    m_world = std::make_unique<engine::World>(m_registry, worldOptions);
    m_log = std::make_unique<LogCapture>(m_world->GetLog());
    m_world->SetRethrowHandlerErrors(options.rethrowHandlerErrors);
}

// The World goes first: its shutdown handlers still log into the capture.
TestWorld::~TestWorld() { m_world.reset(); }

TempFolder& TestWorld::Temp() {
    if (!m_temp) m_temp.emplace("world");
    return *m_temp;
}

std::shared_ptr<const engine::Template> TestWorld::Compile(const std::string& json, const std::string& label,
                                                          bool isScene) {
    return m_world->Templates().CompileText(json, label, isScene);
}

engine::SceneObject& TestWorld::Instantiate(const std::string& json, const std::string& label) {
    // The compiled template is held until this statement ends, which covers the copying.
    return m_world->Instantiate(*Compile(json, label));
}

}  // namespace testsupport
