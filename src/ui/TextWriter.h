#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace ZDGameplay {

// Types a message into a text label letter by letter, m_letterPause seconds of game time apart,
// with the sound "Talk" on every second letter. In a label that renders rich text, a one-letter
// tag pair such as <b>...</b> is revealed in one step, its content and closing tag included, and
// counts as one letter for the sound and the pause; an opening tag without its closing tag is
// typed letter by letter. A letter is a character of the message (a multi-byte UTF-8 character
// is typed whole).
//
// Configured fields:
//   m_letterPause  seconds between letters (default 0.015)
//   m_message      the message (SetText replaces it)
//   m_textComp     the label; default: the Text on this object
//   m_sound        voice the next letter: alternates after every letter
// Operations callable by name: SetText (string; no callback), FinishMessage, ClearMessage.
// One typing at a time: SetText and FinishMessage stop the one running. Main thread only.
class TextWriter : public engine::Component {
public:
    using Callback = std::function<void()>;

    static void Describe(engine::ComponentType<TextWriter>& type);

    // Clears the label and types `text`; `callback` (may be empty) runs when the typing ends
    // (at once for an empty message).
    void SetText(const std::string& text, Callback callback);
    void SetText(const std::string& text) { SetText(text, {}); }
    // Shows the whole message at once; the callback does not run.
    void FinishMessage();
    // Empties the label; a typing in progress goes on appending.
    void ClearMessage();

    bool IsTyping() const { return m_isTyping; }
    const std::string& Message() const { return m_message; }
    engine::Text* TextComponent() const { return m_textComp.Get(); }

    void OnCreate() override;

private:
    engine::Routine Type(Callback callback);
    void StopTyping();
    // The length of the letter at `i`: a tag pair revealed whole, or one character.
    size_t LetterLength(size_t i, bool richText) const;
    void Voice();

    float m_letterPause = 0.015f;
    std::string m_message;
    engine::Ref<engine::Text> m_textComp;
    bool m_sound = false;

    engine::RoutineId m_typing = 0;
    bool m_isTyping = false;  // set before the routine starts: an empty message ends inside StartRoutine
};

}  // namespace ZDGameplay
