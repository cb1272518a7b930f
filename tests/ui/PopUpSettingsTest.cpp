// The settings pop-up as the game shows it (the shipped template, real audio and haptics
// services): what its switches show when it opens, what a press flips, stores and sounds, the
// hidden rows, closing, the feedback button without a network, and the sound toggle widget.
#include "ui/PopUpSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UI/PopUpInfo.h"
#include "core/Zandrel.h"
#include "platform/app/ApplicationEvents.h"
#include "ui/SettingsButton.h"
#include "ui/SoundToggleWidget.h"
#include "ui/UiTestWorld.h"
#include "support/CasePrinting.h"

namespace uitest {
namespace {

using Strings = std::vector<std::string>;
using ZDCore::UI::PopUpBase;
using ZDUserInterface::PopUpSettings;

// Opening is left to each case, so the audio and haptics switches can be set while no pop-up
// exists yet. Googletest builds a new fixture, and with it a new world, for each test.
class PopUpSettingsTest : public ::testing::Test {
protected:
    explicit PopUpSettingsTest(int memoryMb = 4096) : m_ui(memoryMb) {}

    // Hands back the pop-up after one frame, so its switches already reflect the services.
    // Whatever a case wants shown at opening must therefore be set before this call.
    PopUpSettings& Open() {
        PopUpSettings* popup = PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::TEMPLATE_PATH);
        EXPECT_NE(popup, nullptr);
        m_ui.Run(1);  // its first frame: the set-up
        return *popup;
    }
    // The path runs from the pop-up's root and must name an object in the template: the result of
    // Find is used directly.
    engine::SceneObject& Part(PopUpSettings& popup, const std::string& path) {
        return popup.GetTransform().Find(path)->GetSceneObject();
    }
    // Reads the name of the switch's current animation: "On" or "Off" after opening, "SlideOn" or
    // "SlideOff" just after a press, and an empty string for a switch that was given none.
    std::string State(PopUpSettings& popup, const std::string& toggle) {
        return Part(popup, toggle).GetComponent<ZDCore::UI::UIAnimator>()->GetCurrentAnim();
    }
    static constexpr const char* SOUND = "Panel/SoundRow/SoundToggle";
    static constexpr const char* HAPTIC = "Panel/HapticRow/HapticToggle";

