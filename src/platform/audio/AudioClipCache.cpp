#include "platform/audio/AudioClipCache.h"

#include <filesystem>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/scene/ContentError.h"

namespace engine {

namespace {

struct Entry {
    std::weak_ptr<const AudioClip> clip;
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
};

std::unordered_map<std::string, Entry>& Entries() {
    static std::unordered_map<std::string, Entry> s_entries;
    return s_entries;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClipCache::Load(const std::string& file, const std::string& name) {
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(file, ec);
    if (ec) throw ContentError(file + ": no audio clip file");
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(file + ": cannot be read");

    Entry& entry = Entries()[file];
    if (auto clip = entry.clip.lock(); clip && entry.modified == modified && entry.size == size && clip->Name() == name)
        return clip;
    auto clip = std::make_shared<const AudioClip>(WavDecoder::DecodeFile(file, name));
    entry = Entry{clip, modified, size};
    return clip;
}

size_t AudioClipCache::LiveCount() {
    size_t live = 0;
    for (auto& [file, entry] : Entries()) live += entry.clip.expired() ? 0 : 1;
    return live;
}

}  // namespace engine
