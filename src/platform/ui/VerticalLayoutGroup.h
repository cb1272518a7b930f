#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutRect.h"

namespace engine {

// Space kept free inside a layout group's rectangle, canvas units.
struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;

    static void Describe(FieldSet<LayoutPadding>& f) {
        f.Field("left", &LayoutPadding::left)
            .Field("right", &LayoutPadding::right)
            .Field("top", &LayoutPadding::top)
            .Field("bottom", &LayoutPadding::bottom);
    }
};

// Stacks the active children that have a RectNode from the top down, in sibling order, inside
// the padded rectangle of its object. It drives those children: their anchors become the upper
// left corner, their size and anchored position are set at every layout pass (Canvas::UpdateLayout,
// before the children are laid out), so whatever else moves them is overwritten.
// Configured fields:
//   padding             {"left", "right", "top", "bottom"}
//   spacing             gap between neighbours (may be negative)
//   childAlignment      where the stack sits in the padded area, and each child across it
//   controlChildWidth   children take the padded width; otherwise they keep their own
//   controlChildHeight  children share the padded height equally (minus spacing); otherwise they
//                       keep their own height
//   fitHeight           its own object's height follows the stack (padding, the active children's
//                       own heights, spacing), so a panel shrinks when a row of it is hidden; set
//                       by the layout pass before the object is laid out, it needs the object's
//                       vertical anchors together and children that keep their own height
class VerticalLayoutGroup final : public Component {
public:
    VerticalLayoutGroup() { SetReceivesFrameCalls(false); }

    const LayoutPadding& Padding() const { return m_padding; }
    void SetPadding(const LayoutPadding& padding) {
        if (padding.left == m_padding.left && padding.right == m_padding.right && padding.top == m_padding.top &&
            padding.bottom == m_padding.bottom)
            return;
        m_padding = padding;
        LayoutChanged();
    }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) {
        if (m_spacing == spacing) return;
        m_spacing = spacing;
        LayoutChanged();
    }
    Alignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) {
        if (m_childAlignment == alignment) return;
        m_childAlignment = alignment;
        LayoutChanged();
    }
    bool ControlChildWidth() const { return m_controlChildWidth; }
    void SetControlChildWidth(bool control) {
        if (m_controlChildWidth == control) return;
        m_controlChildWidth = control;
        LayoutChanged();
    }
    bool ControlChildHeight() const { return m_controlChildHeight; }
    void SetControlChildHeight(bool control) {
        if (m_controlChildHeight == control) return;
        m_controlChildHeight = control;
        LayoutChanged();
    }
    bool FitHeight() const { return m_fitHeight; }
    void SetFitHeight(bool fit) {
        if (m_fitHeight == fit) return;
        m_fitHeight = fit;
        LayoutChanged();
    }

    // The height of the stack as it stands: the padding, the active children's own heights and
    // the gaps between them (canvas units). A child stretched between two vertical anchors has no
    // height of its own and counts as 0.
    float PreferredHeight() const;

    // Places the children in `rect`, this object's local rectangle. Called by the layout pass.
    void Arrange(const LayoutRect& rect);

    void OnCreate() override;  // adds a RectNode when the object has none
    void OnEnable() override { LayoutChanged(); }
    void OnDisable() override { LayoutChanged(); }
    static void Describe(ComponentType<VerticalLayoutGroup>& type);

private:
    void LayoutChanged();

    LayoutPadding m_padding;
    float m_spacing = 0;
    Alignment m_childAlignment = Alignment::UpperLeft;
    bool m_controlChildWidth = false;
    bool m_controlChildHeight = false;
    bool m_fitHeight = false;
};

}  // namespace engine
