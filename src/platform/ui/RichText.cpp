/*
 * Turns a tagged string into styled runs in one left-to-right scan. Characters gather in
 * m_pending, while m_stack holds the styles of the tags now open. Before a tag changes the stack,
 * Flush turns the gathered text into a run under the styles in force while it was read. This state
 * is not reset after a scan, so ParseRichText makes a fresh parser for each call.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace engine {
namespace {

struct Style {
    bool bold;
    std::optional<Color> color;
};

// Strips one pair of double quotes, then reads two hex digits per channel. A channel left out
// stays 1, so "#FF8000" gives 1, 0.502, 0 and alpha 1. A wrong length or a non-hex digit gives
// nullopt.
std::optional<Color> ParseHexColor(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
        int byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = value[k];
            int digit = ch >= '0' && ch <= '9' ? ch - '0'
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            byte = byte * 16 + digit;
        }
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

class Parser {
public:
    explicit Parser(const Color& base) : m_base(base) {}

    std::vector<TextRun> Run(const std::string& text) {
        size_t i = 0;
        while (i < text.size()) {
            size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string::npos;
            if (close != std::string::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            // A rejected tag gives up just its '<' here and the scan resumes one character on, so
            // a stray '<' right before a real tag stays as text and the tag is still read.
            m_pending += text[i++];
        }
        Flush();
        return m_runs;
    }

private:
    // Returns false for a tag that is not one of ours: it stays as text.
    bool ApplyTag(const std::string& tag) {
        if (tag == "b") return Push({true, std::nullopt});
        if (tag == "/b") return Pop(true);
        if (tag == "/color") return Pop(false);
        if (tag.rfind("color=", 0) == 0) {
            std::optional<Color> c = ParseHexColor(tag.substr(6));
            return c && Push({false, Color{c->r, c->g, c->b, c->a * m_base.a}});
        }
        return false;
    }
    bool Push(Style style) {
        Flush();
        m_stack.push_back(style);
        return true;
    }
    // Closes the innermost open tag of that kind.
    bool Pop(bool bold) {
        for (size_t k = m_stack.size(); k-- > 0;) {
            if (m_stack[k].bold != bold) continue;
            Flush();
            // The entry may lie in the middle of the stack, so tags can overlap: closing bold
            // inside an open colour tag ends the bold and keeps the colour.
            m_stack.erase(m_stack.begin() + static_cast<long>(k));
            return true;
        }
        return false;
    }
    void Flush() {
        if (m_pending.empty()) return;
        TextRun run{m_pending, false, m_base};
        // Goes from the outermost style to the innermost, so the last colour wins, while a single
        // bold entry makes the run bold.
        for (const Style& s : m_stack) {
            run.bold = run.bold || s.bold;
            if (s.color) run.color = *s.color;
        }
        m_pending.clear();
        if (!m_runs.empty() && m_runs.back().bold == run.bold && m_runs.back().color == run.color)
            m_runs.back().text += run.text;
        else
            m_runs.push_back(std::move(run));
    }

    Color m_base;
    std::vector<Style> m_stack;
    std::vector<TextRun> m_runs;
    std::string m_pending;
};

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor) {
    return Parser(baseColor).Run(text);
}

}  // namespace engine
