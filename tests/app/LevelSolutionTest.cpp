// Recorded level solutions: found beside the scene, read into an input script and a waste path,
// and refused with the file and the field when they are wrong.
#include "app/LevelSolution.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/CasePrinting.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own, standing in for the data root. Write puts text at
// the path that Load derives from Root() and "J09", so a test that never calls Write sees a level
// without a solution file.
class LevelSolutionTest : public ::testing::Test {
protected:
    // m_root is constructed before this body runs, though it is declared further down, so its path
    // is ready here.
    LevelSolutionTest() { fs::create_directories(m_root.Path("Scenes")); }
    void Write(const std::string& text) { m_root.Write("Scenes/J09.solution.json", text); }
    std::string Root() const { return m_root.Root(); }

    testsupport::TempFolder m_root{"solution"};
};

// A missing file is an empty optional, not an exception. FileFor still names the path, since it
// does not depend on the file being there.
TEST_F(LevelSolutionTest, ALevelWithoutAFileHasNoSolution) {
    EXPECT_FALSE(LevelSolution::Load(Root(), "J09").has_value());
    EXPECT_EQ(LevelSolution::FileFor(Root(), "J09"), Root() + "/Scenes/J09.solution.json");
}

TEST_F(LevelSolutionTest, TheEventsAndTheWastePathAreRead) {
    Write(R"(// comments are allowed
        {"scene": "J09",
         "events": [{"frame": 10, "type": "drag", "floorPath": [[0, -3], [0, -2]]}, {"frame": 40, "type": "tap", "floor": [0, 1, -4]}],
         "wastePath": [[1, 2], [2, 3]]})");
    auto solution = LevelSolution::Load(Root(), "J09");
    ASSERT_TRUE(solution.has_value());
    EXPECT_EQ(solution->scene, "J09");
    EXPECT_EQ(solution->events.Events().size(), 5u);  // down, move, up; down, up
    // The tap at frame 40 gives no hold time, so its release falls on frame 41, the last event of
    // the script.
    EXPECT_EQ(solution->events.LastFrame(), 41);
    ASSERT_EQ(solution->wastePath.size(), 2u);
    // A waste point is written as x and z; y is filled in as 0, so [2, 3] becomes (2, 0, 3).
    EXPECT_EQ(solution->wastePath[1], (engine::Vector3{2, 0, 3}));
}

TEST_F(LevelSolutionTest, PendingPacesAndIntendedStraightTrailsAreRead) {
    Write(R"({"scene": "J09", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}], "wastePath": [[0, 0], [1, 1]],
              "pending": ["careful", "quick"], "intendedStraightTrails": ["Barrel", "Left/Fence"]})");
    auto solution = LevelSolution::Load(Root(), "J09");
    ASSERT_TRUE(solution.has_value());
    EXPECT_TRUE(solution->Pending("careful"));
    EXPECT_TRUE(solution->Pending("quick"));
    EXPECT_FALSE(solution->Pending("typical"));
    EXPECT_EQ(solution->intendedStraightTrails, (std::vector<std::string>{"Barrel", "Left/Fence"}));
}

// One refused file. The name becomes part of the test's name, so it must be unique and without
// spaces or punctuation; the message is a fragment of the expected error, not its full text.
struct BadSolution {
    const char* name;
    const char* json;
    const char* message;
};
using testsupport::PrintTo;  // rows print their name in listings

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadSolutionTest : public LevelSolutionTest, public ::testing::WithParamInterface<BadSolution> {};

TEST_P(BadSolutionTest, TheErrorNamesTheFileAndTheField) {
    Write(GetParam().json);
    try {
        LevelSolution::Load(Root(), "J09");
        // Reached only when Load returns normally. An exception not derived from
        // std::runtime_error slips past the catch below, and GoogleTest reports it as a failure
        // too.
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("J09.solution.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// Most rows break one thing in an otherwise valid file, so the message can only come from that
// field. AnotherScene also has empty events and an empty waste path, so it passes only while the
// scene is checked before them. Points count from 0: in WastePoint the second one, with three
// numbers, is "point 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSolutionTest,
    ::testing::Values(
        BadSolution{"NotJson", "{", "not valid JSON"},
        BadSolution{"AnotherScene", R"({"scene": "J01", "events": [], "wastePath": []})", "field 'scene': expected \"J09\""},
        BadSolution{"NoEvents", R"({"scene": "J09", "wastePath": [[0, 0], [1, 1]]})", "field 'events': missing"},
        BadSolution{"NothingDone", R"({"scene": "J09", "events": [], "wastePath": [[0, 0], [1, 1]]})", "does nothing"},
        BadSolution{"BadEvent", R"({"scene": "J09", "events": [{"frame": 1, "type": "fly"}], "wastePath": [[0, 0], [1, 1]]})",
                    "unknown event type 'fly'"},
        BadSolution{"ShortWastePath", R"({"scene": "J09", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}],
                    "wastePath": [[0, 0]]})", "field 'wastePath': expected at least two"},
        BadSolution{"WastePoint", R"({"scene": "J09", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}],
                    "wastePath": [[0, 0], [1, 2, 3]]})", "field 'wastePath' point 1"},
        BadSolution{"PendingNotAList", R"({"scene": "J09", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}],
                    "wastePath": [[0, 0], [1, 1]], "pending": "careful"})", "field 'pending': expected a list"},
        // A flick is a bypass's pace, not a solution's.
        BadSolution{"PendingUnknownPace", R"({"scene": "J09", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}],
                    "wastePath": [[0, 0], [1, 1]], "pending": ["careful", "flick"]})", "field 'pending': expected pace names"},
        BadSolution{"IntendedNotNames", R"({"scene": "J09", "events": [{"frame": 1, "type": "tap", "floor": [0, 0, 0]}],
                    "wastePath": [[0, 0], [1, 1]], "intendedStraightTrails": [3]})", "field 'intendedStraightTrails'"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
