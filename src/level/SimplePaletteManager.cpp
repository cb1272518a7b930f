/*
 * Maps a level index onto a configured palette list that starts over once its end is reached.
 */
#include "level/SimplePaletteManager.h"

#include <stdexcept>

namespace ZDGameplay {

std::shared_ptr<SimplePaletteScriptable> SimplePaletteManager::GetPaletteForLevel(int levelIndex) const {
    if (m_palettes.empty())
        throw std::logic_error("SimplePaletteManager on '" + GetSceneObject().Path() + "': field 'm_palettes' is empty");
    if (levelIndex < 0)
        throw std::invalid_argument("SimplePaletteManager.GetPaletteForLevel: negative level index " +
                                    std::to_string(levelIndex));
    // With 3 palettes, level 7 gets entry 1; the empty check above keeps the divisor from being
    // zero.
    return m_palettes[static_cast<size_t>(levelIndex) % m_palettes.size()];
}

}  // namespace ZDGameplay
