/*
 * Hands out the live clip while the file's time, size and clip name still match, and decodes it
 * again otherwise. The map holds weak references, so it keeps no clip alive.
 */
#include "platform/audio/AudioClipCache.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/scene/ContentError.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClipCache::Load(const std::string& file, const std::string& name) {
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(file, ec);
    if (ec) throw ContentError(file + ": no audio clip file");
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(file + ": cannot be read");

    // If decoding throws, this entry stays as it was, and the next call tries again.
    Entry& entry = m_entries[file];
    if (auto clip = entry.clip.lock(); clip && entry.modified == modified && entry.size == size && clip->Name() == name)
        return clip;
    auto clip = std::make_shared<const AudioClip>(WavDecoder::DecodeFile(file, name));
    entry = Entry{clip, modified, size};
    return clip;
}

}  // namespace engine
