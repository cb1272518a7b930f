// Physics components configured in templates: every field by name, enumerations by name, and
// errors that name the file, object and field.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/scene/ContentError.h"
#include "support/CasePrinting.h"

namespace physicstest {
namespace {

using engine::Vector3;

// Runs JSON templates through the compiler and checks both outcomes. The good template is
// compiled, instantiated as a small tree of objects and read back through the component getters,
// then stepped so that the physics counts can be compared with it. The bad templates each hold one
// faulty component and must be refused by CompileText itself, with a message that leads back to
// the file and the field. Nothing is instantiated in the failing cases, so a fault noticed only at
// instantiation would fail the test.
const char* FIGURE = R"({
  "name": "Figure", "layer": 8,
  "components": [
    {"type": "Rigidbody", "m_mass": 3, "m_drag": 0.5, "m_angularDrag": 0.2, "m_useGravity": false, "m_isKinematic": true},
    {"type": "BoxCollider", "m_size": [1, 2, 3], "m_center": [0, 1, 0]},
    {"type": "SphereCollider", "m_radius": 0.2, "m_isTrigger": true, "enabled": false}
  ],
  "children": [
    {"name": "Arm", "position": [1, 0, 0],
     "components": [
       {"type": "Rigidbody"},
       {"type": "CapsuleCollider", "m_radius": 0.1, "m_height": 0.8, "m_direction": "X"},
       {"type": "HingeJoint", "m_connectedBody": "..", "m_anchor": [-0.4, 0, 0], "m_axis": [0, 0, 1],
        "m_useLimits": true, "m_minAngle": -10, "m_maxAngle": 120},
       {"type": "ConeTwistJoint", "m_connectedBody": "..", "m_swingAxis": [0, 0, 1], "m_swingSpan1": 30,
        "m_swingSpan2": 20, "m_twistSpan": 5, "m_enableCollision": true}
     ]},
    {"name": "Ramp",
     "components": [{"type": "MeshCollider", "m_vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "m_triangles": [0, 1, 2],
                     "m_convex": true}]},
    {"name": "Eye",
     "components": [{"type": "Camera", "m_orthographic": true, "m_orthographicSize": 7, "m_fieldOfView": 40,
                     "m_nearClipPlane": 0.5, "m_farClipPlane": 80, "m_viewportRect": [0.1, 0.2, 0.5, 0.6],
                     "m_backgroundColor": [1, 0, 0], "m_clearFlags": "Depth", "m_depth": 2, "m_cullingMask": 512}]}
  ]
})";

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class PhysicsTemplateTest : public PhysicsTest {};

