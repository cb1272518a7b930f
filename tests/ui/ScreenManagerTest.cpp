/*
 * Drives the screen stack through a real world built from fixture templates: a test hands the
 * loaded canvas to the manager, pushes, replaces or pops screens, and reads back the result. That
 * result is seen from three sides: the names on the stack, the canvas's children in sibling order,
 * and a journal the screens write when hidden or destroyed. Stack order and sibling order are
 * checked apart because a screen put behind another is still the top of the stack. The stack
 * changes at once but destruction waits for the end of the frame, so tests that look for it run a
 * frame first.
 */
#include "ui/ScreenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"
#include "ui/Screen.h"
#include "ui/UiScreenTypes.h"

using ZDUserInterface::Screen;
using ZDUserInterface::ScreenManager;

namespace {

// Global because the world builds the screens from templates and they hold no link to the test.
// StackWorld clears it last in its constructor, so a test starts with no entries from loading or
// from an earlier world.
std::vector<std::string> g_journal;

// A screen that logs when it is hidden and when it is destroyed.
class LoggingScreen : public Screen {
public:
    // Written when an active screen is switched off. A screen that was already hidden adds no
    // second entry when it is destroyed, which is why the expected journals below have "destroy
    // ScreenB" without a "hide" before it.
    void OnDisable() override { g_journal.push_back("hide " + Name()); }
    void OnDestroyed() override { g_journal.push_back("destroy " + Name()); }
    static void Describe(engine::ComponentType<LoggingScreen>& t) { DescribeScreen(t); }
};

// A test world on the UI fixtures with the root canvas loaded (and so a fresh screen stack).
class StackWorld {
public:
    StackWorld()
        : m_test({.assetRoot = testsupport::Fixtures("ui"), .types = [](engine::TypeRegistry& registry) {
              RegisterUiScreenTypes(registry);
              registry.Register<LoggingScreen>("LoggingScreen");
          }}) {
        // BareCanvas is listed but not loaded here; CanvasQuestions loads it by name later.
        World().Scenes().SetBuildList({"Canvas", "BareCanvas"});
        World().Scenes().LoadNow("Canvas");
        m_canvas = World().FindComponent<engine::Canvas>();
        g_journal.clear();
    }

    engine::World& World() { return m_test.World(); }

    ScreenManager& Stack() { return *ScreenManager::Instance(); }
    // Setting the canvas is kept out of the constructor so that tests can also ask what the
    // manager does without one.
    ScreenManager& StackOnCanvas() {
        Stack().SetRootCanvas(m_canvas);
        return Stack();
    }
    // The template name and the name of the object made from it differ: Path("A") is
    // "Prefabs/Screens/A", while the screen built from it is called "ScreenA".
    static std::string Path(const char* name) { return std::string("Prefabs/Screens/") + name; }
    // Names of the canvas's children in sibling order.
    std::vector<std::string> CanvasChildren() const {
        std::vector<std::string> out;
        for (engine::Transform* child : m_canvas->GetTransform().Children()) out.push_back(child->GetSceneObject().Name());
        return out;
    }
    // An empty entry becomes "<gone>", so a destroyed screen left on the stack shows up as a
    // readable mismatch instead of a null dereference.
    std::vector<std::string> StackNames() {
        std::vector<std::string> out;
        for (const auto& s : Stack().GetScreenStack()) out.push_back(s ? s->Name() : "<gone>");
        return out;
    }
    void EndFrame() { m_test.Frames(1); }

    testsupport::TestWorld m_test;
    engine::Canvas* m_canvas = nullptr;
};

class ScreenManagerTest : public ::testing::Test, public StackWorld {};

// No canvas is set: questions about the stack itself must work without one.
TEST_F(ScreenManagerTest, AnEmptyStack) {
    EXPECT_EQ(Stack().GetCurrentScreen(), nullptr);
    EXPECT_EQ(Stack().GetScreenStackCount(), 0);
    EXPECT_TRUE(Stack().GetScreenStack().empty());
}

TEST_F(ScreenManagerTest, PushOnAnEmptyStackHidesNothing) {
    Screen* a = StackOnCanvas().PushScreen(Path("A"), true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Stack().GetScreenStackCount(), 1);
    EXPECT_EQ(Stack().GetCurrentScreen(), a);
    EXPECT_TRUE(a->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(&a->GetTransform().Parent()->GetSceneObject(), &m_canvas->GetSceneObject());
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenA"}));  // pushBehind had no effect
    EXPECT_EQ(a->TemplatePath(), Path("A"));
    EXPECT_TRUE(g_journal.empty());
}

// B takes sibling position 1 and moves A to position 2, yet B is the current screen and A is the
// one hidden.
TEST_F(ScreenManagerTest, PushBehindTakesTheCoveredScreensPlace) {
    StackOnCanvas().PushScreen(Path("A"), false);
    ASSERT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenA"}));  // A at position 1
    Screen* b = Stack().PushScreen(Path("B"), true);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenB", "ScreenA"}));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", "ScreenB"}));
    EXPECT_EQ(Stack().GetCurrentScreen(), b);
    EXPECT_FALSE(World().FindObject("ScreenA"));  // hidden (inactive) but still on the stack
    EXPECT_EQ(g_journal, std::vector<std::string>{"hide ScreenA"});
}

