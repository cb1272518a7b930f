#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "play/PlayTestWorld.h"
#include "play/gunpowder/Gunpowder.h"

// The game's own content (assets/) in a PlayTestWorld with the systems of a headless run: the
// game manager with its canvas and the game camera, as the game scene has them. With `levels`
// the scenario manager plays the authored levels in order (LOAD_SIMPLE) and the current one is
// built at Start; without, no level is built and the test places templates itself on a bare floor.
class ContentTestWorld : public PlayTestWorld {
public:
    explicit ContentTestWorld(bool levels = false) : PlayTestWorld({.headlessSystems = true}), m_levels(levels) {}

    // Builds the game scene's managers and camera; with levels, the current level's chunk scene
    // comes into existence during the frames run here.
    void Start() {
        std::string scene = R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}]},
          {"name": "Palettes", "components": [{"type": "ProjectPaletteManager", "m_palettes": [
            "Data/Palettes/Meadow", "Data/Palettes/Sunset", "Data/Palettes/Lagoon", "Data/Palettes/Lavender"]}]},)";
        if (m_levels) scene += std::string(SCENARIO_MANAGER_OBJECT) + ",";
        scene += R"({"name": "GameManager", "components": [{"type": "GameManager", "m_canvas": "/Canvas"}]},
          {"name": "Main Camera", "template": "Prefabs/GameCamera"}]})";
        BuildScene(scene, "content-test-game-scene");
        Frames(2);
    }
    // A plain floor on layer 9 (12 x 16 around the origin, top at y = 0) for tests without levels.
    engine::SceneObject& Floor() {
        auto t = World().Templates().CompileText(R"({"name": "TestFloor", "layer": 9, "position": [0, -0.2, 0],
            "scale": [12, 0.4, 16], "components": [{"type": "BoxCollider"}]})", "test-floor", false);
        return World().Instantiate(*t);
    }
    engine::SceneObject& Place(const std::string& prefab, const engine::Vector3& position, float yawDegrees = 0) {
        return World().Instantiate(engine::TemplateRef(prefab), position, engine::Quaternion::Euler(0, yawDegrees, 0));
    }
    // A grain of the game's template dropped from 1.2 above the floor point (x, z).
    Gunpowder& Grain(float x, float z) {
        return *Place("Prefabs/Gunpowder", {x, 1.2f, z}).GetComponent<Gunpowder>();
    }
    // A straight line of grains from `from` to `to` on the floor, `spacing` apart, given time to rest.
    std::vector<Gunpowder*> Trail(engine::Vector3 from, engine::Vector3 to, float spacing) {
        std::vector<Gunpowder*> grains;
        int n = static_cast<int>(std::floor(engine::Vector3::Distance(from, to) / spacing));
        for (int i = 0; i <= n; ++i) {
            engine::Vector3 p = engine::Vector3::Lerp(from, to, n == 0 ? 0.0f : float(i) / float(n));
            grains.push_back(&Grain(p.x, p.z));
        }
        Seconds(0.6);
        return grains;
    }

private:
    bool m_levels;
};
