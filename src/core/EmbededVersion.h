#pragma once

namespace ZDCore {

// The build's version text: written into every bucket document and compared by the usage
// statistics to notice an update.
class EmbededVersion {
public:
    static constexpr const char* Version = "0.0.1.0";
};

}  // namespace ZDCore
