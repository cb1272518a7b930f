// Materials: named colours, shared assets and inline materials, per-object copies.
#include "platform/render/Material.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "support/CasePrinting.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

// Covers a material's colour properties on their own, then how MeshRenderers share one material or
// take their own copy, and last how bad material content is refused. Sharing is checked by
// comparing pointers, so two equal but separate materials would fail. GetSharedMaterial returns
// whatever the renderer uses at the moment, while GetMaterial first replaces a shared material
// with a copy. For that reason the tests fetch or check the shared one before they call
// GetMaterial.
class MaterialTest : public RenderWorldTest {
protected:
    // Each call instantiates another object from the same template, so two calls give two
    // renderers that start with the same material. The result is dereferenced unchecked: the
    // template must hold a MeshRenderer.
    MeshRenderer& Grain() { return *World().Instantiate(engine::TemplateRef("Prefabs/Grain")).GetComponent<MeshRenderer>(); }
};

TEST_F(MaterialTest, ShaderPropertiesHaveDefaultsAndOtherNamesAreKeptAsSet) {
    Material m;
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
    EXPECT_EQ(m.GetColor("_FogColor"), Color::Clear());
    m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    m.SetColor("_BaseColor", {1, 0, 0, 1});
    // Albedo is the product of _Color and _BaseColor, channel by channel: (0.5 * 1, 0.5 * 0, 0.5 *
    // 0, 1 * 1) = (0.5, 0, 0, 1). With both at their white default it would be white.
    EXPECT_EQ(m.Albedo(), (Color{0.5f, 0, 0, 1}));
    m.SetColor("_Outline", {0, 1, 0, 1});
    EXPECT_TRUE(m.HasColor("_Outline"));
    EXPECT_EQ(m.GetColor("_Outline"), (Color{0, 1, 0, 1}));
}

TEST_F(MaterialTest, AnUnknownPropertyReadsClearAndSaysWhichMaterialLacksIt) {
    Material m("Rock");
    EXPECT_FALSE(m.HasColor("_Tint"));
    // Clear is also the default of _FogColor, so the value alone can't tell a missing property
    // from a set one. HasColor and the warning do.
    EXPECT_EQ(m.GetColor("_Tint"), Color::Clear());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Rock"), std::string::npos);
    EXPECT_NE(Warnings()[0].find("_Tint"), std::string::npos);
}

TEST_F(MaterialTest, AssetIsLoadedOnceAndSharedByEveryCopyOfATemplate) {
    MeshRenderer& a = Grain();
    MeshRenderer& b = Grain();
    ASSERT_TRUE(a.GetSharedMaterial());
    EXPECT_EQ(a.GetSharedMaterial(), b.GetSharedMaterial());
    // Colours are compared exactly, so the expected value is written as the same division by 255
    // instead of a rounded decimal such as 0.125.
    EXPECT_EQ(a.GetSharedMaterial()->GetColor("_BaseColor"), (Color{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}));
    EXPECT_EQ(a.GetSharedMaterial()->Name(), "Materials/Grain");
    // Recolouring the shared material recolours every renderer that uses it.
    a.GetSharedMaterial()->SetColor("_EmissionColor", {1, 0.7f, 0, 1});
    EXPECT_EQ(b.GetSharedMaterial()->GetColor("_EmissionColor"), (Color{1, 0.7f, 0, 1}));
}

TEST_F(MaterialTest, GetMaterialCopiesOnceAndTheCopyChangesThisObjectAlone) {
    MeshRenderer& burning = Grain();
    MeshRenderer& cold = Grain();
    // Has to be taken before GetMaterial: afterwards GetSharedMaterial on this renderer returns
    // the copy, and the original could no longer be reached through it.
    std::shared_ptr<Material> shared = burning.GetSharedMaterial();

    Material& own = burning.GetMaterial();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&burning.GetMaterial(), &own);  // later calls give the same copy
    EXPECT_TRUE(burning.HasOwnMaterial());
    EXPECT_EQ(burning.GetSharedMaterial().get(), &own);  // the copy is now what the renderer uses
    EXPECT_EQ(own.GetColor("_BaseColor"), shared->GetColor("_BaseColor"));

    own.SetColor("_EmissionColor", {1, 0.7f, 0, 1});
    // The asset keeps its emission of 0.05 although the copy now glows, and the other renderer
    // still points to the asset.
    EXPECT_EQ(shared->GetColor("_EmissionColor"), (Color{0.05f, 0.05f, 0.05f, 1}));
    EXPECT_EQ(cold.GetSharedMaterial(), shared);
    // And a later change of the shared material no longer reaches the copy.
    shared->SetColor("_BaseColor", {0, 0, 1, 1});
    EXPECT_EQ(own.GetColor("_BaseColor"), (Color{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}));
    // The copy keeps the batch id of its source, even after the colours of both have been changed.
    EXPECT_EQ(own.BatchId(), shared->BatchId());
}

