/*
 * Walks a template's flattened nodes to pick out its roots, in stored order.
 */
#include "platform/scene/Template.h"

namespace engine {

std::vector<int> Template::Roots() const {
    std::vector<int> roots;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
    return roots;
}

}  // namespace engine
