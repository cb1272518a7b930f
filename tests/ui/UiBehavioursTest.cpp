// The small UI behaviours: typed text with its tags and talk sound, the touch areas' press event
// and release catch, canvas positions, a mark that follows a scene object, and the click of every
// button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/AudioAutoButton.h"
#include "ui/CanvasPositioningExtensions.h"
#include "ui/TextWriter.h"
#include "ui/TouchArea.h"
#include "ui/UIFollowWorldSpaceObject.h"
#include "ui/UiTestWorld.h"
#include "support/CasePrinting.h"

namespace uitest {
namespace {

using Strings = std::vector<std::string>;
using engine::Vector3;
using ZDGameplay::TextWriter;
using ZDGameplay::TouchArea;

// Keeps a single UiTestWorld per test and adds the objects that several cases share: a label with
// a writer, and a main camera where world positions are needed.
class UiBehavioursTest : public ::testing::Test {
protected:
    // A label with a writer; `richText` for the label, `sound` for the writer's first letter.
    TextWriter& Writer(bool richText, bool sound) {
        engine::SceneObject& object = m_ui.Make(std::string(R"({"name": "Writer", "components": [
            {"type": "RectNode", "sizeDelta": [800, 200]}, {"type": "Text", "richText": )") + (richText ? "true" : "false") +
                                                R"(}, {"type": "TextWriter", "m_sound": )" + (sound ? "true" : "false") + "}]}",
                                                &m_ui.Ui().GetTransform());
        // Drops the sounds recorded so far, so that a case counts only those of its typing.
        m_ui.TakeSounds();
        return *object.GetComponent<TextWriter>();
    }
    // What the label shows after each frame until the typing ends (at most `limit` frames).
    Strings Steps(TextWriter& writer, int limit = 40) {
        // The first entry is taken before a frame runs, because SetText shows the first letter at
        // once. The limit keeps a writer that never finishes from hanging the test.
        Strings out{writer.TextComponent()->GetText()};
        for (int i = 0; i < limit && writer.IsTyping(); ++i) {
            m_ui.Run(1);
            out.push_back(writer.TextComponent()->GetText());
        }
        return out;
    }
    // Placed ten units back on the z axis, so the world's origin lies in the middle of its view.
    // The tag is what makes it the main camera that the canvas conversions look for.
    engine::SceneObject& Camera() {
        return m_ui.Make(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "m_fieldOfView": 60}]})");
    }

    UiTestWorld m_ui;
};

// `steps` repeats the full text at the end, since the step that calls back adds no letter: "Hi"
// gives "H", "Hi", "Hi".
struct TypingCase {
    const char* name;
    bool richText, sound;
    std::string message;
    Strings steps;  // the label after SetText and after each frame
    int talks;
};
class TextWriterTest : public UiBehavioursTest, public ::testing::WithParamInterface<TypingCase> {};

// One letter a frame (the pause of 0.015 s is shorter than a frame); the callback in the step after
// the last letter.
TEST_P(TextWriterTest, TypesLetterByLetter) {
    const TypingCase& c = GetParam();
    TextWriter& writer = Writer(c.richText, c.sound);
    std::vector<size_t> calledAt;
    // Records the label's length at the moment of the call, which proves that the whole message
    // was showing by then. Both lengths are in bytes, so accented letters compare correctly.
    writer.SetText(c.message, [&] { calledAt.push_back(writer.TextComponent()->GetText().size()); });
    Strings steps = Steps(writer);
    EXPECT_EQ(steps, c.steps);
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_EQ(calledAt[0], c.message.size());
    // The voice alternates from step to step, beginning with the value of `sound`: "abc" starting
    // on speaks at "a" and "c", twice, while "Hi" starting off speaks at "i" only. A tag pair
    // counts as one step.
    EXPECT_EQ(m_ui.TakeSounds(), Strings(static_cast<size_t>(c.talks), "Talk"));
}

