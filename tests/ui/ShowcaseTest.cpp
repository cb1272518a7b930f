// The showcase's page switcher: a tab per listed page, a page made afresh for its tab and the
// one before it gone, and a broken page or an unknown name reported with the page on show kept.
#include "ui/Showcase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "ui/UiBehaviourTypes.h"

namespace uitest {
namespace {

// The fixture runs no frame after making the showcase, and the first test runs none either, so the
// tabs and the first page have to exist as soon as the object is instantiated.
class ShowcaseTest : public ::testing::Test {
protected:
    ShowcaseTest() {
        // The templates are written before Instantiate because the showcase loads its tab and
        // first page while it is being made.
        m_test.Temp().Write("Prefabs/Tab.json", R"({"name": "Tab", "components": [{"type": "RectNode"}, {"type": "Image"}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "RectNode"}, {"type": "Text"}]}]})");
        m_test.Temp().Write("Prefabs/First.json", R"({"name": "FirstPage"})");
        m_test.Temp().Write("Prefabs/Second.json", R"({"name": "SecondPage", "children": [{"name": "Thing"}]})");
        // Valid JSON with an unregistered component type, so the page fails when it is built and
        // not when its text is parsed.
        m_test.Temp().Write("Prefabs/Broken.json", R"({"name": "BrokenPage", "components": [{"type": "NoSuchComponent"}]})");
        m_test.World().AddSystem<engine::UiSystem>();
        // The listed names (First) differ from the names of the page objects (FirstPage), so a
        // check can tell a tab from its page.
        engine::SceneObject& object = m_test.Instantiate(R"({"name": "Showcase", "components": [
            {"type": "Canvas"},
            {"type": "Showcase", "m_tabBar": "Bar", "m_tabTemplate": "Prefabs/Tab", "m_pageParent": "Pages", "m_pages": [
              {"name": "First", "page": "Prefabs/First"}, {"name": "Second", "page": "Prefabs/Second"},
              {"name": "Broken", "page": "Prefabs/Broken"}]}],
            "children": [{"name": "Bar", "components": [{"type": "RectNode"}]}, {"name": "Pages"}]})");
        m_showcase = object.GetComponent<Showcase>();
        m_pages = &object.GetTransform().Find("Pages")->GetSceneObject();
    }
    // Tabs are found under Bar by the name of their page. The name must be a listed one, since the
    // result of Find is dereferenced unchecked.
    engine::Button& Tab(const std::string& name) {
        return *m_showcase->GetTransform().Find("Bar/" + name)->GetSceneObject().GetComponent<engine::Button>();
    }
    // A removed page stays a child until the frame ends; leaving out those marked for destruction
    // makes the list right in the middle of a frame too.
    std::vector<std::string> LivePages() {
        std::vector<std::string> out;
        for (engine::Transform* child : m_pages->GetTransform().Children())
            if (!child->GetSceneObject().IsDestroyRequested()) out.push_back(child->GetSceneObject().Name());
        return out;
    }

    testsupport::TestWorld m_test{{.assetsInTemp = true, .types = RegisterUiBehaviourTypes}};
    Showcase* m_showcase = nullptr;
    engine::SceneObject* m_pages = nullptr;
};

TEST_F(ShowcaseTest, ATabPerPageAndTheFirstPageOnShow) {
    std::vector<std::string> tabs;
    for (engine::Transform* tab : m_showcase->GetTransform().Find("Bar")->Children()) tabs.push_back(tab->GetSceneObject().Name());
    EXPECT_EQ(tabs, (std::vector<std::string>{"First", "Second", "Broken"}));
    EXPECT_EQ(m_showcase->CurrentPage(), 0);
    EXPECT_EQ(LivePages(), std::vector<std::string>{"FirstPage"});
    // The tab of the page on show is told apart by its colour.
    EXPECT_NE(Tab("First").GetComponent<engine::Image>()->GetColor(), Tab("Second").GetComponent<engine::Image>()->GetColor());
}

TEST_F(ShowcaseTest, PressingATabMakesItsPageAfreshAndRemovesTheOneBefore) {
    Tab("Second").Press();
    EXPECT_EQ(m_showcase->CurrentPage(), 1);
    ASSERT_NE(m_showcase->CurrentPageObject(), nullptr);
    EXPECT_EQ(m_showcase->CurrentPageObject()->Name(), "SecondPage");
    m_test.Frames(1);
    EXPECT_EQ(LivePages(), std::vector<std::string>{"SecondPage"});
    engine::SceneObject* second = m_showcase->CurrentPageObject();
    Tab("Second").Press();  // the page on show: nothing changes
    EXPECT_EQ(m_showcase->CurrentPageObject(), second);
    // Two switches within one frame: the First page is made and dropped before the frame ends, and
    // still a single page may remain.
    Tab("First").Press();
    Tab("Second").Press();
    m_test.Frames(1);
    EXPECT_EQ(LivePages(), std::vector<std::string>{"SecondPage"});
}

// The new page has to be built before the old one is let go, or a failure would leave nothing on
// show. LivePages also proves that no half-built BrokenPage stays behind. The log must name both
// the page and the cause, and a later switch to Second shows that the failure does not block the
// showcase.
TEST_F(ShowcaseTest, ABrokenPageOrAnUnknownNameIsReportedAndThePageOnShowStays) {
    Tab("Broken").Press();
    EXPECT_EQ(m_showcase->CurrentPage(), 0);
    EXPECT_EQ(LivePages(), std::vector<std::string>{"FirstPage"});
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "showcase page 'Broken' cannot be shown"));
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "NoSuchComponent"));
    m_showcase->ShowPageNamed("Second");
    EXPECT_EQ(m_showcase->CurrentPage(), 1);
    m_showcase->ShowPageNamed("Nowhere");
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "no showcase page 'Nowhere' (pages: First, Second, Broken)"));
    EXPECT_EQ(m_showcase->CurrentPage(), 1);
}

}  // namespace
}  // namespace uitest
