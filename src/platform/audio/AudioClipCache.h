#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Decoded clips by file, shared while anything holds them. Clips are immutable, so one cache serves
// every World of the process; an entry is dropped when the last holder lets its clip go, and a file
// that changed on disk since it was decoded is decoded again. Main thread only.
class AudioClipCache {
public:
    // The clip decoded from `file` and named `name`; throws ContentError naming the file and the fault.
    static std::shared_ptr<const AudioClip> Load(const std::string& file, const std::string& name);
    // Entries whose clip is still held somewhere (tests).
    static size_t LiveCount();
};

}  // namespace engine
