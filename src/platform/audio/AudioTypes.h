#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio component (AudioSource), the mixer asset (AudioMixer) and its update-mode
// names, so that templates and data files can name them.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
