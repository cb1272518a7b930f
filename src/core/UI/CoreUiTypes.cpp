/*
 * Binds four UI component classes to the names under which the type registry knows them; each
 * string equals its class's name without the namespace.
 */
#include "core/UI/CoreUiTypes.h"

#include "core/UI/CoreUIInterface.h"
#include "core/UI/PopUpInfo.h"
#include "core/UI/UIAnimator.h"
#include "core/UI/ZandrelCanvas.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore::UI {

void RegisterCoreUiTypes(engine::TypeRegistry& registry) {
    registry.Register<CoreUIInterface>("CoreUIInterface");
    registry.Register<UIAnimator>("UIAnimator");
    registry.Register<PopUpInfo>("PopUpInfo");
    registry.Register<ZandrelCanvas>("ZandrelCanvas");
}

}  // namespace ZDCore::UI
