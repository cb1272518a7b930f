#pragma once

#include <string>

#include "platform/scene/TypeRegistry.h"

namespace ZDCore::UI {

// One named state the UI animator knows: the engine animator's state name and how the state's
// animated position is applied (see UIAnimator). Configured as
//   {"animationName": "Outro", "isPositionRelative": false, "overrideFirstPosition": false}
struct UIAnimState {
    std::string animationName;
    bool isPositionRelative = false;     // the animated position is an offset from the start
    bool overrideFirstPosition = false;  // blend from the start position into the animation
    int animationNameHash = -1;          // -1 until first needed, then Animator::StringToHash

    // The cached hash of animationName.
    int Hash();

    static void Describe(engine::FieldSet<UIAnimState>& f) {
        f.Field("animationName", &UIAnimState::animationName)
            .Field("isPositionRelative", &UIAnimState::isPositionRelative)
            .Field("overrideFirstPosition", &UIAnimState::overrideFirstPosition);
    }
};

}  // namespace ZDCore::UI