TEST_F(MaterialTest, AssigningASharedMaterialDropsTheOwnCopy) {
    MeshRenderer& r = Grain();
    r.GetMaterial().SetColor("_Color", {0, 1, 0, 1});
    auto wall = World().Templates().GetAsset<Material>("Materials/Wall");
    r.SetSharedMaterial(wall);
    EXPECT_FALSE(r.HasOwnMaterial());
    // Checked before the GetMaterial call below, which puts a copy in the place of the wall
    // material.
    EXPECT_EQ(r.GetSharedMaterial(), wall);
    EXPECT_EQ(wall->Name(), "Wall");
    EXPECT_NE(&r.GetMaterial(), wall.get());  // a new copy, of the wall this time
    // The wall's own colour shows that the green set on the dropped copy has not survived.
    EXPECT_EQ(r.GetMaterial().GetColor("_Color"), (Color{0.8f, 0.3f, 0.2f, 1}));
}

TEST_F(MaterialTest, ARendererWithoutMaterialCopiesTheWhiteDefault) {
    MeshRenderer& r = *Make(R"({"name": "Box", "components": [{"type": "MeshRenderer"}]})").GetComponent<MeshRenderer>();
    // No material is a valid state that reads as null here, yet GetMaterial below still returns
    // one to write to.
    EXPECT_EQ(r.GetSharedMaterial(), nullptr);
    EXPECT_EQ(r.GetMesh()->Name(), "box");
    EXPECT_EQ(r.GetMaterial().GetColor("_Color"), Color::White());
    EXPECT_EQ(MeshRenderer::DefaultMaterial().GetColor("_Color"), Color::White());
}

TEST_F(MaterialTest, InlineColoursMakeOneMaterialPerTemplate) {
    // Compiled once and instantiated twice: the inline material belongs to the compiled tree, so
    // both objects point to the same one.
    auto tree = Compile(R"({"name": "Platform", "components": [{"type": "MeshRenderer", "mesh": "box",
        "material": {"name": "Platform", "_BaseColor": [0.2, 0.6, 0.3], "_FogColor": "#8080FFFF"}}]})");
    MeshRenderer& a = *World().Instantiate(*tree).GetComponent<MeshRenderer>();
    MeshRenderer& b = *World().Instantiate(*tree).GetComponent<MeshRenderer>();
    EXPECT_EQ(a.GetSharedMaterial(), b.GetSharedMaterial());
    EXPECT_EQ(a.GetSharedMaterial()->Name(), "Platform");
    EXPECT_EQ(a.GetSharedMaterial()->GetColor("_BaseColor"), (Color{0.2f, 0.6f, 0.3f, 1}));
    // The hex form is read as RGBA with two digits per channel: 80 is 128, giving 128 / 255, and
    // FF gives 1. The three-number form above leaves alpha at 1.
    EXPECT_EQ(a.GetSharedMaterial()->GetColor("_FogColor"), (Color{128 / 255.0f, 128 / 255.0f, 1, 1}));
}

struct BadMaterialCase {
    const char* name;
    const char* component;
    const char* expected;  // part of the message
};
using testsupport::PrintTo;  // rows print their name in listings

// Derives from MaterialTest to keep its world and helpers. WithParamInterface adds only the
// parameter, as the fixture is already a test class.
class BadMaterialTest : public MaterialTest, public ::testing::WithParamInterface<BadMaterialCase> {};

TEST_P(BadMaterialTest, IsRefusedWithTheFileObjectAndFieldNamed) {
    std::string json = std::string(R"({"name": "Thing", "components": [)") + GetParam().component + "]}";
    try {
        Compile(json);
        // Reached only if Compile accepts the bad content. Without it, a case that raises no error
        // would pass unnoticed.
        FAIL() << "compiled";
    } catch (const engine::ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Thing"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

// The expected texts are substrings. The UnknownMesh row stops after "box, sphere", so names added
// later in the list don't break it, but a change in the order of the first two does.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterialTest,
    ::testing::Values(
        BadMaterialCase{"MissingAsset", R"({"type": "MeshRenderer", "material": "Materials/Nope"})", "Materials/Nope"},
        BadMaterialCase{"AssetOfAnotherType", R"({"type": "MeshRenderer", "material": "Materials/NotAMaterial"})",
                        "RenderSettingsPreset"},
        BadMaterialCase{"MisspeltAssetField", R"({"type": "MeshRenderer", "material": "Materials/BadField"})", "_Colour"},
        BadMaterialCase{"MisspeltInlineField", R"({"type": "MeshRenderer", "material": {"_Emission": [1, 0, 0]}})",
                        "_Emission"},
        BadMaterialCase{"NotAColour", R"({"type": "MeshRenderer", "material": {"_Color": "red"}})", "field 'material._Color'"},
        BadMaterialCase{"Number", R"({"type": "MeshRenderer", "material": 3})", "field 'material'"},
        BadMaterialCase{"UnknownMesh", R"({"type": "MeshRenderer", "mesh": "teapot"})", "unknown mesh 'teapot' (one of box, sphere"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace enginetest
