// The game screen's text against every palette's sky and floor, worked out from the shipped files:
// each label sits on a dark plate drawn over the level (blended as the canvas blends it), and the
// text on that plate must keep a contrast of at least 3 : 1 (the guideline for large text)
// whatever sky or floor a palette brings, the darkest and the palest alike. A palette added later
// is checked the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Rgba {
    double r, g, b, a;
};

Rgba ColourOf(const Json& v) {
    if (v.is_array()) return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v.size() > 3 ? v[3].get<double>() : 1.0};
    std::string hex = v.get<std::string>();
    auto channel = [&](size_t i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(1), channel(2), hex.size() > 7 ? channel(3) : 1.0};
}

double Luminance(const Rgba& c) {
    return testsupport::RelativeLuminance(c.r, c.g, c.b);
}
using testsupport::ContrastRatio;

Json ReadAsset(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, true, true);
}

// The object called `name` in a template tree.
const Json* Find(const Json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const Json& child : node.at("children"))
        if (const Json* found = Find(child, name)) return found;
    return nullptr;
}

Rgba ComponentColour(const Json& object, const std::string& type) {
    for (const Json& c : object.at("components"))
        if (c.at("type") == type) return ColourOf(c.at("color"));
    ADD_FAILURE() << object.value("name", "") << " has no " << type;
    return {0, 0, 0, 0};
}

TEST(HudContrastTest, TheGameScreensTextReadsOnItsPlateOverEveryPalettesSky) {
    const fs::path assets = FUSELINE_ASSET_DIR;
    const Json screen = ReadAsset(assets / "Prefabs" / "Screens" / "GameScreen.json");
    // (plate, text on it): the settings button, the sound toggle (on), the gauge's per cent and its
    // caption, the level label, the retry control, the cue while pouring is off.
    struct Pair {
        const char* plate;
        const char* text;
        const char* plateType;
    };
    const Pair pairs[] = {{"SettingsButton", "Label", "Image"}, {"SoundToggle", "On", "Image"},
                          {"Hole", "PowderLeft", "Image"},      {"Caption", "Text", "Image"},
                          {"LevelPlate", "LevelLabel", "Image"}, {"RetryButton", "Label", "Image"},
                          {"PouringOff", "Text", "Image"}};
    std::vector<fs::path> palettes;
    for (const auto& entry : fs::directory_iterator(assets / "Data" / "Palettes")) palettes.push_back(entry.path());
    ASSERT_GE(palettes.size(), 5u);
    for (const Pair& pair : pairs) {
        const Json* plateObject = Find(screen, pair.plate);
        ASSERT_TRUE(plateObject) << pair.plate;
        // The text inside its plate, or (the gauge's count, drawn over the ring's hole) beside it.
        const Json* textObject = Find(*plateObject, pair.text);
        if (!textObject) textObject = Find(screen, pair.text);
        ASSERT_TRUE(textObject) << pair.text;
        const Rgba plate = ComponentColour(*plateObject, pair.plateType), text = ComponentColour(*textObject, "Text");
        for (const fs::path& file : palettes) {
            for (const char* key : {"SkyColour", "PlatformTop"}) {
                const Rgba behindPlate = ColourOf(ReadAsset(file).at(key));
                // The canvas blends the plate over the level in the picture's own (non-linear) values.
                const Rgba behind{plate.r * plate.a + behindPlate.r * (1 - plate.a),
                                  plate.g * plate.a + behindPlate.g * (1 - plate.a),
                                  plate.b * plate.a + behindPlate.b * (1 - plate.a), 1};
                const double ratio = ContrastRatio(Luminance(text), Luminance(behind));
                EXPECT_GE(ratio, 3.0) << pair.text << " over the " << file.stem() << " " << key << ": " << ratio << " : 1";
            }
        }
    }
}

}  // namespace
