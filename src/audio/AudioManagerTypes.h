#pragma once

namespace engine {
class TypeRegistry;
}

namespace ZDAudio {

// Registers the audio manager's components (AudioChannel, AudioInterface) and the sound list
// data asset (AudioSoundList).
void RegisterAudioManagerTypes(engine::TypeRegistry& registry);

}  // namespace ZDAudio
