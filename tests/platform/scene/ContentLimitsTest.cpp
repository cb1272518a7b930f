// Templates and scenes that are broken or built to do harm: nesting that would exhaust the stack,
// copies that would multiply without end, names and numbers of the wrong kind. Each is a
// ContentError naming the file (the nested template's own when the fault is inside it), the
// object and the field.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ContentError.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"
#include "support/TempFolder.h"

namespace enginetest {
namespace {

class ContentLimitsTest : public WorldTest {
protected:
    // The files are written in the constructor because GoogleTest runs it before SetUp: they are
    // on disk before any set-up code can ask for AssetRoot.
    ContentLimitsTest() : m_assets("content-limits") {
        std::string doubling;
        // Each level holds two copies of the next: 2^30 objects if nothing stopped it.
        for (int i = 0; i < 30; ++i)
            m_assets.Write("Prefabs/D" + std::to_string(i) + ".json",
                           R"({"name": "D", "children": [{"name": "A", "template": "Prefabs/D)" + std::to_string(i + 1) +
                               R"("}, {"name": "B", "template": "Prefabs/D)" + std::to_string(i + 1) + R"("}]})");
        // Ends the chain, so the content is finite and has no cycle. Only a limit on the number of
        // objects can stop it early.
        m_assets.Write("Prefabs/D30.json", R"({"name": "Leaf"})");
        // Well-formed JSON whose component type is not registered: the fault shows up only when
        // another file nests this one.
        m_assets.Write("Prefabs/Inner.json", R"({"name": "Inner", "children": [{"name": "Part", "components": [{"type": "NoSuchType"}]}]})");
        // Has no fault of its own, so an error in a case that uses it belongs to the instance.
        m_assets.Write("Prefabs/Plain.json", R"({"name": "Plain"})");
    }
    std::string AssetRoot() const override { return m_assets.Root(); }

    testsupport::TempFolder m_assets;
};

// Gives depth objects named "N", one inside the other, around one "Leaf", so depth + 1 objects in
// all. Each level opens an object and an array, which makes about two levels of JSON for each
// object.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

struct BadContentCase {
    const char* name;
    std::string json;
    std::vector<std::string> said;  // every one is in the message
};

TEST_F(ContentLimitsTest, EachFaultIsAContentErrorNamingFileObjectAndField) {
    // A fault inside a nested template is reported under that file's full path, while the outer
    // text goes by the name passed to Compile.
    const std::string inner = m_assets.Path("Prefabs/Inner.json");
    // Two depth limits are told apart here. 70 objects make about 141 JSON levels, under the 200
    // allowed, so that text is parsed and then meets the limit of 64 objects. 30000 objects
    // already fail while the text is read.
    const BadContentCase cases[] = {
        {"30000 nested children", Nested(30000), {"outer.json: not valid content: nested deeper than 200 levels"}},
        {"objects 70 deep", Nested(70), {"outer.json: object 'N/N/N", "field 'children': objects nested deeper than 64"}},
        {"a template that doubles itself thirty times", R"({"name": "Top", "template": "Prefabs/D0"})",
         {"object 'Top/A/A/A", "more than 20000 objects in one template or scene"}},
        {"a name that is a number", R"({"name": "Root", "children": [{"name": 5}]})",
         {"outer.json: object 'Root': field 'name': expected a string, got 5"}},
        {"an instance name that is a list", R"({"name": ["x"], "template": "Prefabs/Plain"})", {"field 'name': expected a string"}},
        {"a number beyond the double range", R"({"name": "Root", "position": [0, 1e999, 0]})", {"outer.json: not valid JSON"}},
        {"a number beyond the float range", R"({"name": "Root", "position": [0, 1e300, 0]})",
         {"outer.json: object 'Root': field 'position': the number 1e+300 is beyond the float range"}},
        {"a fault inside a nested template", R"({"name": "Outer", "children": [{"name": "Copy", "template": "Prefabs/Inner"}]})",
         {inner + ": object 'Outer/Copy/Part': component 'NoSuchType'", "(in the copy 'Outer/Copy' in outer.json)"}},
        {"a nested template whose name is too long for a file", R"({"name": "Outer", "children": [{"name": "Copy", "template": "Prefabs/)" +
             std::string(300, 'x') + R"("}]})",
         {"outer.json: object 'Outer/Copy': field 'template': cannot load template: ", "cannot be looked up (File name too long)"}},
        {"an instance's own bad value", R"({"name": "Outer", "children": [{"name": "Copy", "template": "Prefabs/Plain", "layer": 99}]})",
         {"outer.json: object 'Outer/Copy': field 'layer': layer 99 is outside 0..31"}},
    };
    for (const BadContentCase& c : cases) {
        // Adds the case name to any failure below, as the cases share one test.
        SCOPED_TRACE(c.name);
        try {
            Compile(c.json, "outer.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "compiled";
        } catch (const engine::ContentError& e) {
            for (const std::string& words : c.said) EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContentLimitsTest, ContentWithinTheLimitsCompiles) {
    // 60 times "N" plus the leaf, just under the depth of 64.
    EXPECT_EQ(Compile(Nested(60), "outer.json")->nodes.size(), 61u);
    // D17 to D30 are 14 levels with 1, 2, 4 and so on up to 8192 objects: 2^14 - 1 = 16383, below
    // the limit of 20000. Starting one level higher would give 32767.
    EXPECT_EQ(Compile(R"({"name": "Top", "template": "Prefabs/D17"})", "outer.json")->nodes.size(), (size_t{1} << 14) - 1);
}

}  // namespace
}  // namespace enginetest
