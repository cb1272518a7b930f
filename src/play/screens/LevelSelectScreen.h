#pragma once

#include "platform/scene/TypeRegistry.h"
#include "ui/Screen.h"

// The level-select page: a template and an identifier with no behaviour of its own; no flow of
// the game pushes it. Its back control pops it (Screen::OnBackPressed).
class LevelSelectScreen : public ZDUserInterface::Screen {
public:
    static void Describe(engine::ComponentType<LevelSelectScreen>& t) { DescribeScreen(t); }
};
