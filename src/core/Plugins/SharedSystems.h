#pragma once

namespace ZDCore {

// Log channel identifiers handed to the debugging plug-in at start-up. The plug-in knows 44
// channels (0..43); the core names the four it writes to.
class SharedSystems {
public:
    enum class Systems {
        AUDIO = 9,
        CORE = 16,
        SAVE_DATA = 28,
        HAPTICS = 40,
        MAX_SYSTEMS = 44,
    };
};

}  // namespace ZDCore
