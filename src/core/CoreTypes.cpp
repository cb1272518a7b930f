/*
 * Binds each core component type to the text name scenes use for it, so renaming a string here
 * breaks scenes that hold it.
 */
#include "core/CoreTypes.h"

#include "core/Project/ProjectSaveDataInterface.h"
#include "core/Utils/CoroutineHelper.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Register<ProjectSaveDataInterface>("ProjectSaveDataInterface");
    registry.Register<Utils::CoroutineHelper>("CoroutineHelper");
}

}  // namespace ZDCore
