/*
 * Runs the registrations of the level code in one pass, with enum names entered ahead of the type
 * that declares them.
 */
#include "level/LevelTypes.h"

#include "level/CameraAutoFit.h"
#include "level/CameraController.h"
#include "level/Chunk.h"
#include "level/ProjectPalette.h"
#include "level/ProjectPaletteManager.h"
#include "level/Recolour.h"
#include "level/ScenarioDifficulty.h"
#include "level/ScenarioManager.h"
#include "level/SimplePaletteManager.h"
#include "platform/scene/TypeRegistry.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    ScenarioDifficulty::Register(registry);
    ZDGameplay::ScenarioManager::RegisterEnums(registry);
    // The string is the name that data uses, so changing it breaks the scenes that mention it,
    // while renaming the class alone does not.
    registry.Register<ZDGameplay::ScenarioManager>("ScenarioManager");
    registry.Register<ZDGameplay::Chunk>("Chunk");
    // Palettes are held through pointers to their base class, and they register through that
    // base's helper.
    ZDGameplay::SimplePaletteScriptable::RegisterPaletteType<ProjectPalette>(registry, "ProjectPalette");
    registry.Register<ZDGameplay::SimplePaletteManager>("SimplePaletteManager");
    registry.Register<ProjectPaletteManager>("ProjectPaletteManager");
    Recolour::RegisterEnums(registry);
    registry.Register<Recolour>("Recolour");
    registry.Register<CameraController>("CameraController");
    registry.Register<ZDGameplay::CameraAutoFit>("CameraAutoFit");
}
