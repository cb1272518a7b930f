#pragma once

// A World with the engine's and the motion toolkit's types, on the motion fixtures' assets (the
// templates of tests/fixtures/motion), whose log is
// kept (nothing echoed), and a helper that makes an object from one template object written in the
// test, the way a level configures it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motion/MotionTypes.h"
#include "platform/EngineTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace motiontest {

class MotionTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::RegisterEngineTypes(m_registry);
        ZDGameplay::RegisterMotionTypes(m_registry);
        engine::WorldOptions options;
        options.assetRoot = std::string(FUSELINE_TEST_FIXTURES) + "/motion";
        m_world = std::make_unique<engine::World>(m_registry, options);
        m_world->SetRethrowHandlerErrors(true);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) m_problems.push_back(line.message + " @" + line.context);
        });
    }
    void TearDown() override { m_world.reset(); }

    engine::World& World() { return *m_world; }
    // A copy of the template object `json` (one object with its components and children).
    engine::SceneObject& Make(const std::string& json, engine::Transform* parent = nullptr) {
        auto compiled = m_world->Templates().CompileText(json, "test object", false);
        return m_world->Instantiate(*compiled, parent);
    }
    void Frames(int count) { m_world->RunFrames(count, FRAME); }

    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::vector<std::string> m_problems;  // warnings and errors, with the object path
};

}  // namespace motiontest