TEST_F(ScreenManagerTest, ReplaceHidesThenDestroysTheOldScreen) {
    // Held by Ref because the object is gone after EndFrame; the Ref then tests false, where a raw
    // pointer would dangle.
    engine::Ref<Screen> a = StackOnCanvas().PushScreen(Path("A"), false);
    Screen* b = Stack().ReplaceScreen(Path("B"), false);
    EXPECT_EQ(Stack().GetScreenStackCount(), 1);
    EXPECT_EQ(Stack().GetCurrentScreen(), b);
    EXPECT_EQ(CanvasChildren().back(), "ScreenB");
    EXPECT_EQ(g_journal, std::vector<std::string>{"hide ScreenA"});  // destroyed at the end of the frame
    EndFrame();
    EXPECT_FALSE(a);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"hide ScreenA", "destroy ScreenA"}));
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenB"}));
}

// Overlay, placed after A, is what makes the depth visible: B must land between Backdrop and
// Overlay, neither first nor last.
TEST_F(ScreenManagerTest, ReplaceBehindKeepsTheDepthOfTheReplacedScreen) {
    StackOnCanvas().PushScreen(Path("A"), false);
    World().CreateObject("Overlay", &m_canvas->GetTransform());
    ASSERT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenA", "Overlay"}));
    Stack().ReplaceScreen(Path("B"), true);
    EndFrame();
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenB", "Overlay"}));
}

// With one screen on the stack, level 1 equals the count and 2 and 5 lie beyond it. No screen sits
// at those levels, so the call acts as a push: A is hidden but kept, and B goes on top at index 1,
// even for level 5. Each level gets its own world.
TEST(ScreenStackTest, ReplaceAtALevelAtOrAboveTheCountRemovesNothing) {
    for (int level : {1, 2, 5}) {
        StackWorld w;
        engine::Ref<Screen> a = w.StackOnCanvas().PushScreen(StackWorld::Path("A"), false);
        g_journal.clear();
        Screen* b = w.Stack().ReplaceScreenAtStackLevel(w.Stack().GetScreenModel(StackWorld::Path("B")), level);
        w.EndFrame();
        EXPECT_EQ(w.StackNames(), (std::vector<std::string>{"ScreenA", "ScreenB"})) << "level " << level;
        EXPECT_EQ(w.Stack().GetCurrentScreen(), b);
        ASSERT_TRUE(a) << "level " << level;
        EXPECT_FALSE(a->GetSceneObject().ActiveSelf());
        EXPECT_EQ(g_journal, std::vector<std::string>{"hide ScreenA"});
    }
}

// The level is the index the new screen ends up at. With A, B, C and level 1, index 0 stays, C and
// then B go, and a second screen from template A is pushed, so one template may be on the stack
// twice. B was hidden when C covered it, so just C logs a hide here.
TEST_F(ScreenManagerTest, ReplaceAtALevelRemovesEveryScreenAboveIt) {
    StackOnCanvas().PushScreen(Path("A"), false);
    Stack().PushScreen(Path("B"), false);
    Stack().PushScreen(Path("C"), false);
    g_journal.clear();
    Stack().ReplaceScreenAtStackLevel(Path("A"), 1);  // the string form answers nothing
    EndFrame();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ScreenA", "ScreenA"}));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"hide ScreenC", "destroy ScreenC", "destroy ScreenB"}));
}

TEST_F(ScreenManagerTest, ReplaceAllOnAStackOfThreeDestroysAllTopFirst) {
    StackOnCanvas().PushScreen(Path("A"), false);
    Stack().PushScreen(Path("B"), false);
    Stack().PushScreen(Path("C"), false);
    g_journal.clear();
    // B is also among the screens being removed, so the single ScreenB left on the canvas after
    // the frame has to be the new one.
    Screen* fresh = Stack().ReplaceAllScreens(Path("B"));
    EndFrame();
    EXPECT_EQ(Stack().GetScreenStackCount(), 1);
    EXPECT_EQ(Stack().GetCurrentScreen(), fresh);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"hide ScreenC", "destroy ScreenC", "destroy ScreenB", "destroy ScreenA"}));
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Backdrop", "ScreenB"}));
}

TEST_F(ScreenManagerTest, PopOnAStackOfTwo) {
    Screen* a = StackOnCanvas().PushScreen(Path("A"), false);
    engine::Ref<Screen> b = Stack().PushScreen(Path("B"), false);
    g_journal.clear();
    // The count and the current screen are right straight after the call; the destruction of B is
    // what waits for the frame.
    Stack().PopScreen();
    EXPECT_EQ(Stack().GetCurrentScreen(), a);
    EXPECT_EQ(Stack().GetScreenStackCount(), 1);
    EndFrame();
    EXPECT_FALSE(b);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"hide ScreenB", "destroy ScreenB"}));
    EXPECT_FALSE(a->GetSceneObject().ActiveSelf());  // the swap never shows the uncovered screen again
}

