#pragma once

#include <memory>

#include "core/Audio/AudioAccess.h"
#include "platform/scene/Component.h"

namespace ZDCore {

// What the start-up asks of the audio floor: the start-up scene's m_audioInterface component
// (ZDAudio::Interface::AudioInterface) makes the audio manager, initialised with itself as the
// manager's delegate, and hands back game code's access to it, which the start-up gives to
// Umbrella. Called once, by the start-up. Needs no frame calls.
class AudioStartup : public engine::Component {
public:
    AudioStartup() { SetReceivesFrameCalls(false); }

    virtual std::shared_ptr<Umbrella::AudioAccess> StartAudio() = 0;
};

}  // namespace ZDCore
