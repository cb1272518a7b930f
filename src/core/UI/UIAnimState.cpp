/*
 * Hashes the state's name once; a later change of animationName keeps the cached hash.
 */
#include "core/UI/UIAnimState.h"

#include "platform/animation/Animator.h"

namespace ZDCore::UI {

int UIAnimState::Hash() {
    if (animationNameHash == -1) animationNameHash = engine::Animator::StringToHash(animationName);
    return animationNameHash;
}

}  // namespace ZDCore::UI
