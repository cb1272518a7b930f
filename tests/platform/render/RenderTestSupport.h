#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace enginetest {

// The folder of the render tests' asset files (materials, templates).
inline std::string RenderFixtureAssets() { return testsupport::Fixtures("../platform/render/fixtures"); }

// A test world with the rendering, camera and canvas types, its asset folder at the render
// fixtures, a UiSystem and a Renderer on the null back-end.
class RenderWorldTest : public ::testing::Test {
protected:
    RenderWorldTest()
        : m_test({.assetRoot = RenderFixtureAssets(),
                  .types =
                      [](engine::TypeRegistry& registry) {
                          engine::RegisterRenderTypes(registry);
                          engine::RegisterCameraTypes(registry);
                          engine::RegisterUiTypes(registry);
                      },
                  .engineTypes = false}) {
        World().AddSystem<engine::UiSystem>();
        m_renderer = &World().AddSystem<engine::Renderer>(World());
    }

    engine::World& World() { return m_test.World(); }
    // The log's warnings and errors, in order.
    std::vector<std::string> Warnings() const { return m_test.Log().Problems(); }
    engine::Renderer& Renderer() { return *m_renderer; }

    std::shared_ptr<const engine::Template> Compile(const std::string& json) { return m_test.Compile(json, "test template"); }
    engine::SceneObject& Make(const std::string& json) { return World().Instantiate(*Compile(json)); }

    // A camera at `position` looking along +z.
    engine::Camera& AddCamera(const engine::Vector3& position = {0, 0, -10}, const std::string& name = "Camera") {
        engine::SceneObject& o = World().CreateObject(name);
        o.GetTransform().SetPosition(position);
        return *o.AddComponent<engine::Camera>();
    }
    // One frame; returns what the null back-end counted.
    const engine::RenderStats& Frame() {
        World().Tick(testsupport::FRAME);
        return m_renderer->LastStats();
    }

    testsupport::TestWorld m_test;
    engine::Renderer* m_renderer = nullptr;
};

}  // namespace enginetest
