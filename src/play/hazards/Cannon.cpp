/*
 * Turns the first hit on a cannon into a delayed shot. DoDamage starts the fuse animation and
 * takes a busy token. The animation later calls FireCannonBall through the operation registered in
 * Describe, which launches the ball and gives the token back.
 */
#include "play/hazards/Cannon.h"

#include "level/Chunk.h"
#include "play/hazards/CannonBall.h"
#include "platform/scene/World.h"

void Cannon::OnCreate() {
    m_levelChunk = GetComponentInParent<ZDGameplay::Chunk>(true);
    Animator = GetComponent<engine::Animator>();
}

void Cannon::DoDamage(bool /*autoDamage*/) {
    // A later hit must not restart the fuse.
    if (Destructed) return;
    Destructed = true;
    if (!Animator) return;
    Animator->Play(LIGHT_FUSE_STATE, 0, 0);
    m_fuseBurning = LevelActivity::Begin(GetWorld());
}

void Cannon::FireCannonBall() {
    if (!m_cannonBallPrefab || !m_cannonBallStartPoint) return;
    engine::Transform* parent = m_levelChunk ? &m_levelChunk->GetTransform() : nullptr;
    engine::SceneObject& ball = GetWorld().Instantiate(
        m_cannonBallPrefab, m_cannonBallStartPoint->GetTransform().Position(), engine::Quaternion::Identity(), parent);
    // Without a pivot, the cannon's own up direction is the aim.
    engine::Vector3 up = m_cannonBodyPivot ? m_cannonBodyPivot->GetTransform().Up() : GetTransform().Up();
    // The launch comes before the release below, so that the ball's flight can take over the busy
    // state from the fuse.
    if (auto* cannonBall = ball.GetComponent<CannonBall>()) cannonBall->FireCannonBall(up, m_shootForce);
    TriggerHaptics();
    m_fuseBurning.Release();  // the ball carries on
}

void Cannon::Describe(engine::ComponentType<Cannon>& t) {
    DescribeBase(t);
    t.Field("m_cannonBallPrefab", &Cannon::m_cannonBallPrefab)
        .Field("m_cannonBallStartPoint", &Cannon::m_cannonBallStartPoint)
        .Field("m_cannonBodyPivot", &Cannon::m_cannonBodyPivot)
        .Field("m_shootForce", &Cannon::m_shootForce)
        .Operation("FireCannonBall", &Cannon::FireCannonBall);
}
