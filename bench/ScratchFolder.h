#pragma once

#include <stdexcept>
#include <stdlib.h>
#include <string>

// A fresh folder under /tmp for a benchmark's settings files; the benchmark removes it.
inline std::string ScratchFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder under /tmp");
    return pattern;
}
