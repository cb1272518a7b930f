/*
 * Derives a label's drawable runs and visible characters from its text, and describes its fields
 * and its operation to the type system.
 */
#include "platform/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::Runs() const {
    // Compares the inputs the cache was built from instead of having setters clear it, so a change
    // made to the members by another way also leads to a rebuild.
    if (m_runsValid && m_runsText == m_text && m_runsRich == m_richText && m_runsColor == m_color) return m_runs;
    if (m_richText) m_runs = ParseRichText(m_text, m_color);
    else m_runs = m_text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{m_text, false, m_color}};
    m_runsText = m_text;
    m_runsRich = m_richText;
    m_runsColor = m_color;
    m_runsValid = true;
    return m_runs;
}

std::string Text::VisibleText() const {
    std::string out;
    for (const TextRun& run : Runs()) out += run.text;
    return out;
}

void Text::Describe(ComponentType<Text>& type) {
    DescribeGraphic(type);
    type.Field("text", &Text::m_text)
        .Field("fontSize", &Text::m_fontSize)
        .Field("alignment", &Text::m_alignment)
        .Field("richText", &Text::m_richText);
    type.Operation("SetText", &Text::SetText);
}

}  // namespace engine
