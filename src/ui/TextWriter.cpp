/*
 * Reveals a message through a routine that appends one letter to the label, then waits. SetText
 * stops any earlier routine, clears the label and starts Type; m_isTyping tells whether m_typing
 * names a routine still to be stopped.
 */
#include "ui/TextWriter.h"

#include <algorithm>

#include "ui/UiSound.h"

namespace ZDGameplay {

namespace {

// Bytes of the UTF-8 character that starts with `lead`; a stray continuation byte counts alone.
size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TextWriter::Describe(engine::ComponentType<TextWriter>& type) {
    // The cast picks the overload without a callback, since SetText has two.
    type.Field("m_letterPause", &TextWriter::m_letterPause)
        .Field("m_message", &TextWriter::m_message)
        .Field("m_textComp", &TextWriter::m_textComp)
        .Field("m_sound", &TextWriter::m_sound)
        .Operation("SetText", static_cast<void (TextWriter::*)(const std::string&)>(&TextWriter::SetText))
        .Operation("FinishMessage", &TextWriter::FinishMessage)
        .Operation("ClearMessage", &TextWriter::ClearMessage);
}

void TextWriter::OnCreate() {
    if (!m_textComp) m_textComp = GetComponent<engine::Text>();
}

void TextWriter::SetText(const std::string& text, Callback callback) {
    StopTyping();
    ClearMessage();
    m_message = text;
    m_isTyping = true;
    m_typing = StartRoutine(Type(std::move(callback)));
}

void TextWriter::FinishMessage() {
    // Stopped first, or the routine would go on appending to the complete message.
    StopTyping();
    if (engine::Text* label = m_textComp.Get()) label->SetText(m_message);
}

void TextWriter::ClearMessage() {
    if (engine::Text* label = m_textComp.Get()) label->SetText("");
}

void TextWriter::StopTyping() {
    if (m_isTyping) StopRoutine(m_typing);
    m_isTyping = false;
}

size_t TextWriter::LetterLength(size_t i, bool richText) const {
    const std::string& m = m_message;
    // Capped at the bytes left, so a character cut off at the end of the message stays in range.
    const size_t single = std::min(CharacterLength(static_cast<unsigned char>(m[i])), m.size() - i);
    if (m[i] != '<' || !richText || i + 2 >= m.size() || m[i + 2] != '>') return single;
    const char tag = m[i + 1];
    // Looks for the closing tag with the same letter. For "<b>Hi</b>" at i = 0 it is found at j =
    // 5, giving a length of 9.
    for (size_t j = i + 2; j + 3 < m.size(); ++j)
        if (m[j] == '<' && m[j + 1] == '/' && m[j + 2] == tag) return j + 3 - i + 1;
    return single;
}

void TextWriter::Voice() {
    // m_sound starts false by default, so the first letter is silent and the second sounds.
    if (m_sound) ZDUserInterface::UiSound::Play(&ZDAudio::AudioSoundList::Talk);
    m_sound = !m_sound;
}

// The routine may outlive nothing it touches: it runs on this component and stops with it.
engine::Routine TextWriter::Type(Callback callback) {
    for (size_t i = 0;;) {
        if (i >= m_message.size()) {
            // Cleared before the callback, so a callback that calls SetText does not try to stop
            // the routine it is running in.
            m_isTyping = false;
            if (callback) callback();
            co_return;
        }
        engine::Text* label = m_textComp.Get();
        const size_t length = LetterLength(i, label && label->RichText());
        if (label) label->SetText(label->GetText() + m_message.substr(i, length));
        Voice();
        // Also waits after the last letter, so the callback comes one pause after the text is
        // complete.
        co_await engine::WaitForSeconds{m_letterPause};
        i += length;
    }
}

}  // namespace ZDGameplay
