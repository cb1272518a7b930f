#pragma once

#include <memory>

#include "level/ProjectPalette.h"
#include "level/SimplePaletteManager.h"
#include "platform/math/Color.h"

// The game's palette manager: every entry of m_palettes is a ProjectPalette, and the three
// colours of a level are read through it. It is the one palette-manager singleton.
class ProjectPaletteManager : public ZDGameplay::SimplePaletteManager {
public:
    // The palette-manager singleton as the game's manager (created as one when missing); nullptr
    // when the singleton is another palette manager.
    static ProjectPaletteManager* Instance();

    // GetPaletteForLevel(index) as a ProjectPalette; nullptr for an empty entry. Throws
    // std::logic_error for an entry of another palette type.
    std::shared_ptr<ProjectPalette> GetPalette(int index) const;
    // The colours of GetPalette(index); throw std::logic_error for an empty entry too.
    engine::Color GetPlatformTopColour(int index) const;
    engine::Color GetSkyColour(int index) const;
    engine::Color GetWallColour(int index) const;

    static void Describe(engine::ComponentType<ProjectPaletteManager>& t) {
        t.Field("m_palettes", &ProjectPaletteManager::m_palettes);
    }

private:
    const ProjectPalette& RequirePalette(int index) const;
};