// With rich text, a tag pair and its content appear together, as half a pair would show as raw
// characters; an opening tag with no close is typed like other text. The empty message has a
// single entry, since its typing is over, and its callback made, before a frame runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWriterTest,
    ::testing::Values(TypingCase{"TwoLettersVoiceOnlyTheSecond", true, false, "Hi", {"H", "Hi", "Hi"}, 1},
                      TypingCase{"FirstVoicedWhenSoundStartsOn", true, true, "abc", {"a", "ab", "abc", "abc"}, 2},
                      TypingCase{"TagPairRevealedInOneStep", true, false, "a<b>bold</b>c",
                                 {"a", "a<b>bold</b>", "a<b>bold</b>c", "a<b>bold</b>c"}, 1},
                      TypingCase{"WithoutRichTextTagsAreTyped", false, false, "<b>x</b>",
                                 {"<", "<b", "<b>", "<b>x", "<b>x<", "<b>x</", "<b>x</b", "<b>x</b>", "<b>x</b>"}, 4},
                      TypingCase{"AnOpeningTagWithoutItsCloseIsTyped", true, false, "<b>x", {"<", "<b", "<b>", "<b>x", "<b>x"}, 2},
                      TypingCase{"AMultiByteLetterIsTypedWhole", true, false, "\xC3\xA9t\xC3\xA9",
                                 {"\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, 1},
                      TypingCase{"AnEmptyMessageEndsAtOnce", true, false, "", {""}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Finishing early fills in the rest of the text but drops the callback, so code that waits for
// that call must not rely on it here. The ten frames afterwards would be enough for the remaining
// letters to be typed and the call to come.
TEST_F(UiBehavioursTest, FinishingShowsTheWholeMessageAndNeverCallsBack) {
    TextWriter& writer = Writer(true, false);
    int called = 0;
    writer.SetText("Hello", [&] { ++called; });
    m_ui.Run(1);
    writer.FinishMessage();
    EXPECT_EQ(writer.TextComponent()->GetText(), "Hello");
    m_ui.Run(10);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(writer.IsTyping());
}

// Clearing empties the label without ending the typing. "x" and "y" are out when the clear comes,
// so only "z" is added to the empty label, not the whole message again. The first message's
// callback is lost when the second text replaces it.
TEST_F(UiBehavioursTest, ANewTextStopsTheOldTypingAndAClearLetsItGoOn) {
    TextWriter& writer = Writer(true, false);
    int firstCalled = 0;
    writer.SetText("first", [&] { ++firstCalled; });
    m_ui.Run(1);
    writer.SetText("xyz", {});
    EXPECT_EQ(writer.TextComponent()->GetText(), "x");
    m_ui.Run(1);
    writer.ClearMessage();
    EXPECT_EQ(writer.TextComponent()->GetText(), "");
    m_ui.Run(5);
    EXPECT_EQ(writer.TextComponent()->GetText(), "z");  // appending went on after the clear
    EXPECT_EQ(firstCalled, 0);
}

// Two touch areas on top of each other's place: one pressed, then hidden as a screen transition
// would hide it, the other armed to catch the release.
TEST_F(UiBehavioursTest, ATouchAreaRaisesPressAndReleaseAndAnArmedOneCatchesAMissedRelease) {
    // The flag is static and shared by all touch areas, so it is set to a known value here and put
    // back at the end.
    TouchArea::s_pressed = false;
    Strings events;
    // The handler refers to the local `events`, so it has to be unsubscribed before this test
    // returns.
    TouchArea::Input.Subscribe(this, [&](TouchArea::PressType p) { events.push_back(p == TouchArea::PressType::DOWN ? "DOWN" : "UP"); });
    engine::SceneObject& first = m_ui.Make(R"({"name": "First", "components": [{"type": "RectNode", "sizeDelta": [400, 400]},
        {"type": "Image"}, {"type": "TouchArea"}]})", &m_ui.Ui().GetTransform());
    // The 600 units of offset exceed the two half heights, 200 and 100, so this area is not under
    // the pointer. It can hear of the release only through its armed flag.
    engine::SceneObject& armed = m_ui.Make(R"({"name": "Armed", "components": [{"type": "RectNode", "sizeDelta": [200, 200], "anchoredPosition": [0, 600]},
        {"type": "Image"}, {"type": "TouchArea", "m_workInScreenTransition": true}]})", &m_ui.Ui().GetTransform());
    m_ui.Run(1);
    m_ui.Tap(first);
    EXPECT_EQ(events, (Strings{"DOWN", "UP"}));
    EXPECT_FALSE(TouchArea::s_pressed);

    events.clear();
    // Worked out while the first area is still active, and used again for the release after it is
    // hidden.
    engine::ScreenRect rect = first.GetComponent<engine::RectNode>()->ScreenBounds();
    engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    m_ui.World().GetInput().QueuePointerDown(centre);
    m_ui.Run(1);
    EXPECT_TRUE(TouchArea::s_pressed);
    first.SetActive(false);  // the press target is gone: no area hears the release
    m_ui.World().GetInput().QueuePointerUp(centre);
    m_ui.Run(1);
    EXPECT_EQ(events, (Strings{"DOWN", "UP"}));
    EXPECT_FALSE(TouchArea::s_pressed);
    EXPECT_FALSE(armed.GetComponent<TouchArea>()->WorksInScreenTransition());  // once per arming

    // The same press and hidden release once more, now with the arming used up. No "UP" arrives,
    // which also leaves the shared flag set until the last line clears it.
    events.clear();
    first.SetActive(true);
    m_ui.Run(1);
    m_ui.World().GetInput().QueuePointerDown(centre);
    m_ui.Run(1);
    first.SetActive(false);
    m_ui.World().GetInput().QueuePointerUp(centre);
    m_ui.Run(1);
    EXPECT_EQ(events, Strings{"DOWN"});  // the second missed release is not caught
    TouchArea::Input.UnsubscribeAll(this);
    TouchArea::s_pressed = false;
}

