/*
 * Checks that scenery takes its colours from the palette of the current level. The fixture first
 * loads the palettes; each test then sets the level through GameProgressManager and only
 * afterwards loads the scene with the Recolour objects, since the colours are read once, at
 * creation. Results are read back from the shared materials and the camera.
 */
#include "level/Recolour.h"

#include <gtest/gtest.h>

#include "level/LevelTestWorld.h"
#include "level/ProjectPaletteManager.h"
#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/GameProgressManager.h"
#include "progression/TestStore.h"

namespace {

class RecolourTest : public ::testing::Test {
protected:
    RecolourTest() : m_store(t.World()) { t.World().Scenes().LoadNow("Palettes"); }

    engine::MeshRenderer& Renderer(const char* name) {
        return *t.World().FindObject(name)->GetComponent<engine::MeshRenderer>();
    }
    // Reads the material that objects share, so a colour set on one renderer's own copy would not
    // show up here.
    engine::Color Shared(const char* name, const char* property) {
        return Renderer(name).GetSharedMaterial()->GetColor(property);
    }

    // Must stay above m_store, which is constructed from this world and has to be destroyed before
    // it.
    LevelTestWorld t;
    TestStore m_store;
};

TEST_F(RecolourTest, ScenerySharesThePaletteOfTheCurrentLevel) {
    ZDGameplay::GameProgressManager::Instance()->OverrideLevel(5);  // palette 5 mod 3 = 2
    t.World().Scenes().LoadNow("Recolour");
    ProjectPaletteManager& palettes = *ProjectPaletteManager::Instance();
    // Asks for level 2 although the current level is 5: both give palette 2, so the wrap is
    // checked as well.
    const engine::Color top = palettes.GetPlatformTopColour(2), sky = palettes.GetSkyColour(2);

    EXPECT_EQ(Shared("Top", engine::Material::BASE_COLOR), top);
    EXPECT_EQ(Shared("Top", engine::Material::FOG_COLOR), sky);  // the fog of the same palette
    // The twin carries no Recolour but shares the material.
    EXPECT_EQ(Shared("TopTwin", engine::Material::BASE_COLOR), top);
    EXPECT_EQ(Shared("TopTwin", engine::Material::FOG_COLOR), sky);
    EXPECT_FALSE(Renderer("Top").HasOwnMaterial());

    EXPECT_EQ(Shared("Wall", engine::Material::COLOR), palettes.GetWallColour(2));
    // The wall names a single property, so its base colour keeps the default white.
    EXPECT_EQ(Shared("Wall", engine::Material::BASE_COLOR), engine::Color::White());  // only "_Color"
    EXPECT_EQ(t.World().FindObject("Sky")->GetComponent<engine::Camera>()->BackgroundColor(), sky);
    EXPECT_TRUE(t.Errors().empty());
}

TEST_F(RecolourTest, ColoursAreTakenOnceWhenCreated) {
    ZDGameplay::GameProgressManager::Instance()->OverrideLevel(0);
    t.World().Scenes().LoadNow("Recolour");
    engine::Color first = Shared("Top", engine::Material::BASE_COLOR);
    // The level changes after the scenery exists; two frames later the top must still have the
    // colour of level 0.
    ZDGameplay::GameProgressManager::Instance()->OverrideLevel(1);
    t.World().RunFrames(2);
    EXPECT_EQ(Shared("Top", engine::Material::BASE_COLOR), first);
    EXPECT_EQ(first, ProjectPaletteManager::Instance()->GetPlatformTopColour(0));
}

TEST_F(RecolourTest, AMissingRendererOrCameraIsReportedByObject) {
    ZDGameplay::GameProgressManager::Instance()->OverrideLevel(0);
    t.World().Scenes().LoadNow("RecolourMisplaced");
    // Stops here on another count, because the next lines index both messages. The renderer is
    // reported before the camera.
    ASSERT_EQ(t.Errors().size(), 2u);
    EXPECT_NE(t.Errors()[0].find("MeshRenderer"), std::string::npos) << t.Errors()[0];
    EXPECT_NE(t.Errors()[1].find("Camera"), std::string::npos) << t.Errors()[1];
}

}  // namespace
