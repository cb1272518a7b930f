// Rich text: bold and colour tags become runs, anything else stays text, and a label with rich
// text off shows its tags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/UiTestSupport.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::TextRun;
using Runs = std::vector<TextRun>;

// Tests the markup parser on its own, then the label that uses it. The table pairs each source
// string with the runs expected from it, and one loop parses and compares them. The label tests
// run on a canvas and change text, colour and the rich text flag in turn, so they also show that
// the runs keep up with each setter. The last test builds the label from a JSON template instead.
const Color kBase{0.2f, 0.2f, 0.2f, 0.5f};
const Color kRed{1, 0, 0, 0.5f};  // #FF0000 at the base alpha

struct RichCase {
    const char* text;
    Runs expected;
};

TEST(RichTextTest, TagsBecomeRunsAndEverythingElseStaysText) {
    // A tag's alpha multiplies the base alpha rather than replacing it: 0x80 is 128, so 128 / 255
    // * 0.5 gives about 0.25.
    Color green{0, 1, 0, (128 / 255.0f) * 0.5f};
    // Neighbouring pieces of the same style join into one run ("ab"), an empty tag pair leaves no
    // run, and an unclosed tag lasts to the end. When an opening tag is refused, its closing tag
    // stays as text too.
    const RichCase cases[] = {
        {"plain", {{"plain", false, kBase}}},
        {"<b>Hi</b> there", {{"Hi", true, kBase}, {" there", false, kBase}}},
        {"a <color=#FF0000>red</color> word", {{"a ", false, kBase}, {"red", false, kRed}, {" word", false, kBase}}},
        {"<color=\"#FF0000\">q</color>", {{"q", false, kRed}}},
        {"<b>x<color=#00FF0080>y</color></b>z", {{"x", true, kBase}, {"y", true, green}, {"z", false, kBase}}},
        {"<b>open to the end", {{"open to the end", true, kBase}}},
        {"<b></b>", {}},
        {"<b>a</b><b>b</b>", {{"ab", true, kBase}}},
        {"<i>x</i>", {{"<i>x</i>", false, kBase}}},
        {"a < b > c", {{"a < b > c", false, kBase}}},
        {"</b>stray", {{"</b>stray", false, kBase}}},
        {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", false, kBase}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", false, kBase}}},
        {"2 <3", {{"2 <3", false, kBase}}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.text);
        Runs runs = engine::ParseRichText(c.text, kBase);
        // Must stop the test on a mismatch, because the loop below indexes both lists by one size.
        ASSERT_EQ(runs.size(), c.expected.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.expected[i].text);
            EXPECT_EQ(runs[i].bold, c.expected[i].bold);
            EXPECT_NEAR(runs[i].color.r, c.expected[i].color.r, 1e-5f);
            EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-5f);
            EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-5f);
        }
    }
}

class TextLabelTest : public UiTest {};

TEST_F(TextLabelTest, RunsFollowTextFlagAndColour) {
    engine::Text& label = *AddNode("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 60})
                               .GetSceneObject()
                               .AddComponent<engine::Text>();
    label.SetColor(kBase);
    label.SetText("<b>Level</b> 3");
    EXPECT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.VisibleText(), "Level 3");

    // The text is not set again here, so the label has to keep its source string with the tags.
    label.SetRichText(false);
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_EQ(label.Runs()[0].text, "<b>Level</b> 3");

    label.SetRichText(true);
    label.SetText("Level 4");
    // The colour changes after the text, so it must reach runs that already exist.
    label.SetColor(Color::White());
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_EQ(label.Runs()[0], (TextRun{"Level 4", false, Color::White()}));
    label.SetText("");
    EXPECT_TRUE(label.Runs().empty());
}

TEST_F(TextLabelTest, TemplateFieldsAndDefaults) {
    auto source = Compile(R"({"name": "Caption", "components": [
        {"type": "Text", "text": "Level <color=#FFFFFF>1</color>", "fontSize": 48, "alignment": "MiddleCenter",
         "color": [0, 0, 0, 1]}]})");
    engine::SceneObject& caption = World().Instantiate(*source, &CanvasTransform());
    auto* text = caption.GetComponent<engine::Text>();
    EXPECT_EQ(text->FontSize(), 48);
    EXPECT_EQ(text->GetAlignment(), engine::Alignment::MiddleCenter);
    EXPECT_TRUE(text->RichText());
    EXPECT_FALSE(text->RaycastTarget());  // labels let the pointer through unless told otherwise
    // The template lists only a Text, so the RectNode has to come with it.
    EXPECT_NE(caption.GetComponent<engine::RectNode>(), nullptr);
    ASSERT_EQ(text->Runs().size(), 2u);
    EXPECT_EQ(text->Runs()[1].color, Color::White());

    // The bad alignment is refused at compile time, before any object is created.
    EXPECT_THROW(Compile(R"({"name": "Caption", "components": [{"type": "Text", "alignment": "Middle"}]})"),
                 engine::ContentError);
}

}  // namespace
}  // namespace enginetest
