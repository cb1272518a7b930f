// The engine's layers, read from the sources' includes: the engine knows nothing of the game, the
// log sits below the scene, physics knows nothing of cameras, and SDL and the Bullet back-end are
// reached only from inside the engine part that wraps them (following project headers, so a header
// that drags SDL in counts as including it).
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

namespace enginetest {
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

struct LayerRule {
    const char* name;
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

const LayerRule RULES[] = {
    {"EngineIncludesNoGameCode", InEngine, [](const Include& i) { return i.quoted && !StartsWith(i.name, "platform/"); },
     false},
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

void PrintTo(const LayerRule& rule, std::ostream* out) { *out << rule.name; }

class EngineLayeringTest : public ::testing::TestWithParam<LayerRule> {
protected:
    static const SourceTree& Tree() {
        static const SourceTree tree;
        return tree;
    }
};

TEST_P(EngineLayeringTest, NoFileBreaksTheRule) {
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

INSTANTIATE_TEST_SUITE_P(Rules, EngineLayeringTest, ::testing::ValuesIn(RULES),
                         [](const ::testing::TestParamInfo<LayerRule>& paramInfo) { return std::string(paramInfo.param.name); });

// The rules must see what they forbid: a file of the engine that reaches SDL is found through the
// headers it includes.
TEST(EngineLayeringSelfTest, IncludesAreFollowedThroughProjectHeaders) {
    SourceTree tree;
    std::map<std::string, bool> reached = tree.Reached("src/platform/window/Window.cpp");
    EXPECT_TRUE(reached.count("platform/window/WindowEventTranslator.h"));
    EXPECT_TRUE(reached.count("SDL2/SDL.h"));
}

}  // namespace
}  // namespace enginetest
