/*
 * Colours one object at creation: the configured type picks the branch, which finds the renderer
 * or camera, then the palette manager, and only then writes. A missing piece is logged and ends
 * the branch before anything is changed.
 */
#include "level/Recolour.h"

#include "level/ProjectPaletteManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/GameProgressManager.h"

void Recolour::RegisterEnums(engine::TypeRegistry& registry) {
    registry.RegisterEnum<Type>("Recolour.Type", {{"Platform", Type::Platform}, {"Sky", Type::Sky}, {"Wall", Type::Wall}});
}

void Recolour::OnCreate() {
    const int level = ZDGameplay::GameProgressManager::CurrentLevel();
    switch (m_type) {
        case Type::Platform: RecolourMaterial(level, true); break;
        case Type::Wall: RecolourMaterial(level, false); break;
        case Type::Sky: RecolourSky(level); break;
    }
}

void Recolour::RecolourMaterial(int level, bool platform) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->GetSharedMaterial()) {
        engine::Log::Error("Recolour: field 'm_type' needs a MeshRenderer with a material on its object", &GetSceneObject());
        return;
    }
    ProjectPaletteManager* palettes = ProjectPaletteManager::Instance();
    // Instance creates the manager when there is none, so null here means that the singleton is of
    // another class.
    if (!palettes) {
        engine::Log::Error("Recolour: the palette manager is not a ProjectPaletteManager", &GetSceneObject());
        return;
    }
    engine::Material& material = *renderer->GetSharedMaterial();
    if (platform) {
        // Platforms that share this material each write it again; within one level they write the
        // same colours, so their order does not matter.
        material.SetColor(engine::Material::BASE_COLOR, palettes->GetPlatformTopColour(level));
        // The fog takes the same palette entry that RecolourSky gives the camera, so fogged
        // platforms fade into the background.
        material.SetColor(engine::Material::FOG_COLOR, palettes->GetSkyColour(level));
    } else {
        material.SetColor(engine::Material::COLOR, palettes->GetWallColour(level));
    }
}

void Recolour::RecolourSky(int level) {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("Recolour: field 'm_type' is Sky but its object has no Camera", &GetSceneObject());
        return;
    }
    ProjectPaletteManager* palettes = ProjectPaletteManager::Instance();
    if (!palettes) {
        engine::Log::Error("Recolour: the palette manager is not a ProjectPaletteManager", &GetSceneObject());
        return;
    }
    camera->SetBackgroundColor(palettes->GetSkyColour(level));
}