    UiTestWorld m_ui;
};

struct OpenCase {
    const char* name;
    bool sfx, haptics;
    const char* soundState;
    const char* hapticState;
};
using testsupport::PrintTo;  // rows print their name in listings
class PopUpSettingsOpenTest : public PopUpSettingsTest, public ::testing::WithParamInterface<OpenCase> {};

// The services are set first and the pop-up must follow them. Running it the other way round would
// test live updates instead of the set-up.
TEST_P(PopUpSettingsOpenTest, ShowsTheSwitchesAsTheServicesHoldThem) {
    const OpenCase& c = GetParam();
    m_ui.Audio().SetSFXEnabled(c.sfx);
    m_ui.Haptics().SetEnabled(c.haptics);
    // Empties the record, so that the check further down sees just what opening plays.
    m_ui.TakeSounds();
    PopUpSettings& popup = Open();
    m_ui.Run(1);  // the animators report the states they were given
    EXPECT_EQ(State(popup, SOUND), c.soundState);
    EXPECT_EQ(State(popup, HAPTIC), c.hapticState);
    EXPECT_TRUE(Part(popup, "Panel/HapticRow").ActiveSelf());
    // Both buttons exist in the template, since Find reaches them, but they stay inactive.
    EXPECT_FALSE(Part(popup, "Panel/FeedbackButton").ActiveSelf());
    EXPECT_FALSE(Part(popup, "Panel/PrivacyPolicyButton").ActiveSelf());
    // The same single sound is expected in the row that has the sound effects switched off.
    EXPECT_EQ(m_ui.TakeSounds(), Strings{"ButtonPositive"});
    EXPECT_TRUE(m_ui.Audio().MusicEnabled());  // opening changes nothing
}

// The first two rows give the services opposite values, so a pop-up that showed one service's
// value on the other's switch would fail. "BothOn" alone could not tell them apart.
INSTANTIATE_TEST_SUITE_P(Cases, PopUpSettingsOpenTest,
                         ::testing::Values(OpenCase{"SoundOffHapticsOn", false, true, "Off", "On"},
                                           OpenCase{"SoundOnHapticsOff", true, false, "On", "Off"},
                                           OpenCase{"BothOn", true, true, "On", "On"}),
                         [](const auto& row) { return std::string(row.param.name); });

class PopUpSettingsWithoutHapticsTest : public PopUpSettingsTest {
protected:
    PopUpSettingsWithoutHapticsTest() : PopUpSettingsTest(UiTestWorld::NO_HAPTICS_MB) {}
};

// The support check comes first and is an ASSERT: if this memory size did support haptics, the
// checks after it would mean nothing.
TEST_F(PopUpSettingsWithoutHapticsTest, TheHapticsRowIsHiddenAndItsSwitchLeftAlone) {
    ASSERT_FALSE(m_ui.Haptics().GetSupported());
    PopUpSettings& popup = Open();
    m_ui.Run(2);
    EXPECT_FALSE(Part(popup, "Panel/HapticRow").ActiveSelf());
    // Empty is not the same as "Off": the hidden switch was not set to off, it was given no state
    // at all.
    EXPECT_EQ(State(popup, HAPTIC), "");
    EXPECT_EQ(State(popup, SOUND), "On");
}

// One row covers two presses, so both lists hold their entries in press order.
struct PressCase {
    const char* name;
    const char* toggle;
    bool start;
    Strings states;  // after each of two presses
    Strings sounds;
};
class PopUpSettingsPressTest : public PopUpSettingsTest, public ::testing::WithParamInterface<PressCase> {};

// Each press through the switch's own button: it flips the service's switch, slides, sounds, and
// the store holds the new value at once; two presses come back to the start.
TEST_P(PopUpSettingsPressTest, ASwitchFlipsSlidesSoundsAndStores) {
    const PressCase& c = GetParam();
    // Compared as a string because the row's path is a literal of its own, and comparing two char
    // pointers would compare addresses.
    const bool sound = std::string(c.toggle) == SOUND;
    // A lambda, so that the service is asked again after each press instead of once before the
    // loop.
    auto value = [&] { return sound ? m_ui.Audio().SFXEnabled() : m_ui.Haptics().GetEnabled(); };
    // The second argument is the opposite of the start value. Even if it came back in place of a
    // stored value, the check after the second press, which expects the start value, would fail.
    auto stored = [&] {
        return sound ? ZDCore::Zandrel::GetBool("SFX_ENABLED", !c.start) : ZDCore::Zandrel::GetBool("haptic_enabled", !c.start);
    };
    if (sound)
        m_ui.Audio().SetSFXEnabled(c.start);
    else
        m_ui.Haptics().SetEnabled(c.start);
    PopUpSettings& popup = Open();
    // Lets the pop-up settle, then drops the sounds made so far, the opening one included, so that
    // c.sounds covers the two presses alone.
    m_ui.Run(20);
    m_ui.TakeSounds();
    Strings states;
    // Starting from on, the expected values are off and then on. The second pass proves that the
    // switch toggles and does not merely set one value.
    for (bool expected : {!c.start, c.start}) {
        m_ui.Tap(Part(popup, c.toggle));
        // The state is read one frame after the tap, while the slide is still the current
        // animation.
        m_ui.Run(1);
        states.push_back(State(popup, c.toggle));
        EXPECT_EQ(value(), expected);
        EXPECT_EQ(stored(), expected);
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(m_ui.TakeSounds(), c.sounds);
    EXPECT_TRUE(m_ui.Audio().MusicEnabled());  // the pop-up's switch leaves the music alone
}

// Switching off pairs "SlideOff" with "ButtonNegative", switching on pairs "SlideOn" with
// "ButtonPositive". The paths are written out because SOUND and HAPTIC are protected members of
// the fixture and cannot be named here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopUpSettingsPressTest,
    ::testing::Values(PressCase{"SoundFromOn", "Panel/SoundRow/SoundToggle", true, {"SlideOff", "SlideOn"}, {"ButtonNegative", "ButtonPositive"}},
                      PressCase{"SoundFromOff", "Panel/SoundRow/SoundToggle", false, {"SlideOn", "SlideOff"}, {"ButtonPositive", "ButtonNegative"}},
                      PressCase{"HapticsFromOn", "Panel/HapticRow/HapticToggle", true, {"SlideOff", "SlideOn"}, {"ButtonNegative", "ButtonPositive"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PopUpSettingsTest, CloseButtonPlaysTheOutroThenTheNegativeSound) {
    PopUpSettings& popup = Open();
    m_ui.Run(20);
    m_ui.TakeSounds();
    // The reference turns false once the pop-up is destroyed, which makes it the way to ask
    // afterwards; `popup` itself must not be used after the outro.
    engine::Ref<PopUpSettings> ref(&popup);
    m_ui.Tap(Part(popup, "Panel/CloseButton"));
    // The base's close sound, then the pop-up's own: both in the press.
    EXPECT_EQ(m_ui.TakeSounds(), (Strings{"ButtonNegative", "ButtonNegative"}));
    EXPECT_TRUE(ref);  // the outro runs first
    m_ui.Run(20);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

// The handler is called directly because the feedback button is inactive in the template. With the
// network reported as present the press adds no pop-up; without it a second one joins the
// settings.
TEST_F(PopUpSettingsTest, FeedbackWithoutANetworkShowsTheInfoPopUp) {
    PopUpSettings& popup = Open();
    m_ui.TakeSounds();
    m_ui.World().Application().SetInternetReachabilityOverride(true);
    popup.OnEmailPressed();
    EXPECT_EQ(m_ui.TakeSounds(), Strings{"ButtonPositive"});
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    m_ui.World().Application().SetInternetReachabilityOverride(false);
    popup.OnEmailPressed();
    EXPECT_EQ(m_ui.TakeSounds(), (Strings{"ButtonNegative"}));
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_NE(m_ui.World().FindComponent<ZDCore::UI::PopUpInfo>(), nullptr);
}

TEST_F(PopUpSettingsTest, TheSettingsButtonOpensItFromItsTemplate) {
    // The click is wired in the template: the Button calls OnPress on the SettingsButton of the
    // same object, so the tap runs the whole route from pointer to pop-up.
    engine::SceneObject& button = m_ui.Make(R"({"name": "Settings", "components": [
        {"type": "RectNode", "sizeDelta": [120, 120]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": ".", "component": "SettingsButton", "operation": "OnPress"}]},
        {"type": "SettingsButton"}]})",
                                            &m_ui.Ui().GetTransform());
    m_ui.Run(1);
    m_ui.Tap(button);
    PopUpSettings* popup = m_ui.World().FindComponent<PopUpSettings>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTransform().Parent()->GetSceneObject().Name(), "SafeArea");
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

struct EscapeCase {
    const char* text;
    const char* escaped;
};
// The text is escaped byte by byte, so "é", two bytes in UTF-8, becomes "%C3%A9". A plus sign must
// become "%2B", and '-', '_', '.' and '*' pass unchanged.
TEST(PopUpSettingsEscapeTest, MyEscapeURLFormEncodesWithSpacesAsPercent20) {
    for (EscapeCase c : {EscapeCase{"a b", "a%20b"}, EscapeCase{"Fuseline feedback", "Fuseline%20feedback"},
                         EscapeCase{"1+1=2", "1%2B1%3D2"}, EscapeCase{"a-b_c.d*e", "a-b_c.d*e"},
                         EscapeCase{"x&y?z/", "x%26y%3Fz%2F"}, EscapeCase{"\xC3\xA9", "%C3%A9"}, EscapeCase{"", ""}}) {
        EXPECT_EQ(PopUpSettings::MyEscapeURL(c.text), c.escaped) << c.text;
    }
}

struct WidgetCase {
    const char* name;
    bool music, sfx;
    bool musicAfter, sfxAfter;
};
class SoundToggleWidgetTest : public PopUpSettingsTest, public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(SoundToggleWidgetTest, SetsBothSwitchesOppositeTheMusicAndShowsOnePicture) {
    const WidgetCase& c = GetParam();
    // Both switches are set before the widget is made, because its picture is checked once before
    // the tap.
    m_ui.Audio().SetMusicEnabled(c.music);
    m_ui.Audio().SetSFXEnabled(c.sfx);
    // The operation name must match the spelling used here, "OnMusicTooglePressed", for the tap to
    // reach the widget.
    engine::SceneObject& widget = m_ui.Make(R"({"name": "SoundToggle", "children": [{"name": "On"}, {"name": "Off"}],
        "components": [{"type": "RectNode", "sizeDelta": [120, 120]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": ".", "component": "SoundToggleWidget", "operation": "OnMusicTooglePressed"}]},
          {"type": "SoundToggleWidget", "m_on": "On", "m_off": "Off"}]})",
                                            &m_ui.Ui().GetTransform());
    m_ui.Run(1);
    auto shows = [&](const char* picture) { return widget.GetTransform().Find(picture)->GetSceneObject().ActiveSelf(); };
    EXPECT_EQ(shows("On"), c.music);
    EXPECT_EQ(shows("Off"), !c.music);
    m_ui.Tap(widget);
    EXPECT_EQ(m_ui.Audio().MusicEnabled(), c.musicAfter);
    EXPECT_EQ(m_ui.Audio().SFXEnabled(), c.sfxAfter);
    EXPECT_EQ(shows("On"), c.musicAfter);
    EXPECT_EQ(shows("Off"), !c.musicAfter);
}

// The first row tells the rule from a flip of each switch: with music on and effects off, separate
// flips would turn the effects on, while the widget turns both off.
INSTANTIATE_TEST_SUITE_P(Cases, SoundToggleWidgetTest,
                         ::testing::Values(WidgetCase{"MusicOnSoundOffTurnsBothOff", true, false, false, false},
                                           WidgetCase{"BothOnTurnsBothOff", true, true, false, false},
                                           WidgetCase{"MusicOffTurnsBothOn", false, false, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace uitest
