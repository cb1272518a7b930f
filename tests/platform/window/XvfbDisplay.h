#pragma once

#include <sys/types.h>

#include <string>

namespace enginetest {

// A virtual X display for one test: Xvfb started on a free display number (it picks one and
// tells us through -displayfd), stopped when this goes.
class XvfbDisplay {
public:
    static bool Installed();

    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False, with Error() saying why, when the server does not come up within 10 seconds. The
    // screen is `width` x `height` pixels (large enough for the window sizes a test asks for).
    bool Start(int width = 1024, int height = 1024);
    // ":N" once started.
    const std::string& Name() const { return m_name; }
    const std::string& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_error;
};

}  // namespace enginetest
