#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// Rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const ScreenRect&) const = default;
};

// The game's drawing surface: its size in pixels and the safe area (the part not covered by
// notches and system bars). The window back-end keeps it current; headless it is the configured
// portrait size, 540 x 960, with the whole screen safe unless a test sets otherwise.
class Screen {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    float Dpi() const { return m_dpi; }
    ScreenRect SafeArea() const { return m_hasSafeArea ? m_safeArea : ScreenRect{0, 0, float(m_width), float(m_height)}; }

    void SetSize(int width, int height) {
        m_width = width > 0 ? width : 1;
        m_height = height > 0 ? height : 1;
    }
    void SetSafeArea(const ScreenRect& area) {
        m_safeArea = area;
        m_hasSafeArea = true;
    }
    void ClearSafeArea() { m_hasSafeArea = false; }
    void SetDpi(float dpi) { m_dpi = dpi; }

private:
    int m_width = 540;
    int m_height = 960;
    float m_dpi = 96;
    ScreenRect m_safeArea;
    bool m_hasSafeArea = false;
};

}  // namespace engine
