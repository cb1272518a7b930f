/*
 * Passes each call's name to m_notice and keeps nothing else, so GetEnabled still answers false
 * after SetEnabled(true) and the requested setting is lost.
 */
#include "core/Haptics/NullHapticsAccess.h"

namespace ZDCore {

void NullHapticsAccess::Trigger(HapticType) { m_notice.Note("Trigger"); }

void NullHapticsAccess::TriggerBurst(int, float, HapticType, bool) { m_notice.Note("TriggerBurst"); }

bool NullHapticsAccess::GetSupported() const {
    m_notice.Note("GetSupported");
    return false;
}

bool NullHapticsAccess::GetEnabled() const {
    m_notice.Note("GetEnabled");
    return false;
}

void NullHapticsAccess::SetEnabled(bool) { m_notice.Note("SetEnabled"); }

}  // namespace ZDCore
