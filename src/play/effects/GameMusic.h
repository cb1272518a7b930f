#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// Starts the game's music loop when it is created (it sits on the game screen, so the music runs
// from the first game screen on): the sound list's MusicMain, looping, on the audio manager's
// music channel. Not forced: a game screen made again after a wipe finds the channel busy and the
// loop plays on without a restart. The music switch is honoured the way every sound honours it,
// through the mixer's snapshots (muted, never stopped).
class GameMusic : public engine::Component {
public:
    GameMusic() { SetReceivesFrameCalls(false); }

    void OnCreate() override;

    static void Describe(engine::ComponentType<GameMusic>&) {}
};