struct ViewportCase {
    Vector3 viewport;
    Vector3 canvas;
};
TEST_F(UiBehavioursTest, CanvasPositionsAreCanvasUnitsFromTheCentre) {
    const engine::Canvas& canvas = *m_ui.Ui().GetComponent<engine::Canvas>();
    // The expected numbers below hold for this canvas size alone, so a different one stops the
    // test here.
    ASSERT_EQ(canvas.Rect().Size(), (engine::Vector2{1080, 1920}));
    for (ViewportCase c : {ViewportCase{{0.5f, 0.5f, 0.7f}, {0, 0, 0}}, ViewportCase{{1, 1, 0}, {540, 960, 0}},
                           ViewportCase{{0, 0.25f, 3}, {-540, -480, 0}}}) {
        EXPECT_EQ(CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, c.viewport), c.canvas);
    }
    // The 540 x 960 screen: its pixel (405, 240) is three quarters across, a quarter up.
    EXPECT_EQ(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, {405, 240, 9}), (Vector3{270, -480, 0}));
    // Must run before the camera is made: with no main camera a world position cannot be
    // converted, and the call throws.
    EXPECT_THROW(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, 0, 0}), std::logic_error);
    Camera();
    // A point straight ahead of the camera lands in the centre of the canvas whatever its depth.
    EXPECT_TRUE(Vector3::Approximately(CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {0, 0, 5}), {0, 0, 0}));
    Vector3 right = CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {1, 0, 0});
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-3f);
    // Through the main camera at z 0 of the view: the camera's own x and y (z as asked).
    Vector3 random = CanvasPositioningExtensions::GetRandomVisableWorldPoint(4);
    EXPECT_TRUE(Vector3::Approximately(random, {0, 0, 4}, 1e-3f)) << random.x << " " << random.y;
}

