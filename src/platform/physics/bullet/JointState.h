#pragma once

// The physics back-end's record of one registered joint. Private to the back-end.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {
class Joint;
}

namespace engine::physics_detail {

struct BodyState;

struct JointState {
    Joint* owner = nullptr;
    BodyState* a = nullptr;          // the body on the joint's own object
    BodyState* b = nullptr;          // the connected body, or none for a world anchor
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    bool needsBuild = true;
    bool reported = false;           // the missing-body error has been logged
};

}  // namespace engine::physics_detail
