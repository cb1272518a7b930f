#include "ui/UiBehaviourTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "ui/Showcase.h"

void RegisterUiBehaviourTypes(engine::TypeRegistry& registry) {
    registry.Register<Showcase>("Showcase");
}