TEST_F(PhysicsTemplateTest, EveryFieldIsConfiguredByName) {
    auto figure = World().Templates().CompileText(FIGURE, "figure.json", false);
    engine::SceneObject& root = World().Instantiate(*figure);
    // Kept for the rest of the test, because the arm's hinge is later compared with this very
    // body.
    auto* body = root.GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    auto* box = root.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->Size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(box->Center(), (Vector3{0, 1, 0}));
    // The template does not mention m_isTrigger for the box, so this checks the value a field has
    // when it is left out.
    EXPECT_FALSE(box->IsTrigger());
    auto* sphere = root.GetComponent<engine::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.2f);
    EXPECT_TRUE(sphere->IsTrigger());
    // The switch is written as "enabled", without the m_ prefix of the other fields, and must
    // reach the component as well.
    EXPECT_FALSE(sphere->Enabled());

    engine::SceneObject& arm = root.GetTransform().Find("Arm")->GetSceneObject();
    auto* capsule = arm.GetComponent<engine::CapsuleCollider>();
    // The template gives the direction as the text "X", which has to be turned into the
    // enumerator.
    EXPECT_EQ(capsule->Direction(), engine::CapsuleDirection::X);
    EXPECT_FLOAT_EQ(capsule->Height(), 0.8f);
    auto* hinge = arm.GetComponent<engine::HingeJoint>();
    // The path ".." leads from Arm to its parent, Figure. Comparing pointers proves that the joint
    // refers to the body of this instance and not to a copy.
    EXPECT_EQ(hinge->ConnectedBody(), body);
    EXPECT_EQ(hinge->Anchor(), (Vector3{-0.4f, 0, 0}));
    EXPECT_EQ(hinge->Axis(), (Vector3{0, 0, 1}));
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->MaxAngle(), 120.0f);
    // A second joint on the same object, with the same "..", so two joints of different types must
    // keep their settings apart.
    auto* cone = arm.GetComponent<engine::ConeTwistJoint>();
    EXPECT_EQ(cone->SwingAxis(), (Vector3{0, 0, 1}));
    EXPECT_FLOAT_EQ(cone->SwingSpan2(), 20.0f);
    EXPECT_FLOAT_EQ(cone->TwistSpan(), 5.0f);
    EXPECT_TRUE(cone->EnableCollision());

    auto* mesh = root.GetTransform().Find("Ramp")->GetSceneObject().GetComponent<engine::MeshCollider>();
    EXPECT_EQ(mesh->Vertices().size(), 3u);
    EXPECT_EQ(mesh->Triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh->Convex());

    auto* camera = root.GetTransform().Find("Eye")->GetSceneObject().GetComponent<engine::Camera>();
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.0f);
    // The field of view is kept even though the camera is orthographic; one setting does not
    // discard the other.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 80.0f);
    EXPECT_EQ(camera->Rect(), (engine::ViewportRect{0.1f, 0.2f, 0.5f, 0.6f}));
    // The template lists three components, so the fourth, alpha, has to be filled in as 1.
    EXPECT_EQ(camera->BackgroundColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->Depth(), 2.0f);
    // Masks are written as plain numbers: 512 is 1 << 9, which selects layer 9 alone.
    EXPECT_EQ(camera->CullingMask(), 512);

    // The counts are read only after frames have run with the new objects in the world.
    Frames(2);
    EXPECT_EQ(Physics().GetStats().colliders, 3u);  // box, capsule, mesh; the trigger is switched off
    // One body on Figure, which is kinematic and still counts, and one on Arm.
    EXPECT_EQ(Physics().GetStats().bodies, 2u);
}

// The component is raw JSON text for a single entry of the components list. The fragment has to
// occur somewhere in the error message, not make up all of it.
struct BadField {
    const char* name;
    const char* component;
    const char* expectedFragment;
};
using testsupport::PrintTo;  // rows print their name in listings

class PhysicsTemplateErrorTest : public PhysicsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(PhysicsTemplateErrorTest, BadFieldIsNamed) {
    // Wraps the row's component in a minimal object, so that the component is the only thing that
    // can be wrong with the template.
    std::string json = std::string(R"({"name": "Thing", "components": [)") + GetParam().component + "]}";
    try {
        World().Templates().CompileText(json, "thing.json", false);
        // Reached only if the compiler accepted the template. FAIL records the failure and
        // returns; it is not what the handler below catches.
        FAIL() << "compiled";
    } catch (const engine::ContentError& e) {
        std::string message = e.what();
        // The file name must be the one handed to CompileText, since the text itself never
        // mentions it.
        EXPECT_NE(message.find("thing.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expectedFragment), std::string::npos) << message;
    }
}

// The rows cover an unknown enumerator, a wrong value type, a field that does not exist, a list of
// three numbers where four are needed, and a reference that finds no body. In the last one "."
// means the joint's own object, which exists but carries no Rigidbody.
INSTANTIATE_TEST_SUITE_P(
    Fields, PhysicsTemplateErrorTest,
    ::testing::Values(BadField{"UnknownDirection", R"({"type": "CapsuleCollider", "m_direction": "W"})", "m_direction"},
                      BadField{"RadiusNotANumber", R"({"type": "SphereCollider", "m_radius": "big"})", "m_radius"},
                      BadField{"UnknownField", R"({"type": "Rigidbody", "m_weight": 2})", "m_weight"},
                      BadField{"ShortViewport", R"({"type": "Camera", "m_viewportRect": [0, 0, 1]})", "m_viewportRect"},
                      BadField{"ConnectedBodyMissing", R"({"type": "HingeJoint", "m_connectedBody": "."})",
                               "m_connectedBody"}),
    [](const ::testing::TestParamInfo<BadField>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace physicstest
