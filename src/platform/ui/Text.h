#pragma once

#include <string>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace engine {

// A text label drawn inside its RectNode rectangle. Configured fields:
//   text        the string (UTF-8); "\n" breaks lines
//   fontSize    canvas units (pixels = fontSize x the draw item's pixelScale)
//   color       the base colour; rich-text colour tags replace it for their words
//   alignment   where the text block sits in the rectangle ("MiddleCenter", ...)
//   richText    whether <b> and <color=#hex> tags are read as tags (see RichText.h)
//   raycastTarget  defaults to false for labels, so that a caption over a button or over the 3D
//               scene does not take the pointer
class Text final : public Graphic {
public:
    Text() { m_raycastTarget = false; }
    Kind GetKind() const override { return Kind::Text; }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) {
        if (m_text == text) return;
        m_text = std::move(text);
        Changed();
    }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) {
        m_fontSize = size < 0 ? 0 : size;
        Changed();
    }
    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) {
        m_alignment = alignment;
        Changed();
    }
    bool RichText() const { return m_richText; }
    void SetRichText(bool rich) {
        m_richText = rich;
        Changed();
    }

    // The text in drawing runs: parsed tags with rich text on, one run of the whole string with
    // it off. Cached until the text, the flag or the colour changes.
    const std::vector<TextRun>& Runs() const;
    // The characters that show, without tags.
    std::string VisibleText() const;

    static void Describe(ComponentType<Text>& type);

private:
    std::string m_text;
    int m_fontSize = 14;
    Alignment m_alignment = Alignment::UpperLeft;
    bool m_richText = true;

    mutable std::vector<TextRun> m_runs;
    mutable std::string m_runsText;
    mutable bool m_runsRich = false;
    mutable Color m_runsColor;
    mutable bool m_runsValid = false;
};

}  // namespace engine
