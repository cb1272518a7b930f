// A level's known bypasses: found beside the scene, each a named input script, and refused with
// the file, the bypass and the field when they are wrong.
#include "app/LevelBypasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CasePrinting.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Writes a bypass script into a temporary root, loads it back through LevelBypasses, and checks
// either the parsed result or the text of the exception. The fixture holds the folder and creates
// Scenes up front, so a test that writes no file still looks in an existing directory. Accepted
// input has plain tests; refused input is a table of rows, each run through one parameterized test
// built on the same fixture.
class LevelBypassesTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so m_root is ready although it is declared
    // further down.
    LevelBypassesTest() { fs::create_directories(m_root.Path("Scenes")); }
    void Write(const std::string& text) { m_root.Write("Scenes/B02.bypasses.json", text); }
    std::string Root() const { return m_root.Root(); }

    testsupport::TempFolder m_root{"bypasses"};
};

TEST_F(LevelBypassesTest, ALevelWithoutAFileHasNone) {
    // A missing file gives an empty list without throwing, unlike a file whose list is empty,
    // which the NoBypasses row expects to be refused.
    EXPECT_TRUE(LevelBypasses::Load(Root(), "B02").empty());
    EXPECT_EQ(LevelBypasses::FileFor(Root(), "B02"), Root() + "/Scenes/B02.bypasses.json");
}

TEST_F(LevelBypassesTest, EachBypassIsReadWithItsNameEventsAndPendingMark) {
    Write(R"(// comments are allowed
        {"scene": "B02", "bypasses": [
          {"name": "both barrels", "events": [{"frame": 10, "type": "drag", "floorPath": [[0, -3], [0, 1]]},
                                              {"frame": 30, "type": "tap", "floor": [0, 1, -4]}]},
          {"name": "the right cannon only", "pending": true, "events": [{"frame": 5, "type": "tap", "floor": [0, 1, -4]}]}]})");
    auto bypasses = LevelBypasses::Load(Root(), "B02");
    // Stops the test here on a wrong size, since the lines below index both elements.
    ASSERT_EQ(bypasses.size(), 2u);
    EXPECT_EQ(bypasses[0].name, "both barrels");
    EXPECT_FALSE(bypasses[0].pending);
    // Counts pointer events, not script entries: the two-point drag gives 3 and the tap 2.
    EXPECT_EQ(bypasses[0].events.Events().size(), 5u);  // down, move, up; down, up
    EXPECT_EQ(bypasses[1].name, "the right cannon only");
    EXPECT_TRUE(bypasses[1].pending);
}

// The message is a fragment searched for in the error, and the name becomes the test's suffix, so
// it must be unique and free of spaces.
struct BadBypasses {
    const char* name;
    const char* json;
    const char* message;
};
using testsupport::PrintTo;  // rows print their name in listings

class BadBypassesTest : public LevelBypassesTest, public ::testing::WithParamInterface<BadBypasses> {};

TEST_P(BadBypassesTest, TheErrorNamesTheFileTheBypassAndTheField) {
    Write(GetParam().json);
    try {
        LevelBypasses::Load(Root(), "B02");
        // Reached only if Load accepts the bad text; without it such a row would pass silently.
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("B02.bypasses.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// Indexes in the messages count from 0, so the repeated name is reported on bypass 1, the second
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBypassesTest,
    ::testing::Values(
        BadBypasses{"NotJson", "{", "not valid JSON"},
        BadBypasses{"AnotherScene", R"({"scene": "J01", "bypasses": []})", "field 'scene': expected \"B02\""},
        BadBypasses{"NoBypasses", R"({"scene": "B02", "bypasses": []})", "field 'bypasses': expected a list of at least one"},
        BadBypasses{"NoName", R"({"scene": "B02", "bypasses": [{"events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}]}]})",
                    "bypass 0: field 'name'"},
        BadBypasses{"TwoOfOneName", R"({"scene": "B02", "bypasses": [
                      {"name": "x", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}]},
                      {"name": "x", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}]}]})",
                    "bypass 1 (\"x\"): field 'name': another bypass has this name"},
        BadBypasses{"NothingDone", R"({"scene": "B02", "bypasses": [{"name": "x", "events": []}]})", "(\"x\"): field 'events': the bypass does nothing"},
        BadBypasses{"BadEvent", R"({"scene": "B02", "bypasses": [{"name": "x", "events": [{"frame": 1, "type": "fly"}]}]})",
                    "(\"x\"): event 0: field 'type': unknown event type 'fly'"},
        BadBypasses{"PendingNotABool", R"({"scene": "B02", "bypasses": [{"name": "x", "pending": "yes",
                      "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}]}]})", "(\"x\"): field 'pending': expected true or false"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
