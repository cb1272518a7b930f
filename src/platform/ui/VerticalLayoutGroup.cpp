/*
 * Stacks an object's active RectNode children from the top down by writing their anchors, size and
 * anchored position. Measuring (PreferredHeight) and placing (Arrange) both start from
 * StackedChildren, so they agree on who is in the stack. Arrange goes over that list twice,
 * because the first child's place depends on the height of the whole stack. Enabling, disabling
 * and changed settings mark the layout dirty in the UiSystem, whose next pass then runs.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// The children a group stacks: active, not on their way out, with a RectNode.
std::vector<RectNode*> StackedChildren(const Transform& parent) {
    std::vector<RectNode*> children;
    for (Transform* child : parent.Children()) {
        SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) continue;
        if (RectNode* node = object.GetComponent<RectNode>()) children.push_back(node);
    }
    return children;
}

}  // namespace

void VerticalLayoutGroup::LayoutChanged() {
    // A World without a UiSystem has no layout pass to mark, so the change goes unreported.
    if (UiSystem* ui = UiSystem::Find(GetWorld())) ui->LayoutChanged();
}

float VerticalLayoutGroup::PreferredHeight() const {
    std::vector<RectNode*> children = StackedChildren(GetTransform());
    float height = m_padding.top + m_padding.bottom;
    if (children.empty()) return height;
    // size() is unsigned, so the empty case has to return first: 0 - 1 would wrap to an enormous
    // gap count.
    height += m_spacing * static_cast<float>(children.size() - 1);
    for (const RectNode* node : children)
        if (node->AnchorMin().y == node->AnchorMax().y) height += node->SizeDelta().y;
    return height;
}

void VerticalLayoutGroup::Arrange(const LayoutRect& rect) {
    std::vector<RectNode*> children = StackedChildren(GetTransform());
    if (children.empty()) return;

    float width = std::max(0.0f, rect.width - m_padding.left - m_padding.right);
    float height = std::max(0.0f, rect.height - m_padding.top - m_padding.bottom);
    float gaps = m_spacing * static_cast<float>(children.size() - 1);
    // Example: a padded height of 200 with spacing 10 and three children gives (200 - 20) / 3 = 60
    // each. Gaps larger than the area give 0, not a negative height.
    float shared = std::max(0.0f, (height - gaps) / static_cast<float>(children.size()));

    // 1. Sizes, and the stack's height.
    std::vector<Vector2> sizes;
    float total = gaps;
    for (RectNode* node : children) {
        // Has to be read before the second loop, which replaces the anchors and size delta it is
        // worked out from.
        LayoutRect own = RectNode::RectIn(rect, node->AnchorMin(), node->AnchorMax(), node->Pivot(), node->SizeDelta());
        Vector2 size{m_controlChildWidth ? width : own.width, m_controlChildHeight ? shared : own.height};
        sizes.push_back(size);
        total += size.y;
    }
    // 2. Top-down placement from the upper left corner of the padded area.
    float y = (height - total) * (1.0f - VerticalFraction(m_childAlignment));
    for (size_t i = 0; i < children.size(); ++i) {
        RectNode& node = *children[i];
        Vector2 size = sizes[i];
        float x = (width - size.x) * HorizontalFraction(m_childAlignment);
        // With both anchors on one point the size delta is the size itself, and the position
        // counts from the upper left corner.
        node.SetAnchorMin({0, 1});
        node.SetAnchorMax({0, 1});
        node.SetSizeDelta(size);
        Vector2 pivot = node.Pivot();
        // y grows downwards while anchored positions grow upwards, hence the minus. Example: top
        // padding 10, y 0, height 40 and pivot.y 0.5 give -(10 + 0 + 20) = -30.
        node.SetAnchoredPosition({m_padding.left + x + pivot.x * size.x, -(m_padding.top + y + (1 - pivot.y) * size.y)});
        y += size.y + m_spacing;
    }
}

void VerticalLayoutGroup::OnCreate() {
    if (!GetComponent<RectNode>()) GetSceneObject().AddComponent<RectNode>();
}

void VerticalLayoutGroup::Describe(ComponentType<VerticalLayoutGroup>& type) {
    type.Field("padding", &VerticalLayoutGroup::m_padding)
        .Field("spacing", &VerticalLayoutGroup::m_spacing)
        .Field("childAlignment", &VerticalLayoutGroup::m_childAlignment)
        .Field("controlChildWidth", &VerticalLayoutGroup::m_controlChildWidth)
        .Field("controlChildHeight", &VerticalLayoutGroup::m_controlChildHeight)
        .Field("fitHeight", &VerticalLayoutGroup::m_fitHeight);
}

}  // namespace engine
