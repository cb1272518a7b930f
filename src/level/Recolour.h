#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// Gives its object a colour of the palette of the current level index when created: a platform
// its top colour ("_BaseColor") and the sky as fog ("_FogColor"), a wall "_Color", a camera its
// background. The renderer's shared material is changed, so every object sharing it follows.
// Runs once; an object living through several levels keeps the colours of the level it was made
// in.
//
// Configured: m_type. Platform and Wall need a MeshRenderer with a material on the object, Sky a
// Camera; otherwise an error naming the object is logged and nothing changes.
class Recolour : public engine::Component {
public:
    enum class Type : int { Platform = 0, Sky = 1, Wall = 2 };

    Recolour() { SetReceivesFrameCalls(false); }

    void OnCreate() override;

    static void Describe(engine::ComponentType<Recolour>& t) { t.Field("m_type", &Recolour::m_type); }
    static void RegisterEnums(engine::TypeRegistry& registry);

private:
    void RecolourMaterial(int level, bool platform);
    void RecolourSky(int level);

    Type m_type = Type::Platform;
};
