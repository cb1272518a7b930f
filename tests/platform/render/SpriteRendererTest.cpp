// The sprite renderer: a coloured quad in the scene, placed by its object, tinted by its material,
// cut round for a circle's name, and drawn by the effect pass as two triangles.
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/GlEffectPass.h"
#include "platform/render/RenderTestSupport.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Vector3;

// Checks a sprite's quad at two stages: as the renderer gathers it into the frame, and as the
// effect pass turns it into vertices for one camera. Placement, tint and layer are settled in the
// first stage; the round cut and the camera's layer mask show in the second. BuildSprites is
// called directly on the last frame, so a frame with a camera has to run first.
class SpriteRendererTest : public RenderWorldTest {};

TEST_F(SpriteRendererTest, AQuadOfItsSizeInTheObjectsPlaneTintedByItsMaterial) {
    AddCamera();
    Make(R"({"name": "Sign", "position": [2, 1, 0], "rotation": [0, 90, 0], "layer": 3,
             "components": [{"type": "SpriteRenderer", "size": [2, 1], "color": [1, 0.5, 0.5, 0.8],
                             "material": {"_Color": [0.5, 1, 1, 0.5]}}]})");
    Frame();
    const auto& sprites = Renderer().LastFrame().sprites;
    ASSERT_EQ(sprites.size(), 1u);
    const engine::SpriteQuad& quad = sprites[0];
    // The local x axis turns to world -z: the quad spans z 1 .. -1 and y 0.5 .. 1.5 at x = 2.
    EXPECT_TRUE(Vector3::Approximately(quad.corners[0], {2, 0.5f, 1}));
    // Corners go round the quad from local (-1, -0.5) to (1, -0.5), (1, 0.5) and (-1, 0.5), half
    // the size either way.
    EXPECT_TRUE(Vector3::Approximately(quad.corners[1], {2, 0.5f, -1}));
    EXPECT_TRUE(Vector3::Approximately(quad.corners[2], {2, 1.5f, -1}));
    EXPECT_TRUE(Vector3::Approximately(quad.corners[3], {2, 1.5f, 1}));
    // Sprite and material colours multiply channel by channel, alpha included: 0.8 x 0.5 = 0.4.
    EXPECT_EQ(quad.color, (Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_FALSE(quad.round);
    EXPECT_EQ(quad.layer, 3);
}

struct ShapeCase {
    const char* sprite;
    bool round;
};
TEST_F(SpriteRendererTest, CircleNamesCutTheQuadRoundInTheEffectPass) {
    AddCamera();
    engine::SpriteRenderer& sprite = *Make(R"({"name": "Dot", "components": [{"type": "SpriteRenderer"}]})")
                                          .GetComponent<engine::SpriteRenderer>();
    // One component takes each name in turn, so a name must also undo the cut left by the one
    // before. Lower-case "dot" counts as round too.
    for (ShapeCase c : {ShapeCase{"Circle", true}, ShapeCase{"dot", true}, ShapeCase{"", false}, ShapeCase{"Panel", false}}) {
        SCOPED_TRACE(c.sprite);
        sprite.SetSprite(c.sprite);
        Frame();
        const engine::RenderFrame& frame = Renderer().LastFrame();
        std::vector<engine::GlEffectPass::Vertex> vertices;
        engine::GlEffectPass::BuildSprites(frame, frame.cameras.at(0), vertices);
        // Two triangles of three vertices each.
        ASSERT_EQ(vertices.size(), 6u);
        // Round quads carry corner coordinates from -1 to 1 about the centre, which the cut needs;
        // plain ones carry 0.
        EXPECT_EQ(vertices[0].corner[0], c.round ? -1.0f : 0.0f);
        EXPECT_EQ(vertices[2].corner[1], c.round ? 1.0f : 0.0f);
    }
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(SpriteRendererTest, AnotherLayerThanTheCamerasIsNotBuilt) {
    engine::Camera& camera = AddCamera();
    camera.SetCullingMask(engine::LayerBit(0));
    Make(R"({"name": "Hidden", "layer": 5, "components": [{"type": "SpriteRenderer"}]})");
    Frame();
    const engine::RenderFrame& frame = Renderer().LastFrame();
    // The frame keeps the sprite whatever the camera's mask; the layer is tested when vertices are
    // built for that camera.
    ASSERT_EQ(frame.sprites.size(), 1u);
    std::vector<engine::GlEffectPass::Vertex> vertices;
    engine::GlEffectPass::BuildSprites(frame, frame.cameras.at(0), vertices);
    EXPECT_TRUE(vertices.empty());
}

}  // namespace
}  // namespace enginetest
