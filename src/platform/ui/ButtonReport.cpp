/*
 * Builds a JSON list of a world's buttons by walking the UiSystem's canvases and, under each, its
 * Button components. Disabled buttons, those about to be destroyed and those without a RectNode
 * are skipped, and Entry describes the rest.
 */
#include "platform/ui/ButtonReport.h"

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

nlohmann::ordered_json Entry(const Button& button, const RectNode& node) {
    const Text* label = button.GetComponentInChildren<Text>();
    ScreenRect rect = node.ScreenBounds();
    nlohmann::ordered_json out;
    out["path"] = button.GetSceneObject().Path();
    out["label"] = label ? label->VisibleText() : "";
    out["interactable"] = button.Interactable();
    out["rect"] = {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
    return out;
}

}  // namespace

nlohmann::ordered_json ButtonReport::Collect(World& world) {
    // Made an array explicitly: a default JSON value is null, while a world without a UiSystem or
    // buttons gives [] this way.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    UiSystem* ui = UiSystem::Find(world);
    if (!ui) return out;
    for (Canvas* canvas : ui->Canvases())
        for (Button* button : canvas->GetSceneObject().GetComponentsInChildren<Button>())
            if (button->Enabled() && !button->GetSceneObject().IsDestroyRequested())
                if (const RectNode* node = button->GetComponent<RectNode>()) out.push_back(Entry(*button, *node));
    return out;
}

}  // namespace engine
