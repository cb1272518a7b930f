#pragma once

#include <memory>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "level/SimplePaletteScriptable.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Knows the palettes, in level order, and picks entry (level index mod count) for a level. The
// game derives ProjectPaletteManager. Configured: m_palettes (must not be empty).
class SimplePaletteManager : public ZDCore::Utils::MonoSingleton<SimplePaletteManager> {
public:
    void Init() override {}
    // Entry (levelIndex mod count); may be nullptr when that entry is empty. Throws
    // std::logic_error naming the object when the list is empty (a configuration error) and
    // std::invalid_argument for a negative index.
    virtual std::shared_ptr<SimplePaletteScriptable> GetPaletteForLevel(int levelIndex) const;

    const std::vector<std::shared_ptr<SimplePaletteScriptable>>& Palettes() const { return m_palettes; }
    void SetPalettes(std::vector<std::shared_ptr<SimplePaletteScriptable>> palettes) { m_palettes = std::move(palettes); }

    static void Describe(engine::ComponentType<SimplePaletteManager>& t) {
        t.Field("m_palettes", &SimplePaletteManager::m_palettes);
    }

protected:
    std::vector<std::shared_ptr<SimplePaletteScriptable>> m_palettes;
};

}  // namespace ZDGameplay
