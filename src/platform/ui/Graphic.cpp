/*
 * Looks up the object's RectNode on each call, adding one at creation.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectNode.h"

namespace engine {

RectNode* Graphic::Node() const { return GetComponent<RectNode>(); }

void Graphic::OnCreate() {
    if (!Node()) GetSceneObject().AddComponent<RectNode>();
}

}  // namespace engine
