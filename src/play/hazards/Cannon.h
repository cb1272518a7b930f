#pragma once

#include "play/LevelActivity.h"
#include "play/hazards/DestructableBase.h"
#include "platform/scene/TemplateRef.h"

namespace ZDGameplay {
class Chunk;
}

// A cannon: when first reached it plays "CannonLightFuse"; that animation calls FireCannonBall()
// at its firing moment, which copies a ball at the muzzle, under the level piece, and shoots it
// along the barrel's up direction. From the lit fuse to the shot the level counts as busy
// (LevelActivity).
//
// Configured: m_cannonBallPrefab (CannonBall template), m_cannonBallStartPoint (muzzle),
// m_cannonBodyPivot (its up direction is the aim), m_shootForce.
class Cannon : public DestructableBase {
public:
    static constexpr const char* LIGHT_FUSE_STATE = "CannonLightFuse";

    void DoDamage(bool autoDamage) override;
    void FireCannonBall();

    // Replaces the base creation step: takes the level piece and the animator, not the collider.
    void OnCreate() override;

    static void Describe(engine::ComponentType<Cannon>& t);

private:
    engine::TemplateRef m_cannonBallPrefab;
    engine::Ref<engine::SceneObject> m_cannonBallStartPoint;
    engine::Ref<engine::SceneObject> m_cannonBodyPivot;
    float m_shootForce = 10;
    engine::Ref<ZDGameplay::Chunk> m_levelChunk;
    LevelActivity::Token m_fuseBurning;
};
