#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDUserInterface {

// Base component of every full-screen page of the screen stack, on the root of the screen's
// template. The stack (ScreenManager) creates, hides and destroys screens; a screen's own controls
// may pop the stack through the two handlers below.
class Screen : public engine::Component {
public:
    // Back control: pops the top of the stack, whichever screen the control belongs to. Throws
    // what ScreenManager::PopScreen throws (std::logic_error with fewer than two screens).
    void OnBackPressed();
    // Click on the screen's black backdrop: the same.
    void OnBlackClicked();
    // The system back button (SystemBackButton) while no pop-up is open and this screen is on top:
    // goes back to the screen below, when there is one. A screen may do otherwise.
    virtual void OnSystemBackPressed();

    // Resource path of the template this screen was created from ("Prefabs/Screens/GameScreen");
    // empty for a screen that did not come from the stack.
    const std::string& TemplatePath() const { return m_templatePath; }
    // The last segment of TemplatePath ("GameScreen"), as the headless report names screens.
    std::string TemplateName() const;

    // Adds the base operations to a screen type's description; every screen type calls it.
    template <class T>
    static void DescribeScreen(engine::ComponentType<T>& t) {
        t.Operation("OnBackPressed", &Screen::OnBackPressed).Operation("OnBlackClicked", &Screen::OnBlackClicked);
    }
    static void Describe(engine::ComponentType<Screen>& t) { DescribeScreen(t); }

private:
    friend class ScreenManager;
    std::string m_templatePath;
};

}  // namespace ZDUserInterface
