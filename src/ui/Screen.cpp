/*
 * Routes a screen's back controls to the shared ScreenManager stack and shortens its template path
 * to a name.
 */
#include "ui/Screen.h"

#include "ui/ScreenManager.h"

namespace ZDUserInterface {

void Screen::OnBackPressed() { ScreenManager::Instance()->PopScreen(); }

void Screen::OnBlackClicked() { ScreenManager::Instance()->PopScreen(); }

void Screen::OnSystemBackPressed() {
    // PopScreen throws with fewer than two screens, so the bottom screen ignores the press.
    if (ScreenManager::Instance()->GetScreenStackCount() >= 2) OnBackPressed();
}

std::string Screen::TemplateName() const {
    auto slash = m_templatePath.find_last_of('/');
    return slash == std::string::npos ? m_templatePath : m_templatePath.substr(slash + 1);
}

}  // namespace ZDUserInterface
