/*
 * Walks the canvases' draw lists and writes one JSON entry for each label that shows something. It
 * triggers no layout itself: positions and scales come from the draw items as they stand, while
 * the text and colours are read from the Text component.
 */
#include "platform/ui/TextReport.h"

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {

nlohmann::ordered_json TextReport::Collect(World& world) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    UiSystem* ui = UiSystem::Find(world);
    // Without a UiSystem the result is an empty array, not null.
    if (!ui) return out;
    for (Canvas* canvas : ui->Canvases())
        for (const CanvasDrawItem& item : canvas->DrawList()) {
            // The kind check is what makes the static_cast below valid.
            if (item.graphic->GetKind() != Graphic::Kind::Text) continue;
            const auto& text = static_cast<const Text&>(*item.graphic);
            const std::string shown = text.VisibleText();
            // Labels that are empty or hold only spaces and line breaks are skipped.
            if (shown.find_first_not_of(" \n") == std::string::npos) continue;
            nlohmann::ordered_json colors = nlohmann::ordered_json::array();
            for (const TextRun& run : text.Runs()) colors.push_back({run.color.r, run.color.g, run.color.b, run.color.a});
            const ScreenRect& r = item.bounds;
            out.push_back({{"path", text.GetSceneObject().Path()},
                           {"text", shown},
                           {"colors", colors},
                           {"fontSize", static_cast<float>(text.FontSize()) * item.pixelScale},
                           {"rect", {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}}});
        }
    return out;
}

}  // namespace engine
