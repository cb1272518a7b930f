#include "platform/ui/Graphic.h"

#include "platform/scene/World.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/UiSystem.h"

namespace engine {

RectNode* Graphic::Node() const { return GetComponent<RectNode>(); }

namespace {
// One counter for every graphic, so that versions are never shared (see Version).
uint64_t s_lastVersion = 0;
}  // namespace

uint64_t Graphic::NextVersion() { return ++s_lastVersion; }

void Graphic::OnCreate() {
    if (!Node()) GetSceneObject().AddComponent<RectNode>();
}

void Graphic::OnEnable() {
    if (UiSystem* ui = UiSystem::Find(GetWorld())) ui->LayoutChanged();
}

void Graphic::OnDisable() {
    if (UiSystem* ui = UiSystem::Find(GetWorld())) ui->LayoutChanged();
}

}  // namespace engine
