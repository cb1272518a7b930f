#pragma once

#include <string>

namespace ZDCore {

// Says once, in the log, that game code reached one of Umbrella's services before the start-up
// made it. Each stand-in service holds one, so the first call to it is named and later ones stay
// quiet. Main thread only.
class StartUpNotice {
public:
    explicit StartUpNotice(std::string service) : m_service(std::move(service)) {}

    // A line naming the service and `member`, the first time only. Information, not a warning: a
    // test world or tool that runs no start-up meets the stand-ins by design.
    void Note(const char* member) const;

private:
    std::string m_service;
    mutable bool m_said = false;
};

}  // namespace ZDCore
