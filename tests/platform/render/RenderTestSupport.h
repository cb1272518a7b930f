#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace enginetest {

// The folder of the render tests' asset files (materials, templates).
inline std::string RenderFixtureAssets() { return std::string(FUSELINE_TEST_FIXTURES) + "/../platform/render/fixtures"; }

// A World with the rendering, camera and canvas types, its asset folder at the render fixtures,
// a UiSystem and a Renderer on the null back-end, and the log's warnings collected instead of
// printed.
class RenderWorldTest : public ::testing::Test {
protected:
    RenderWorldTest() {
        engine::RegisterRenderTypes(m_registry);
        engine::RegisterPhysicsTypes(m_registry);
        engine::RegisterUiTypes(m_registry);
        engine::WorldOptions options;
        options.assetRoot = RenderFixtureAssets();
        m_world = std::make_unique<engine::World>(m_registry, options);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) m_warnings.push_back(line.message);
        });
        m_world->SetRethrowHandlerErrors(true);
        m_world->AddSystem<engine::UiSystem>();
        m_renderer = &m_world->AddSystem<engine::Renderer>(*m_world);
    }

    engine::World& World() { return *m_world; }
    engine::Renderer& Renderer() { return *m_renderer; }

    std::shared_ptr<const engine::Template> Compile(const std::string& json) {
        return m_world->Templates().CompileText(json, "test template", false);
    }
    engine::SceneObject& Make(const std::string& json) { return m_world->Instantiate(*Compile(json)); }

    // A camera at `position` looking along +z.
    engine::Camera& AddCamera(const engine::Vector3& position = {0, 0, -10}, const std::string& name = "Camera") {
        engine::SceneObject& o = m_world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return *o.AddComponent<engine::Camera>();
    }
    // One frame; returns what the null back-end counted.
    const engine::RenderStats& Frame() {
        m_world->Tick(1.0f / 60.0f);
        return m_renderer->LastStats();
    }

    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    engine::Renderer* m_renderer = nullptr;
    std::vector<std::string> m_warnings;
};

}  // namespace enginetest
