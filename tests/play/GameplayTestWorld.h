#pragma once

// A test world with the engine's and the gameplay's types, a physics system, and helpers that
// build grains, hazards and trails the way the level templates do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "play/GameplayTypes.h"
#include "play/gunpowder/Gunpowder.h"
#include "play/hazards/DestructableBase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace gameplaytest {

using testsupport::FRAME;

// A hazard that counts how it was reached.
class CountingHazard : public DestructableBase {
public:
    int byFire = 0;
    int byBlow = 0;
    std::vector<long> frames;
    void DoDamage(bool autoDamage) override {
        (autoDamage ? byBlow : byFire)++;
        frames.push_back(GetWorld().GetTime().FrameCount());
    }
};

// A grain as the level template makes it: no gravity, a reach sphere of radius 0.2 switched off
// until the grain rests, scale 0.15.
inline const char* GRAIN_TEMPLATE = R"({
  "name": "Gunpowder", "layer": 8, "scale": [0.15, 0.15, 0.15],
  "components": [
    {"type": "Rigidbody", "m_mass": 0.05, "m_useGravity": false},
    {"type": "SphereCollider", "m_radius": 1.333, "m_isTrigger": true, "enabled": false},
    {"type": "Gunpowder"}
  ]
})";

class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_test = std::make_unique<testsupport::TestWorld>(testsupport::TestWorldOptions{
            .types = [](engine::TypeRegistry& registry) {
                RegisterGameplayTypes(registry);
                registry.Register<CountingHazard>("CountingHazard");
            }});
        W().AddSystem<engine::PhysicsWorld>();
        m_grain = m_test->Compile(GRAIN_TEMPLATE, "grain");
    }
    void TearDown() override { m_test.reset(); }

    engine::World& W() { return m_test->World(); }
    void Frames(int n) { m_test->Frames(n); }

    // A grain dropped from 1.2 above the floor point (x, z); it rests within half a second.
    Gunpowder& Grain(float x, float z) {
        engine::SceneObject& o = W().Instantiate(*m_grain, {x, 1.2f, z}, engine::Quaternion::Identity());
        return *o.GetComponent<Gunpowder>();
    }
    // A straight trail along x with the given spacing, rested and linked.
    std::vector<Gunpowder*> Trail(int count, float spacing, float x0 = 0) {
        std::vector<Gunpowder*> grains;
        for (int i = 0; i < count; ++i) grains.push_back(&Grain(x0 + spacing * float(i), 0));
        Frames(45);
        return grains;
    }
    // A static box hazard at (x, 0.2, z) touching whatever grain lies there.
    CountingHazard& Hazard(float x, float z, const std::string& tag = "Untagged") {
        engine::SceneObject& o = m_test->Instantiate(
            R"({"name": "Hazard", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + ", 0.2, " +
                std::to_string(z) +
                R"(], "components": [{"type": "BoxCollider", "m_size": [0.1, 0.4, 0.1]}, {"type": "CountingHazard"}]})",
            "hazard");
        return *o.GetComponent<CountingHazard>();
    }

    std::unique_ptr<testsupport::TestWorld> m_test;
    std::shared_ptr<const engine::Template> m_grain;
};

}  // namespace gameplaytest
