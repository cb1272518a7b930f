#pragma once

// A test world with the engine's and the motion toolkit's types, on the motion fixtures' assets
// (the templates of tests/fixtures/motion), its warnings and errors also kept with their object
// paths, and a helper that makes an object from one template object written in the test, the way a
// level configures it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motion/MotionTypes.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace motiontest {

class MotionTest : public ::testing::Test {
protected:
    static constexpr float FRAME = testsupport::FRAME;

    void SetUp() override {
        m_test = std::make_unique<testsupport::TestWorld>(
            testsupport::TestWorldOptions{.assetRoot = testsupport::Fixtures("motion"), .types = ZDGameplay::RegisterMotionTypes});
        World().GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) m_problems.push_back(line.message + " @" + line.context);
        });
    }
    void TearDown() override { m_test.reset(); }

    engine::World& World() { return m_test->World(); }
    // A copy of the template object `json` (one object with its components and children).
    engine::SceneObject& Make(const std::string& json, engine::Transform* parent = nullptr) {
        return World().Instantiate(*m_test->Compile(json, "test object"), parent);
    }
    void Frames(int count) { m_test->Frames(count); }

    std::unique_ptr<testsupport::TestWorld> m_test;
    std::vector<std::string> m_problems;  // warnings and errors, "message @object path"
};

}  // namespace motiontest
