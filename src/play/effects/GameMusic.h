#pragma once

#include <optional>
#include <string>

#include "core/Audio/AudioClipReference.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// The game's music, chosen for the level the game screen comes up for: the sound list's MusicMain,
// or `m_blastMusic` on the blast levels (those whose chunk scenes are named with
// `m_blastScenePrefix`, "B01" to "B14"), looping on the audio manager's music channel. It sits on
// the game screen and decides once, as soon as the scenario manager has been asked for the
// level's chunk scenes (the screen can come up a frame before). A track already playing plays on
// (a game screen made again after a wipe does not restart the loop); the other track replaces it.
// The music switch is honoured the way every sound honours it, through the mixer's snapshots
// (muted, never stopped).
class GameMusic : public engine::Component {
public:
    void OnUpdate() override;

    static void Describe(engine::ComponentType<GameMusic>& type);

    // Whether the level of the current index is a blast level; nothing while its scenes are not
    // asked for yet (or without a scenario manager).
    std::optional<bool> LevelIsBlast() const;

private:
    void Play(const ZDAudio::AudioClipReference& track) const;

    ZDAudio::AudioClipReference m_blastMusic;
    std::string m_blastScenePrefix = "B";
    bool m_decided = false;
};
