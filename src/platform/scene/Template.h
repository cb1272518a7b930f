#pragma once

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

struct TemplateComponent {
    const ComponentTypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetter> setters;
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    int parent = -1;  // index of the parent node; -1 for a root
    std::vector<TemplateComponent> components;
};

// A compiled template or scene: its objects in pre-order (parents before children, siblings in
// order), every field value already parsed and checked. A template has one root (node 0); a scene
// has any number. Copying one cannot fail.
class Template {
public:
    std::string resourcePath;  // "Prefabs/Gunpowder" or "Scenes/J01"
    std::string file;          // for messages
    std::vector<TemplateNode> nodes;

    // Root node indices in order.
    std::vector<int> Roots() const;
};

}  // namespace engine
