#pragma once

#include "level/SimplePaletteScriptable.h"
#include "platform/math/Color.h"

// The game's palette asset: the three colours of a level, authored as
// {"type": "ProjectPalette", "PlatformTop": ..., "SkyColour": ..., "WallColour": ...}.
class ProjectPalette : public ZDGameplay::SimplePaletteScriptable {
public:
    engine::Color PlatformTop;  // platform tops
    engine::Color SkyColour;    // camera background, and the platforms' fog
    engine::Color WallColour;   // walls

    static void Describe(engine::FieldSet<ProjectPalette>& f) {
        f.Field("PlatformTop", &ProjectPalette::PlatformTop)
            .Field("SkyColour", &ProjectPalette::SkyColour)
            .Field("WallColour", &ProjectPalette::WallColour);
    }
};
