#pragma once

namespace engine {

class TypeRegistry;

// Registers the canvas UI's components (Canvas, CanvasScaler, RectNode, Image, Text, Button,
// VerticalLayoutGroup) and the enumerations their fields use by name.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
