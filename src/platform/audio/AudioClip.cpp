/*
 * Builds checked PCM clips and ties them to templates: a field's resource path becomes a WAV file
 * path, the library's cache supplies the decoded clip, and the compiled field assigns that shared
 * clip as a constant.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include "platform/audio/AudioClipCache.h"
#include "platform/scene/TemplateLibrary.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels), m_frequency(frequency), m_samples(std::move(samples)) {
    // The messages use m_name because the parameter has already been moved from. This check must
    // precede the modulo below, which would divide by zero for 0 channels.
    if (channels < 1) throw std::invalid_argument("audio clip '" + m_name + "': channels must be at least 1");
    if (frequency < 1) throw std::invalid_argument("audio clip '" + m_name + "': frequency must be at least 1");
    if (m_samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("audio clip '" + m_name + "': sample count is not a whole number of frames");
}

std::shared_ptr<const AudioClip> AudioClip::Load(TemplateLibrary& library, const std::string& resourcePath) {
    std::string file = library.FilePath(resourcePath, ".wav");
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    return library.Caches().Get<AudioClipCache>().Load(file, name);
}

FieldAssign<AudioClipRef> FieldCodec<AudioClipRef>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(AudioClipRef());
    if (!v.is_string()) ctx.Fail("expected the resource path of an audio clip (\"Audio/Name\"), got " + v.dump());
    std::string path = v.get<std::string>();
    if (!TemplateLibrary::IsSafeResourcePath(path)) ctx.Fail("'" + path + "' is not a resource path");
    AudioClipRef clip;
    try {
        clip = AudioClip::Load(ctx.Library(), path);
    } catch (const ContentError& e) {
        ctx.Fail(std::string("cannot load audio clip: ") + e.what());
    }
    return detail::AssignConstant(clip);
}

}  // namespace engine
