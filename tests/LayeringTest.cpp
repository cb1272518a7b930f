// The floors of the source tree, read from the sources' includes. The game's folders stand on one
// another in the order of FLOORS (the engine at the bottom, the app on top): a file includes only
// its own folder and folders on lower floors, so no arrow runs back up and folders on one floor
// know nothing of each other. Within the engine, the log sits below the scene, physics knows
// nothing of cameras, and SDL and the Bullet back-end are reached only from inside the engine part
// that wraps them (following project headers, so a header that drags SDL in counts as including
// it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace layeringtest {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string name;
    bool quoted;  // "..." (a project header) rather than <...>
};

// Project sources and their includes, by path relative to the repository ("src/ui/Foo.cpp").
class SourceTree {
public:
    SourceTree() : m_root(fs::weakly_canonical(fs::path(testsupport::Fixtures("")) / ".." / "..")) {
        static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        for (const char* top : {"src", "tests"})
            for (const auto& entry : fs::recursive_directory_iterator(m_root / top)) {
                std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
                std::string file = fs::relative(entry.path(), m_root).generic_string();
                std::ifstream in(entry.path());
                std::string line;
                std::smatch m;
                while (std::getline(in, line))
                    if (std::regex_search(line, m, INCLUDE)) m_includes[file].push_back({m[2].str(), m[1].str() == "\""});
                m_includes.try_emplace(file);
            }
    }

    const std::map<std::string, std::vector<Include>>& Files() const { return m_includes; }

