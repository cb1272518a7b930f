#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace engine {

// The canvas is drawn in order, in as few calls as its pictures allow: shapes and glyphs go with
// any call, each call binds at most one picture. A run is a stretch of the canvas items drawn in
// one call; runs change only where an item shows another picture than the run before.
struct CanvasRun {
    size_t firstItem = 0;  // index into RenderFrame::ui
    size_t itemCount = 0;
    std::string picture;   // the picture file bound for the run; "" when it shows none
};

std::vector<CanvasRun> CanvasRuns(const std::vector<UiItem>& items);

}  // namespace engine
