/*
 * Narrows the general manager's palettes to the game's own type and reads single colours from
 * them. The colour getters go through RequirePalette, which rejects an empty entry, and that goes
 * through GetPalette, which rejects a foreign type.
 */
#include "level/ProjectPaletteManager.h"

#include <stdexcept>

ProjectPaletteManager* ProjectPaletteManager::Instance() {
    return ZDGameplay::SimplePaletteManager::GetTypedInstance<ProjectPaletteManager>();
}

std::shared_ptr<ProjectPalette> ProjectPaletteManager::GetPalette(int index) const {
    std::shared_ptr<ZDGameplay::SimplePaletteScriptable> entry = GetPaletteForLevel(index);
    if (!entry) return nullptr;
    auto palette = std::dynamic_pointer_cast<ProjectPalette>(entry);
    // The message gives the index modulo the palette count: index 7 with 3 palettes is reported as
    // 1.
    if (!palette)
        throw std::logic_error("ProjectPaletteManager on '" + GetSceneObject().Path() + "': palette " +
                               std::to_string(static_cast<size_t>(index) % m_palettes.size()) + " is not a ProjectPalette");
    return palette;
}

const ProjectPalette& ProjectPaletteManager::RequirePalette(int index) const {
    std::shared_ptr<ProjectPalette> palette = GetPalette(index);
    if (!palette)
        throw std::logic_error("ProjectPaletteManager on '" + GetSceneObject().Path() + "': palette " +
                               std::to_string(static_cast<size_t>(index) % m_palettes.size()) + " is empty");
    // The local pointer ends here, so the reference relies on the manager's own share of the
    // asset; the getters copy the colour at once.
    return *palette;
}

engine::Color ProjectPaletteManager::GetPlatformTopColour(int index) const { return RequirePalette(index).PlatformTop; }

engine::Color ProjectPaletteManager::GetSkyColour(int index) const { return RequirePalette(index).SkyColour; }

engine::Color ProjectPaletteManager::GetWallColour(int index) const { return RequirePalette(index).WallColour; }
