#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class AudioClip;

// Decoded clips by file, shared while anything holds them: templates that name one clip share one
// decoding. One cache per template library (and so per World, in its Caches()); an entry is dropped
// when the last holder lets its clip go, and a file that changed on disk since it was decoded is
// decoded again. Main thread only.
class AudioClipCache {
public:
    // The clip decoded from `file` and named `name`; throws ContentError naming the file and the fault.
    std::shared_ptr<const AudioClip> Load(const std::string& file, const std::string& name);

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
    };
    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace engine
