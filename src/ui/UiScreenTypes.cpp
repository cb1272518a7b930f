/*
 * Enters the screen stack's two types in the caller's registry under their names without
 * namespace.
 */
#include "ui/UiScreenTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

void RegisterUiScreenTypes(engine::TypeRegistry& registry) {
    registry.Register<ZDUserInterface::ScreenManager>("ScreenManager");
    registry.Register<ZDUserInterface::Screen>("Screen");
}