    // Every include reached from `file`, following the project's own headers: name -> quoted.
    std::map<std::string, bool> Reached(const std::string& file) const {
        std::map<std::string, bool> reached;
        std::set<std::string> visited;
        std::function<void(const std::string&)> visit = [&](const std::string& f) {
            if (!visited.insert(f).second) return;
            auto it = m_includes.find(f);
            if (it == m_includes.end()) return;
            for (const Include& include : it->second) {
                reached.emplace(include.name, include.quoted);
                if (!include.quoted) continue;
                for (const char* top : {"src/", "tests/"})
                    if (m_includes.count(top + include.name)) visit(top + include.name);
            }
        };
        visit(file);
        return reached;
    }

private:
    fs::path m_root;
    std::map<std::string, std::vector<Include>> m_includes;
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The folders of src/, bottom up. A folder may include folders of lower floors only.
struct Floor {
    const char* folder;
    int level;
};
const Floor FLOORS[] = {
    {"platform", 0},                                  // the engine: knows nothing of the game
    {"core", 1},                                      // store, singletons, events, start-up, pop-ups
    {"audio", 2},       {"haptics", 2}, {"motion", 2},  // the services the core declares; the motion toolkit
    {"progression", 3},                               // counters and the economy
    {"level", 4},       {"ui", 4},                    // level assembly; screens and widgets
    {"play", 5},        {"rewards", 5},               // level play; unlocks and rewards
    {"app", 6},                                       // command line, runners, the game's type list
};

// The floor of a folder of src/, or -1 for one that has none.
int FloorOf(const std::string& folder) {
    for (const Floor& f : FLOORS)
        if (folder == f.folder) return f.level;
    return -1;
}

// "core" for "src/core/Zandrel.h" or for the include "core/Zandrel.h"; "" when there is no folder.
std::string TopFolder(const std::string& path) {
    std::string rest = StartsWith(path, "src/") ? path.substr(4) : path;
    size_t slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

struct LayerRule {
    std::string name;
    // The files the rule holds for.
    std::function<bool(const std::string& file)> appliesTo;
    // An include those files must not have.
    std::function<bool(const Include& include)> forbidden;
    bool followHeaders;  // also through the project headers they include
};

bool InEngine(const std::string& f) { return StartsWith(f, "src/platform/"); }
bool IsSdl(const Include& i) { return !i.quoted && (StartsWith(i.name, "SDL2/") || StartsWith(i.name, "SDL")); }
bool IsBullet(const Include& i) {
    if (i.quoted) return StartsWith(i.name, "platform/physics/bullet/");
    return StartsWith(i.name, "btBullet") || StartsWith(i.name, "BulletCollision/") ||
           StartsWith(i.name, "BulletDynamics/") || StartsWith(i.name, "LinearMath/");
}

// A file of src/<folder>/ includes only its own folder and lower floors.
LayerRule FloorRule(const Floor& floor) {
    const std::string folder = floor.folder;
    return {"FloorOf_" + folder,
            [folder](const std::string& f) { return StartsWith(f, "src/" + folder + "/"); },
            [folder, level = floor.level](const Include& i) {
                if (!i.quoted) return false;
                const std::string included = TopFolder(i.name);
                return included != folder && FloorOf(included) >= level;
            },
            false};
}

const LayerRule ENGINE_RULES[] = {
    {"CoreIncludesOnlyCoreAndMath", [](const std::string& f) { return StartsWith(f, "src/platform/core/"); },
     [](const Include& i) {
         return i.quoted && !StartsWith(i.name, "platform/core/") && !StartsWith(i.name, "platform/math/");
     },
     false},
    {"MathIncludesOnlyMath", [](const std::string& f) { return StartsWith(f, "src/platform/math/"); },
     [](const Include& i) { return i.quoted && !StartsWith(i.name, "platform/math/"); }, false},
    {"PhysicsIncludesNoCamera", [](const std::string& f) { return StartsWith(f, "src/platform/physics/"); },
     [](const Include& i) { return i.quoted && StartsWith(i.name, "platform/camera/"); }, false},
    {"SdlOnlyInsideTheEngine",
     [](const std::string& f) { return !InEngine(f) && !StartsWith(f, "tests/platform/"); }, IsSdl, true},
    {"BulletOnlyInsidePhysics",
     [](const std::string& f) {
         return !StartsWith(f, "src/platform/physics/") && !StartsWith(f, "tests/platform/physics/");
     },
     IsBullet, true},
};

std::vector<LayerRule> Rules() {
    std::vector<LayerRule> rules;
    for (const Floor& floor : FLOORS) rules.push_back(FloorRule(floor));
    rules.insert(rules.end(), std::begin(ENGINE_RULES), std::end(ENGINE_RULES));
    return rules;
}

void PrintTo(const LayerRule& rule, std::ostream* out) { *out << rule.name; }

class LayeringTest : public ::testing::TestWithParam<LayerRule> {
protected:
    static const SourceTree& Tree() {
        static const SourceTree tree;
        return tree;
    }
};

TEST_P(LayeringTest, NoFileBreaksTheRule) {
    const LayerRule& rule = GetParam();
    std::vector<std::string> breaking;
    size_t checked = 0;
    for (const auto& [file, includes] : Tree().Files()) {
        if (!rule.appliesTo(file)) continue;
        ++checked;
        if (rule.followHeaders) {
            for (const auto& [name, quoted] : Tree().Reached(file))
                if (rule.forbidden({name, quoted})) breaking.push_back(file + " reaches " + name);
        } else {
            for (const Include& include : includes)
                if (rule.forbidden(include)) breaking.push_back(file + " includes " + include.name);
        }
    }
    EXPECT_GT(checked, 0u) << "the rule found no files; is the source tree where the test looks?";
    EXPECT_TRUE(breaking.empty()) << ::testing::PrintToString(breaking);
}

INSTANTIATE_TEST_SUITE_P(Rules, LayeringTest, ::testing::ValuesIn(Rules()),
                         [](const ::testing::TestParamInfo<LayerRule>& paramInfo) { return paramInfo.param.name; });

// Every folder of src/ stands on a floor, and every project include names one: a new folder must
// take its place in FLOORS before it can be used.
TEST(LayeringSelfTest, EveryFolderAndEveryIncludedFolderHasAFloor) {
    SourceTree tree;
    std::set<std::string> missing;
    for (const auto& [file, includes] : tree.Files()) {
        if (!StartsWith(file, "src/")) continue;
        if (FloorOf(TopFolder(file)) < 0) missing.insert(file);
        for (const Include& include : includes)
            if (include.quoted && FloorOf(TopFolder(include.name)) < 0) missing.insert(file + " includes " + include.name);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// A floor rule sees an include that runs back up, and lets the same folder and lower floors through.
TEST(LayeringSelfTest, AFloorRuleForbidsOnlyIncludesFromItsOwnFloorAndAbove) {
    const LayerRule core = FloorRule({"core", 1});
    const LayerRule audio = FloorRule({"audio", 2});
    EXPECT_TRUE(core.appliesTo("src/core/Zandrel.h"));
    EXPECT_FALSE(core.appliesTo("src/audio/AudioManager.h"));
    const std::pair<const char*, bool> cases[] = {
        {"audio/AudioManager.h", true}, {"haptics/HapticsManager.h", true}, {"app/GameTypes.h", true},
        {"core/Umbrella.h", false},     {"platform/scene/World.h", false},
    };
    for (const auto& [name, forbidden] : cases) EXPECT_EQ(core.forbidden({name, true}), forbidden) << name;
    EXPECT_TRUE(audio.forbidden({"haptics/HapticsManager.h", true}));  // one floor: strangers
    EXPECT_FALSE(audio.forbidden({"core/Zandrel.h", true}));
    EXPECT_FALSE(core.forbidden({"audio/x.h", false}));  // a library header is no folder of ours
}

// The rules must see what they forbid: a file of the engine that reaches SDL is found through the
// headers it includes.
TEST(LayeringSelfTest, IncludesAreFollowedThroughProjectHeaders) {
    SourceTree tree;
    std::map<std::string, bool> reached = tree.Reached("src/platform/window/Window.cpp");
    EXPECT_TRUE(reached.count("platform/window/WindowEventTranslator.h"));
    EXPECT_TRUE(reached.count("SDL2/SDL.h"));
}

}  // namespace
}  // namespace layeringtest
