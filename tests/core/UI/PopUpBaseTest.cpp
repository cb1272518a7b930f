/*
 * Checks the life of a pop-up from the call that shows it to the frame that destroys it, with the
 * count of active ones and the events that announce them. Small JSON templates go through
 * PopUpBase::ShowPopup, which puts the instance under the canvas held by the fixture, so canvas
 * and CoreUI must be in place before a pop-up is shown. The tests step frames by hand, because
 * destruction and outros complete as frames run.
 */
#include "core/UI/PopUpBase.h"

#include <gtest/gtest.h>

#include "audio/AudioInterface.h"
#include "audio/AudioManager.h"
#include "core/Events/CoreEvents.h"
#include "core/Events/UIEvents.h"
#include "core/UI/CoreTestWorld.h"
#include "core/UI/CoreUI.h"
#include "core/UI/CoreUIInterface.h"
#include "core/UI/PopUpInfo.h"
#include "core/UI/UIAnimator.h"
#include "core/Zandrel.h"
#include "platform/scene/ContentError.h"
#include "platform/ui/Button.h"

namespace {

using ZDCore::UI::PopUpBase;
using ZDCore::UI::PopUpInfo;

// A pop-up that the back button may not close.
class StubbornPopUp : public PopUpBase {
public:
    bool AllowHardBackButtonPress() override { return false; }
    static void Describe(engine::ComponentType<StubbornPopUp>& type) { DescribePopUp(type); }
};

// No animator here, so closing has no outro to wait for. The name matters too: the hub records and
// FindObject look for "Plain".
const char* PLAIN = R"({"name": "Plain", "components": [{"type": "PopUpInfo"}]})";
const char* STUBBORN = R"({"name": "Stubborn", "components": [{"type": "StubbornPopUp"}]})";

// A pop-up with an "Intro" (default state) and an "Outro" of `outro` seconds.
std::string Animated(float outro) {
    // std::to_string writes 0.5 as 0.500000, which is still a JSON number. The intro is fixed at
    // 0.2 seconds, so a test can count the frames it takes.
    return R"({"name": "Animated", "components": [
      {"type": "Animator", "controller": {
        "defaultState": "Intro",
        "states": [{"name": "Intro", "clip": {"length": 0.2}}, {"name": "Outro", "clip": {"length": )" +
           std::to_string(outro) + R"(}}]}},
      {"type": "UIAnimator", "m_animStates": [{"animationName": "Intro"}, {"animationName": "Outro"}]},
      {"type": "PopUpInfo"}]})";
}

// Collects what the hubs announce; leaves them when it goes.
struct HubRecorder {
    // Subscribes under its own address, which the lambdas capture as well, so a recorder must not
    // be copied or moved. Names are copied out during the event because the pop-up may be gone by
    // the time a test looks.
    HubRecorder() {
        using namespace ZDCore::Events;
        UIEvents::PopUpShown.Subscribe(this, [this](int n) { counts.push_back(n); });
        CoreEvents::PopupShown.Subscribe(this, [this](PopUpBase& p) { shown.push_back(p.Name()); });
        CoreEvents::PopupClosed.Subscribe(this, [this](PopUpBase& p) { closed.push_back(p.Name()); });
    }
    // The hubs outlive a test; a subscription left behind would write into vectors that no longer
    // exist.
    ~HubRecorder() {
        using namespace ZDCore::Events;
        UIEvents::PopUpShown.UnsubscribeAll(this);
        CoreEvents::PopupShown.UnsubscribeAll(this);
        CoreEvents::PopupClosed.UnsubscribeAll(this);
    }
    // The number active after each change, so a pop-up that goes adds an entry as well: show,
    // show, destroy gives 1, 2, 1.
    std::vector<int> counts;
    std::vector<std::string> shown;
    std::vector<std::string> closed;
};

class PopUpBaseTest : public ::testing::Test {
protected:
    PopUpBaseTest()
        : m_test([](engine::TypeRegistry& r) { r.Register<StubbornPopUp>("StubbornPopUp"); }) {
        engine::SceneObject& holder = World().CreateObject("Core");
        m_interface = holder.AddComponent<ZDCore::UI::CoreUIInterface>();
        m_canvas = &World().CreateObject("PopUpCanvas");
        World().CreateObject("Screen", &m_canvas->GetTransform());
        m_interface->SetCanvas(m_canvas);
        m_interface->SetPrefabInfoPopUp(engine::TemplateRef("Prefabs/Popups/PopUpInfo"));
        m_coreUI = std::make_shared<ZDCore::UI::CoreUI>(m_interface);
        // Hands the CoreUI to Umbrella's core. The canvas is looked up when a pop-up is shown, not
        // here, which is why a test can still take it away later.
        m_test.StartStore(m_coreUI);
    }

    engine::World& World() { return m_test.World(); }
    // T has to be the component that the text names. The answer is null when there is no canvas,
    // even though the object has been made.
    template <class T = PopUpInfo>
    T* Show(const std::string& text, std::function<void()> closed = {}) {
        auto tpl = World().Templates().CompileText(text, "pop-up test", false);
        return PopUpBase::ShowPopup<T>(*tpl, std::move(closed));
    }

    // Declared before m_test so that it is destroyed after the world: pop-ups that go down with
    // the world still have a live recorder to announce to.
    HubRecorder m_hubs;
    coretest::CoreTestWorld m_test;
    ZDCore::UI::CoreUIInterface* m_interface = nullptr;
    engine::SceneObject* m_canvas = nullptr;
    std::shared_ptr<ZDCore::UI::CoreUI> m_coreUI;
};

TEST_F(PopUpBaseTest, APopUpIsParentedOnTopOfTheCanvasAndCounted) {
    PopUpInfo* popup = Show(PLAIN);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTransform().Parent(), &m_canvas->GetTransform());
    EXPECT_EQ(popup->GetTransform().GetSiblingIndex(), 1);  // after the screen: drawn on top
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(m_hubs.shown, (std::vector<std::string>{"Plain"}));
    EXPECT_EQ(m_hubs.counts, (std::vector<int>{1}));
    auto report = World().Report().Collect();
    // Compared as text, so the order of the keys counts too. The frame is 0 because the test has
    // not run one yet.
    EXPECT_EQ(report["popups"].dump(), R"({"shown":[{"name":"Plain","frame":0}],"active":1})");
}

TEST_F(PopUpBaseTest, TheCountFollowsDestructionWhateverCausesIt) {
    PopUpInfo* a = Show(PLAIN);
    Show(PLAIN);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    World().Destroy(a->GetSceneObject());  // not through Close
    m_test.Run(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(m_hubs.counts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(m_hubs.closed, (std::vector<std::string>{"Plain"}));
}

TEST_F(PopUpBaseTest, TheBackButtonClosesOnlyALonePopUpThatAllowsIt) {
    bool closed = false;
    PopUpInfo* first = Show(PLAIN, [&] { closed = true; });
    PopUpInfo* second = Show(PLAIN);
    engine::Ref<PopUpInfo> firstRef(first);
    ZDCore::Events::CoreEvents::SendSystemBackPressedEvent();  // two open: neither closes
    m_test.Run(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_FALSE(closed);

    World().Destroy(second->GetSceneObject());
    m_test.Run(1);
    ZDCore::Events::CoreEvents::SendSystemBackPressedEvent();  // now alone: it closes
    // No frame has run since the event: without an outro the callback runs inside the back press
    // itself.
    EXPECT_TRUE(closed);
    m_test.Run(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);

    Show<StubbornPopUp>(STUBBORN);
    ZDCore::Events::CoreEvents::SendSystemBackPressedEvent();  // alone, but it refuses
    m_test.Run(1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

TEST_F(PopUpBaseTest, ClosingWithoutOutroRunsTheCallbackAndDestroysInTheSameFrame) {
    int closed = 0;
    PopUpInfo* popup = Show(PLAIN, [&] { ++closed; });
    engine::Ref<PopUpInfo> ref(popup);
    popup->OnClosedPopUpPressed();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->GetSceneObject().IsDestroyRequested());
    m_test.Run(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(m_hubs.counts, (std::vector<int>{1, 0}));
}

// At 60 frames a second, 30 frames cover the intro's 0.2 seconds, the next 20 reach 0.33 of the
// outro's 0.5, and the last 20 reach 0.67, past its end. A new outro length must still fall
// between those two points.
TEST_F(PopUpBaseTest, ClosingWithOutroWaitsForTheAnimationToFinish) {
    int closed = 0;
    PopUpInfo* popup = Show(Animated(0.5f), [&] { ++closed; });
    engine::Ref<PopUpInfo> ref(popup);
    m_test.Run(30);  // the intro has played
    popup->Close();
    m_test.Run(20);  // a third of a second
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ref);
    EXPECT_EQ(popup->GetUIAnimator()->GetCurrentAnim(), "Outro");
    m_test.Run(20);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

// A pop-up plays in real time: it opens and closes over a game whose clock stands still.
TEST_F(PopUpBaseTest, APopUpAnimatesWhileTheGameIsPaused) {
    World().GetTime().SetPaused(true);
    PopUpInfo* popup = Show(Animated(0.5f));
    engine::Ref<PopUpInfo> ref(popup);
    m_test.Run(30);
    popup->Close();
    m_test.Run(40);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // The game clock has not moved in 70 frames, so the outro cannot have been timed by it.
    EXPECT_EQ(World().GetTime().GameTime(), 0.0);
}

TEST_F(PopUpBaseTest, AnOutroThatCannotPlayLeavesThePopUpOpen) {
    int closed = 0;
    PopUpInfo* popup = Show(Animated(0.2f), [&] { ++closed; });
    engine::Ref<PopUpInfo> ref(popup);
    // The close waits for the outro to finish, and with the animator stopped it does not: neither
    // the callback nor the destruction follows. The 60 frames are a full second, five times the
    // outro's 0.2.
    popup->GetUIAnimator()->StopAnimator();
    popup->Close();
    m_test.Run(60);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ref);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

TEST_F(PopUpBaseTest, WithoutACanvasThePopUpStaysUnparentedAndUncounted) {
    m_interface->SetCanvas(nullptr);
    EXPECT_EQ(Show(PLAIN), nullptr);
    // The instance was made before the missing canvas was found out, so it is left in the scene.
    // ShowPopup gave no pointer to it, hence the search by name.
    engine::SceneObject* orphan = World().FindObject("Plain");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetTransform().Parent(), nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_TRUE(m_hubs.shown.empty());
    World().Destroy(*orphan);
    m_test.Run(1);
    // Destroying a pop-up that was not counted must not take the count below zero or announce a
    // change.
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_TRUE(m_hubs.counts.empty());
}

TEST_F(PopUpBaseTest, AMissingTemplateIsAnErrorAndCreatesNothing) {
    // The fixture has already made objects, so the test compares with a starting number. An equal
    // number afterwards means the lookup failed without leaving an instance behind.
    size_t objects = World().ObjectCount();
    EXPECT_THROW(PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/NoSuchPopUp"), engine::ContentError);
    EXPECT_EQ(World().ObjectCount(), objects);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, TheInfoPopUpShowsItsTemplateWithTheGivenText) {
    bool closed = false;
    ZDCore::Zandrel::ShowPopUpInfo([&] { closed = true; }, "Your progress is saved.");
    ASSERT_EQ(PopUpBase::NumPopupsActive(), 1);
    auto* popup = World().FindComponent<PopUpInfo>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetBodyText(), nullptr);
    EXPECT_EQ(popup->GetBodyText()->GetText(), "Your progress is saved.");
    EXPECT_EQ(popup->GetTransform().Parent(), &m_canvas->GetTransform());

    PopUpInfo* plain = m_coreUI->OpenInfoPopUp({}, "");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetBodyText()->GetText(), "Something needs your attention.");  // the template's own
    // The template's close button closes it, with its outro.
    engine::Transform* button = popup->GetTransform().Find("Panel/CloseButton");
    ASSERT_NE(button, nullptr);
    button->GetSceneObject().GetComponent<engine::Button>()->Press();
    // The press only starts the outro, and the callback waits for its end; 30 frames, half a
    // second, are enough. The second pop-up stays open, hence the final count of 1.
    EXPECT_FALSE(closed);
    m_test.Run(30);
    EXPECT_TRUE(closed);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
}

TEST_F(PopUpBaseTest, ClosingPlaysTheNegativeButtonSoundOnTheEffectsChannel) {
    auto tpl = World().Templates().CompileText(R"({"name": "Audio", "components": [
      {"type": "AudioInterface", "m_audioMixer": "Audio/MainMixer",
       "m_allSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "All"},
       "m_noneSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "None"},
       "m_musicSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "Music"},
       "m_sfxSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "SFX"},
       "m_audioSoundList": "Data/AudioSoundList"}]})",
                                               "audio", false);
    auto* audioInterface = World().Instantiate(*tpl).GetComponent<ZDAudio::Interface::AudioInterface>();
    // Has to come before the close: until Umbrella has an audio service, sound calls do nothing.
    ZDCore::Umbrella::Instance().InitialiseAudioUmbrella(audioInterface->StartAudio());
    const std::shared_ptr<ZDAudio::AudioManager>& manager = audioInterface->GetAudioManager();
    Show(PLAIN)->Close();
    // A size of exactly 1 also says that showing the pop-up logged no sound.
    ASSERT_EQ(manager->GetSoundLog().Entries().size(), 1u);
    EXPECT_EQ(manager->GetSoundLog().Entries()[0].name, "ButtonNegative");
    EXPECT_EQ(manager->GetSoundLog().Entries()[0].channel, ZDAudio::AudioManager::CHANNEL_SFX);
}

}  // namespace
