/*
 * Splits the canvas items into consecutive runs in a single pass.
 */
#include "platform/render/CanvasRuns.h"

namespace engine {

std::vector<CanvasRun> CanvasRuns(const std::vector<UiItem>& items) {
    std::vector<CanvasRun> runs;
    for (size_t i = 0; i < items.size(); ++i) {
        const bool picture = items[i].kind == UiItem::Kind::Image && items[i].image.shape == UiShape::Picture;
        const std::string& file = picture ? items[i].image.picture : std::string();
        // A run without a picture takes the first one it meets, so the items shape, a, shape, b
        // give runs of 3 and 1.
        if (runs.empty() || (picture && !runs.back().picture.empty() && runs.back().picture != file)) {
            runs.push_back({i, 0, {}});
        }
        if (picture) runs.back().picture = file;
        ++runs.back().itemCount;
    }
    return runs;
}

}  // namespace engine
