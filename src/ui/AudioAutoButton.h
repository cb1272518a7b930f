#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// The click of every button: once a frame, after all per-frame work, when the pointer went down
// in this frame on an interactable button (the UI's selected object), it plays the sound list's
// "AutoButton" as a one-shot on the sound-effect channel, unless sound effects are off, the list
// has no such clip, or the button's object is tagged "DontTriggerAutoButtonSound". One in a scene
// serves every button of every canvas in the World. Main thread only.
class AudioAutoButton : public engine::Component {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    void OnLateUpdate() override;
};
