/*
 * Writes one information line per object: the mutable flag, set before logging, makes later Note
 * calls return at once.
 */
#include "core/StartUpNotice.h"

#include "platform/core/Log.h"

namespace ZDCore {

void StartUpNotice::Note(const char* member) const {
    if (m_said) return;
    m_said = true;
    engine::Log::Info("Umbrella." + m_service + " used (" + member +
                         ") before the start-up made it: its calls do nothing until then (said once)");
}

}  // namespace ZDCore
