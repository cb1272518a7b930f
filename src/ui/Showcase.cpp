/*
 * Builds one tab per configured page and swaps page copies as tabs are pressed. OnCreate registers
 * the report, makes the tabs and opens the first page; later changes, by tab or by name, go
 * through ShowPage. The position in m_pages is the key shared by the tab listeners, m_tabImages
 * and m_current, so m_pages must keep its order once the tabs exist.
 */
#include "ui/Showcase.h"

#include "platform/scene/ContentError.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"

void Showcase::Describe(engine::ComponentType<Showcase>& type) {
    type.Field("m_pages", &Showcase::m_pages)
        .Field("m_tabBar", &Showcase::m_tabBar)
        .Field("m_tabTemplate", &Showcase::m_tabTemplate)
        .Field("m_pageParent", &Showcase::m_pageParent)
        .Field("m_firstPage", &Showcase::m_firstPage)
        .Field("m_tabColour", &Showcase::m_tabColour)
        .Field("m_currentTabColour", &Showcase::m_currentTabColour)
        .Operation("ShowPage", &Showcase::ShowPage)
        .Operation("ShowPageNamed", &Showcase::ShowPageNamed);
}

void Showcase::OnCreate() {
    AddReportSection();
    // Runs before ShowPage, whose PaintTabs call colours the images collected here.
    MakeTabs();
    // With no pages at all, the fallback index 0 is itself out of range and ShowPage ignores it.
    ShowPage(m_firstPage >= 0 && m_firstPage < static_cast<int>(m_pages.size()) ? m_firstPage : 0);
}

void Showcase::MakeTabs() {
    engine::SceneObject* bar = m_tabBar.Get();
    // Without a bar or tab template the showcase has no tabs, yet OnCreate still opens a page.
    if (!bar || m_tabTemplate.Empty()) {
        GetWorld().GetLog().Write(engine::LogLevel::Error, "Showcase needs m_tabBar and m_tabTemplate", &GetSceneObject());
        return;
    }
    const float count = static_cast<float>(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        engine::SceneObject& tab = GetWorld().Instantiate(m_tabTemplate, &bar->GetTransform());
        tab.SetName(m_pages[i].name);
        if (auto* node = tab.GetComponent<engine::RectNode>()) {
            // Each tab gets an equal share of the bar through its anchors: with four pages, tab 1
            // spans 0.25 to 0.5. An empty m_pages never reaches this division.
            node->SetAnchorMin({static_cast<float>(i) / count, 0});
            node->SetAnchorMax({static_cast<float>(i + 1) / count, 1});
        }
        if (auto* label = tab.GetComponentInChildren<engine::Text>()) label->SetText(m_pages[i].name);
        if (auto* button = tab.GetComponent<engine::Button>()) {
            engine::Ref<Showcase> self(this);
            int index = static_cast<int>(i);
            // Captures the index by value and a Ref, so a press after the showcase is gone does
            // nothing.
            button->AddListener([self, index] {
                if (Showcase* showcase = self.Get()) showcase->ShowPage(index);
            });
        }
        // Added even when the tab has no Image, to keep m_tabImages aligned with m_pages;
        // PaintTabs skips the null entries.
        m_tabImages.emplace_back(tab.GetComponent<engine::Image>());
    }
}

void Showcase::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size()) || index == m_current) return;
    engine::World& world = GetWorld();
    const Page& page = m_pages[static_cast<size_t>(index)];
    engine::Transform* parent = m_pageParent ? &m_pageParent->GetTransform() : nullptr;
    engine::SceneObject* made = nullptr;
    try {
        // The new copy is made before the old page is touched, so a failure leaves nothing to
        // undo.
        made = &world.Instantiate(page.page, parent);
    } catch (const engine::ContentError& e) {
        // A broken page is reported and the page on show stays.
        world.GetLog().Write(engine::LogLevel::Error, "showcase page '" + page.name + "' cannot be shown: " + e.what(),
                             &GetSceneObject());
        return;
    }
    if (engine::SceneObject* old = m_pageObject.Get()) {
        // Hidden now, so that the old page neither draws nor takes the pointer in this frame.
        old->SetActive(false);
        world.Destroy(*old);
    }
    // Must be set before PaintTabs, which compares each tab's index with it.
    m_current = index;
    m_pageObject = made;
    PaintTabs();
}

void Showcase::ShowPageNamed(const std::string& name) {
    std::string names;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // The first match wins when two pages share a name. The names gathered along the way serve
        // only the error below, which is reached after the whole list was searched.
        if (m_pages[i].name == name) {
            ShowPage(static_cast<int>(i));
            return;
        }
        names += (names.empty() ? "" : ", ") + m_pages[i].name;
    }
    GetWorld().GetLog().Write(engine::LogLevel::Error, "no showcase page '" + name + "' (pages: " + names + ")",
                              &GetSceneObject());
}

void Showcase::PaintTabs() {
    for (size_t i = 0; i < m_tabImages.size(); ++i)
        if (engine::Image* image = m_tabImages[i].Get())
            image->SetColor(static_cast<int>(i) == m_current ? m_currentTabColour : m_tabColour);
}

// The run report's "showcase": the page on show and every page, by name, so that a script can
// tell where its taps land.
void Showcase::AddReportSection() {
    engine::Ref<Showcase> self(this);
    GetWorld().Report().Add("showcase", [self]() -> nlohmann::ordered_json {
        nlohmann::ordered_json out;
        // A default ordered_json is null, which is what the section holds once the showcase is
        // gone.
        if (!self) return out;
        out["page"] = self->m_current >= 0 ? self->m_pages[static_cast<size_t>(self->m_current)].name : "";
        out["pages"] = nlohmann::ordered_json::array();
        for (const Page& page : self->m_pages) out["pages"].push_back(page.name);
        return out;
    });
}
