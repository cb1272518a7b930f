// Images whose sprite names a PNG file under the asset folder: the picture, not a shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/CanvasRuns.h"
#include "platform/render/ImageRgba.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace enginetest {
namespace {

using engine::UiShape;

// Resolves image sprite names against real PNG files in a temporary asset folder, then checks how
// changes of picture split a canvas into draw calls. The constructor writes the files before any
// canvas exists, and Draw builds a canvas, runs one frame and hands back what the renderer
// gathered. The splitting rule is also tested directly on hand-made items, without a world frame.
class PictureSpriteTest : public ::testing::Test {
protected:
    // The temporary folder is the asset root, so "Sprites/Red" stands for Sprites/Red.png inside
    // it.
    PictureSpriteTest() : m_test({.assetsInTemp = true}) {
        for (const char* name : {"Sprites/Red", "Sprites/Blue"}) {
            engine::ImageRgba image;
            image.width = image.height = 2;
            // 2 x 2 pixels of 4 bytes each make 16 bytes.
            image.pixels.assign(16, 200);
            // The folder has to exist before the write; on the second pass it already does, which
            // is no error.
            std::filesystem::create_directories(std::filesystem::path(m_test.Temp().Root()) / "Sprites");
            engine::PngFile::Write(m_test.Temp().Root() + "/" + name + ".png", image);
        }
        m_test.World().AddSystem<engine::UiSystem>();
        m_renderer = &m_test.World().AddSystem<engine::Renderer>(m_test.World());
    }
    // A canvas with one image per sprite name, in order.
    const engine::RenderFrame& Draw(const std::vector<std::string>& sprites) {
        // The comma goes in front of each child but the first, so an empty list still gives valid
        // JSON.
        std::string children;
        for (const std::string& s : sprites)
            children += std::string(children.empty() ? "" : ",") +
                        R"({"name": "I", "components": [{"type": "RectNode", "sizeDelta": [10, 10]}, {"type": "Image", "sprite": ")" + s +
                        R"("}]})";
        m_test.Instantiate(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" + children + "]}");
        m_test.Frames(1);
        return m_renderer->LastFrame();
    }

    testsupport::TestWorld m_test;
    // Points into the world that m_test owns.
    engine::Renderer* m_renderer = nullptr;
};

TEST_F(PictureSpriteTest, ASpriteNamingAPictureFileDrawsThatPicture) {
    const auto& ui = Draw({"Sprites/Red", "Circle", "Sprites/Missing", "../Sprites/Red"}).ui;
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0].image.shape, UiShape::Picture);
    // Compared as paths, not strings, so a platform's choice of separator does not matter.
    EXPECT_EQ(std::filesystem::path(ui[0].image.picture), std::filesystem::path(m_test.Temp().Root()) / "Sprites/Red.png");
    EXPECT_EQ(ui[1].image.shape, UiShape::Circle);
    EXPECT_TRUE(ui[1].image.picture.empty());
    // Neither a shape nor a file under the asset folder: a rectangle, with a warning each.
    EXPECT_EQ(ui[2].image.shape, UiShape::Rectangle);
    EXPECT_EQ(ui[3].image.shape, UiShape::Rectangle);
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Warning, "'Sprites/Missing' is neither a built-in shape nor a picture file"));
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Warning, "'../Sprites/Red'"));
}

TEST_F(PictureSpriteTest, ACallIsAddedOnlyWhereAnotherPictureIsNeeded) {
    struct Case {
        std::vector<std::string> sprites;
        std::vector<size_t> runStarts;
    } cases[] = {
        {{"Circle", "Panel"}, {0}},
        {{"Sprites/Red", "Circle", "Sprites/Red"}, {0}},
        {{"Circle", "Sprites/Red", "Panel", "Sprites/Blue", "Sprites/Blue", "Sprites/Red"}, {0, 3, 5}},
    };
    // Built-in shapes fit into whatever run is open. In the last case Circle, Red and Panel share
    // the run at 0, the two Blues share the one at 3, and going back to Red opens another at 5.
    for (const Case& c : cases) {
        std::vector<engine::UiItem> items;
        for (const std::string& s : c.sprites) {
            engine::UiItem item;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (s.rfind("Sprites/", 0) == 0) {
                item.image.shape = UiShape::Picture;
                item.image.picture = s;
            }
            items.push_back(item);
        }
        std::vector<size_t> starts;
        size_t covered = 0;
        for (const engine::CanvasRun& run : engine::CanvasRuns(items)) {
            starts.push_back(run.firstItem);
            covered += run.itemCount;
        }
        // The starts alone would not show items missing from the end of a run, so the lengths are
        // summed too.
        EXPECT_EQ(starts, c.runStarts) << c.sprites.size();
        EXPECT_EQ(covered, items.size());
    }
    Draw({"Sprites/Red", "Sprites/Blue"});
    // There is no camera in this world, so both calls belong to the canvas: one for each picture.
    EXPECT_EQ(m_renderer->LastStats().drawCalls, 2);
}

}  // namespace
}  // namespace enginetest
