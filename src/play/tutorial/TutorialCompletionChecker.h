#pragma once

#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"

class Tutorial;

// A checkpoint of the tutorial: a small trigger sphere on the path to pour. The first collider of
// any kind that enters it counts it as reached and switches the sphere off.
class TutorialCompletionChecker : public engine::Component {
public:
    TutorialCompletionChecker() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::SphereCollider> m_sphere;
    engine::Ref<Tutorial> m_tutorial;
};