TEST_F(UiBehavioursTest, AMarkFollowsItsTargetOnTheCanvas) {
    Camera();
    engine::SceneObject& target = m_ui.Make(R"({"name": "Enemy", "position": [0, 0, 0]})");
    engine::SceneObject& mark = m_ui.Make(R"({"name": "Mark", "components": [{"type": "RectNode", "sizeDelta": [60, 60]},
        {"type": "Image"}, {"type": "UIFollowWorldSpaceObject", "m_offset": [0, 100]}]})",
                                          &m_ui.Ui().GetTransform());
    auto* follower = mark.GetComponent<UIFollowWorldSpaceObject>();
    follower->SetCanvas(m_ui.Ui().GetComponent<engine::Canvas>());
    follower->SetTarget(&target.GetTransform());
    m_ui.Run(1);
    // The target is at the centre of the view, so the position is the offset alone: 0 + 100 in y.
    EXPECT_TRUE(Vector3::Approximately(mark.GetTransform().LocalPosition(), {0, 100, 0}));
    target.GetTransform().SetPosition({2, 1, 0});
    m_ui.Run(1);
    // Computed once while the target exists, then used again after it is destroyed to show that
    // the mark has kept its place.
    Vector3 expected = CanvasPositioningExtensions::WorldToCanvasPosition(*m_ui.Ui().GetComponent<engine::Canvas>(), {2, 1, 0});
    EXPECT_TRUE(Vector3::Approximately(mark.GetTransform().LocalPosition(), {expected.x, expected.y + 100, 0}));
    m_ui.World().Destroy(target);
    m_ui.Run(2);  // a gone target stops the following where it was
    EXPECT_TRUE(Vector3::Approximately(mark.GetTransform().LocalPosition(), {expected.x, expected.y + 100, 0}));
}

// `onButton` chooses between a tap on the button and one on empty space; `clicks` is whether a
// sound must follow.
struct ClickCase {
    const char* name;
    const char* tag;
    bool interactable;
    bool sfx;
    bool onButton;
    bool clicks;
};
using testsupport::PrintTo;  // rows print their name in listings
class AudioAutoButtonTest : public UiBehavioursTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AudioAutoButtonTest, APressOnAButtonClicks) {
    const ClickCase& c = GetParam();
    // This object has no link to the button, so the sound must come from noticing presses anywhere
    // in the UI.
    m_ui.Make(R"({"name": "Clicker", "components": [{"type": "AudioAutoButton"}]})");
    engine::SceneObject& button = m_ui.Make(std::string(R"({"name": "Button", "tag": ")") + c.tag +
                                                R"(", "components": [{"type": "RectNode", "sizeDelta": [200, 200]}, {"type": "Image"},
        {"type": "Button", "interactable": )" + (c.interactable ? "true" : "false") + "}]}",
                                            &m_ui.Ui().GetTransform());
    m_ui.Audio().SetSFXEnabled(c.sfx);
    m_ui.Run(1);
    // Clears the record, so that anything found afterwards was caused by the tap.
    m_ui.TakeSounds();
    if (c.onButton)
        m_ui.Tap(button);
    else
        m_ui.TapAt({10, 10, 20, 20});
    EXPECT_EQ(m_ui.TakeSounds(), c.clicks ? Strings{"AutoButton"} : Strings{});
}

// Each row after the first changes a single condition of the clicking case: the tag, the
// interactable flag, the sound effects or the place of the tap. A failing row therefore names the
// condition that is not respected.
INSTANTIATE_TEST_SUITE_P(Cases, AudioAutoButtonTest,
                         ::testing::Values(ClickCase{"Button", "Untagged", true, true, true, true},
                                           ClickCase{"TaggedNotTo", "DontTriggerAutoButtonSound", true, true, true, false},
                                           ClickCase{"NotInteractable", "Untagged", false, true, true, false},
                                           ClickCase{"SoundEffectsOff", "Untagged", true, false, true, false},
                                           ClickCase{"EmptySpace", "Untagged", true, true, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace uitest
