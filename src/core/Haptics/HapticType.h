#pragma once

namespace ZDHaptics::Haptics {

// The kinds of pulse (HapticsManager::HapticType). Declared below the haptics floor, so that the
// core's facade and access object can name them; play uses MEDIUM, UI presses SELECTION.
enum class HapticType {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};

}  // namespace ZDHaptics::Haptics