// A control on the covered screen A (index 0) must pop B as well. If the pop went by the owner of
// the control, those rows would leave ScreenB on the stack.
TEST(ScreenStackTest, BackAndBackdropControlsPopTheTopWhicheverScreenTheyBelongTo) {
    struct Case {
        const char* operation;
        int screenIndex;  // the screen whose control is used
    } cases[] = {{"OnBackPressed", 0}, {"OnBackPressed", 1}, {"OnBlackClicked", 0}, {"OnBlackClicked", 1}};
    for (const Case& c : cases) {
        StackWorld w;
        Screen* a = w.StackOnCanvas().PushScreen(StackWorld::Path("A"), false);
        Screen* b = w.Stack().PushScreen(StackWorld::Path("B"), false);
        Screen* owner = c.screenIndex == 0 ? a : b;
        EXPECT_EQ(w.m_test.Registry().InvokeOnObject(owner->GetSceneObject(), c.operation, {}), 1) << c.operation;
        EXPECT_EQ(w.StackNames(), std::vector<std::string>{"ScreenA"}) << c.operation << " on " << owner->Name();
    }
}

TEST_F(ScreenManagerTest, MisuseIsRefusedWithoutAHalfMadeChange) {
    EXPECT_THROW(Stack().PushScreen(Path("A"), false), std::logic_error);  // no canvas yet
    StackOnCanvas();
    // Counted before the refused calls, so that a screen built first and rejected afterwards would
    // show as an extra object.
    const size_t objects = World().ObjectCount();
    EXPECT_THROW(Stack().ReplaceScreen(Path("A"), false), std::logic_error);
    EXPECT_THROW(Stack().ReplaceAllScreens(Path("A")), std::logic_error);
    EXPECT_EQ(World().ObjectCount(), objects);  // nothing was created

    Screen* a = Stack().PushScreen(Path("A"), false);
    EXPECT_THROW(Stack().PopScreen(), std::logic_error);  // the last screen stays
    // Bad arguments give invalid_argument, calls at the wrong time plain logic_error. As the first
    // derives from the second, a check for logic_error would accept both, so the narrower type is
    // named here.
    EXPECT_THROW(Stack().ReplaceScreenAtStackLevel(Path("B"), -1), std::invalid_argument);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"ScreenA"});
    EXPECT_TRUE(a->GetSceneObject().ActiveSelf());

    EXPECT_THROW(Stack().GetScreenModel(Path("Missing")), std::invalid_argument);
    // A template that loads but has no usable screen gives a false model without throwing; the
    // refusal comes at the push, by model or by path. A path with no template already throws in
    // GetScreenModel.
    ScreenManager::ScreenModel plain = Stack().GetScreenModel(Path("NoScreen"));
    EXPECT_FALSE(plain);
    EXPECT_THROW(Stack().PushScreen(plain, false), std::invalid_argument);
    EXPECT_THROW(Stack().PushScreen(Path("NoScreen"), false), std::invalid_argument);
    EXPECT_EQ(Stack().GetScreenStackCount(), 1);
}

TEST_F(ScreenManagerTest, CanvasQuestions) {
    EXPECT_THROW(Stack().GetCanvasRefResolution(), std::logic_error);
    EXPECT_THROW(Stack().GetCanvasResolution(), std::logic_error);
    StackOnCanvas();
    EXPECT_EQ(Stack().GetCanvas(), m_canvas);
    EXPECT_EQ(Stack().GetCanvasRefResolution(), engine::Vector2(1080, 1920));
    // The headless screen is 540 x 960; matching the height of 1920 units makes it 1080 x 1920.
    engine::Vector2 size = Stack().GetCanvasResolution();
    EXPECT_NEAR(size.x, 1080, 0.01);
    EXPECT_NEAR(size.y, 1920, 0.01);

    World().Scenes().LoadNow("BareCanvas");
    engine::Canvas* bare = nullptr;
    for (engine::Canvas* c : World().FindComponents<engine::Canvas>())
        if (c->Name() == "BareCanvas") bare = c;
    ASSERT_NE(bare, nullptr);
    // A canvas is set this time, but it has no reference resolution to give, so the same exception
    // has a second cause.
    Stack().SetRootCanvas(bare);
    EXPECT_THROW(Stack().GetCanvasRefResolution(), std::logic_error);
}

TEST_F(ScreenManagerTest, TheReportListsTheStackBottomToTopByTemplateName) {
    StackOnCanvas().PushScreen(Path("A"), false);
    Stack().PushScreen(Path("C"), false);
    // The report uses the template's short name, "A" and not "ScreenA", and lists A although C
    // covers it.
    nlohmann::ordered_json report = World().Report().Collect();
    EXPECT_EQ(report["screens"], nlohmann::ordered_json::array({"A", "C"}));
}

}  // namespace
