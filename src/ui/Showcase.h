#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The toolkit showcase ("fuseline --scene Showcase"): a tab bar with one tab per page and the page
// on show. Each page is a template of its own ("Prefabs/Showcase/MotionPage"), one per area of the
// toolkit, copied under m_pageParent when its tab is pressed (the page shown before is hidden at
// once and destroyed at the end of the frame), so a page starts fresh every time it is opened.
// A page is a plain object at the world origin: its 3D objects go straight below it, its controls
// under a child with a Canvas of its own (drawn below the tab bar's canvas).
//
// Adding a page: write its template under Prefabs/Showcase/ and list it in m_pages of the
// "Showcase" object in assets/Scenes/Showcase.json; the tab appears by itself.
//
// Configured fields:
//   m_pages             the pages, in tab order: {"name": tab label and tab object name,
//                       "page": the page template}
//   m_tabBar            the object the tabs are made under, side by side across its width
//   m_tabTemplate       a tab: a Button with an Image and, below, a Text that takes the page name
//   m_pageParent        where the page's copy is made (its world placement is the page's)
//   m_firstPage         the page shown when the showcase starts (index; out of range: the first)
//   m_tabColour, m_currentTabColour   the tab's Image colour, for the other tabs and the page on show
class Showcase : public engine::Component {
public:
    struct Page {
        std::string name;
        engine::TemplateRef page;

        static void Describe(engine::FieldSet<Page>& f) { f.Field("name", &Page::name).Field("page", &Page::page); }
    };

    static void Describe(engine::ComponentType<Showcase>& type);

    // Shows the page at `index` (nothing for an index outside m_pages, or the page on show). A page
    // template that cannot be copied is logged as an error naming the page; the page on show stays.
    void ShowPage(int index);
    // Shows the page of that name; an unknown name logs an error listing the pages.
    void ShowPageNamed(const std::string& name);
    // Index of the page on show, -1 before the first.
    int CurrentPage() const { return m_current; }
    engine::SceneObject* CurrentPageObject() const { return m_pageObject.Get(); }
    const std::vector<Page>& Pages() const { return m_pages; }

    void OnCreate() override;

private:
    void AddReportSection();
    void MakeTabs();
    void PaintTabs();

    // Configured.
    std::vector<Page> m_pages;
    engine::Ref<engine::SceneObject> m_tabBar;
    engine::TemplateRef m_tabTemplate;
    engine::Ref<engine::SceneObject> m_pageParent;
    int m_firstPage = 0;
    engine::Color m_tabColour{0.23f, 0.29f, 0.42f, 1};
    engine::Color m_currentTabColour{0.72f, 0.29f, 0.08f, 1};

    int m_current = -1;
    engine::Ref<engine::SceneObject> m_pageObject;
    std::vector<engine::Ref<engine::Image>> m_tabImages;
};
