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
    void SetPadding(const LayoutPadding& padding) { m_padding = padding; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    Alignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Alignment alignment) { m_childAlignment = alignment; }
    bool ControlChildWidth() const { return m_controlChildWidth; }
    void SetControlChildWidth(bool control) { m_controlChildWidth = control; }
    bool ControlChildHeight() const { return m_controlChildHeight; }
    void SetControlChildHeight(bool control) { m_controlChildHeight = control; }
    bool FitHeight() const { return m_fitHeight; }
    void SetFitHeight(bool fit) { m_fitHeight = fit; }

    // The height of the stack as it stands: the padding, the active children's own heights and
    // the gaps between them (canvas units). A child stretched between two vertical anchors has no
    // height of its own and counts as 0.
    float PreferredHeight() const;

    // Places the children in `rect`, this object's local rectangle. Called by the layout pass.
    void Arrange(const LayoutRect& rect);

    void OnCreate() override;  // adds a RectNode when the object has none
    static void Describe(ComponentType<VerticalLayoutGroup>& type);

private:
    LayoutPadding m_padding;
    float m_spacing = 0;
    Alignment m_childAlignment = Alignment::UpperLeft;
    bool m_controlChildWidth = false;
    bool m_controlChildHeight = false;
    bool m_fitHeight = false;
};

}  // namespace engine
