#pragma once

#include "play/hazards/DestructableBase.h"

class Boulder;

// A fence holding a boulder. Tagged "Breakable", so fire never sets it off; a blow shatters it and
// releases its boulder along the fence's right direction. Every DoDamage repeats all of it.
//
// Configured: m_fence (intact mesh), m_fenceShattered (inactive at start), m_attachedBoulder.
class Fence : public DestructableBase {
public:
    void DoDamage(bool autoDamage) override;
    // Base creation step, then tells the boulder which fence holds it.
    void OnCreate() override;

    static void Describe(engine::ComponentType<Fence>& t);

private:
    engine::Ref<engine::SceneObject> m_fence;
    engine::Ref<engine::SceneObject> m_fenceShattered;
    engine::Ref<Boulder> m_attachedBoulder;
};
