#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// The root component of every chunk scene: the one object under which all of the chunk's content
// sits, so that destroying it removes the chunk. When created it moves itself to the scenario
// manager's next chunk position and registers, which advances that position by its end point.
// Objects spawned during play that belong to the chunk are parented under it.
class Chunk : public engine::Component {
public:
    Chunk() { SetReceivesFrameCalls(false); }

    // Offset along the world axes (not rotated or scaled by the chunk) from this chunk's origin to
    // the origin of the next chunk.
    const engine::Vector3& EndPoint() const { return m_endPoint; }
    void SetEndPoint(const engine::Vector3& endPoint) { m_endPoint = endPoint; }

    void OnCreate() override;

    static void Describe(engine::ComponentType<Chunk>& t) {
        t.Field("m_endPoint", &Chunk::m_endPoint)
            .Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset)
            .Field("m_drawGizmos", &Chunk::m_drawGizmos);
    }

private:
    engine::Vector3 m_endPoint;
    // Length of the level editor's guide lines; no effect in the game.
    engine::Vector3 m_helperLinesOffset;
    // Switches those guides; no effect in the game.
    bool m_drawGizmos = true;
};

}  // namespace ZDGameplay
