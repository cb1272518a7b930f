/*
 * Checks how levels map to palettes and how bad palette data is reported. The valid path loads the
 * "Palettes" fixture scene, takes the manager from the static Instance() and compares its colour
 * getters with its palette list. The error paths feed it a wrong asset, an empty entry or another
 * palette type and expect an exception. The last test leaves the level fixtures and reads the
 * palette assets in the default asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "level/LevelTestWorld.h"
#include "level/ProjectPalette.h"
#include "level/ProjectPaletteManager.h"
#include "platform/scene/ContentError.h"

namespace {

TEST(PaletteTest, LevelsCycleThroughThePalettes) {
    LevelTestWorld t;
    t.World().Scenes().LoadNow("Palettes");
    ProjectPaletteManager* manager = ProjectPaletteManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Palettes().size(), 3u);
    // The palette is the level modulo 3: level 47 is 15 * 3 + 2 and takes palette 2, and level 48
    // starts the cycle again at 0.
    struct Case {
        int level, palette;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {47, 2}, {48, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->GetPaletteForLevel(c.level), manager->Palettes()[static_cast<size_t>(c.palette)]) << c.level;
        auto palette = manager->GetPalette(c.level);
        ASSERT_TRUE(palette);
        EXPECT_EQ(manager->GetPlatformTopColour(c.level), palette->PlatformTop);
        EXPECT_EQ(manager->GetSkyColour(c.level), palette->SkyColour);
        EXPECT_EQ(manager->GetWallColour(c.level), palette->WallColour);
    }
    // Fixed colours from the fixture, because the loop compares the manager with its own list and
    // would also pass if the palettes were read wrongly.
    EXPECT_EQ(manager->GetPlatformTopColour(2), engine::Color(0.25f, 0, 0, 1));
    EXPECT_EQ(manager->GetSkyColour(1), engine::Color(0, 0.5f, 0, 1));
    EXPECT_EQ(manager->GetWallColour(3), engine::Color(0, 0, 1, 1));
}

TEST(PaletteTest, AListEntryThatIsNoPaletteFailsNamingTheFile) {
    LevelTestWorld t;
    try {
        t.World().Templates().GetScene("Scenes/NotAPalette");
        FAIL() << "a scenario difficulty asset was accepted as a palette";
    } catch (const engine::ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("TwoRows.json"), std::string::npos) << message;
        EXPECT_NE(message.find("m_palettes"), std::string::npos) << message;
        EXPECT_NE(message.find("ScenarioDifficulty"), std::string::npos) << message;
    }
}

TEST(PaletteTest, MisconfiguredManagers) {
    LevelTestWorld t;
    ProjectPaletteManager* manager = ProjectPaletteManager::Instance();  // made on demand: no palettes
    ASSERT_NE(manager, nullptr);
    EXPECT_THROW(manager->GetPaletteForLevel(0), std::logic_error);
    EXPECT_THROW(manager->GetSkyColour(0), std::logic_error);

    // With two entries, level 2 wraps to entry 0, the empty one. GetPalette hands back null for
    // it, while a colour getter has nothing to read and throws.
    manager->SetPalettes({nullptr, std::make_shared<ProjectPalette>()});
    EXPECT_EQ(manager->GetPalette(0), nullptr);  // an empty entry
    EXPECT_THROW(manager->GetWallColour(2), std::logic_error);
    EXPECT_NE(manager->GetPalette(1), nullptr);
    EXPECT_THROW(manager->GetPaletteForLevel(-1), std::invalid_argument);

    struct OtherPalette : ZDGameplay::SimplePaletteScriptable {};
    // The list accepts any SimplePaletteScriptable, so the wrong type shows only when GetPalette
    // needs a ProjectPalette.
    manager->SetPalettes({std::make_shared<OtherPalette>()});
    EXPECT_THROW(manager->GetPalette(0), std::logic_error);
}

// With no manager in the world Instance() makes one, but a plain SimplePaletteManager that is
// already there makes it return null.
TEST(PaletteTest, AnotherPaletteManagerIsNotTheGamesManager) {
    LevelTestWorld t;
    engine::SceneObject& object = t.World().CreateObject("Toolkit palettes");
    object.AddComponent<ZDGameplay::SimplePaletteManager>();
    EXPECT_EQ(ProjectPaletteManager::Instance(), nullptr);
}

TEST(PaletteTest, TheShippedPalettesAreDistinctProjectPalettes) {
    testsupport::TestWorld test({.types = RegisterLevelTypes, .engineTypes = false});
    engine::World& world = test.World();
    std::set<std::string> tops;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(world.Templates().AssetRoot() + "/Data/Palettes")) {
        std::string path = "Data/Palettes/" + entry.path().stem().string();
        auto palette = world.Templates().GetAsset<ProjectPalette>(path);
        ++count;
        EXPECT_FLOAT_EQ(palette->SkyColour.a, 1.0f) << path;  // the fog takes the sky colour fully
        EXPECT_NE(palette->PlatformTop, palette->SkyColour) << path;
        EXPECT_NE(palette->WallColour, palette->PlatformTop) << path;
        auto c = palette->PlatformTop;
        tops.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    // Needed beside the next check, which an empty folder would pass with 0 == 0.
    EXPECT_GE(count, 4);
    EXPECT_EQ(tops.size(), static_cast<size_t>(count));
}

}  // namespace
