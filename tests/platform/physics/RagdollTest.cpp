// A figure of several bodies held together by joints: standing while its bodies are kinematic,
// falling limp (and staying together) once they are released.
#include <gtest/gtest.h>

#include <map>

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

class RagdollTest : public PhysicsTest {
protected:
    // Hips at 1.0 with a torso and a head above (cone-twist joints) and two legs below (hinges),
    // every part a kinematic body with gravity on, nested as a figure is, over a floor.
    void SetUp() override {
        PhysicsTest::SetUp();
        MakeFloor();
        m_hips = &Bone("Hips", {0, 1.0f, 0}, {0.4f, 0.2f, 0.2f}, nullptr);
        m_torso = &Bone("Torso", {0, 1.45f, 0}, {0.4f, 0.6f, 0.2f}, m_hips);
        m_head = &Bone("Head", {0, 1.95f, 0}, {0.25f, 0.25f, 0.25f}, m_torso);
        m_legL = &Bone("LegL", {-0.12f, 0.5f, 0}, {0.12f, 0.8f, 0.12f}, m_hips);
        m_legR = &Bone("LegR", {0.12f, 0.5f, 0}, {0.12f, 0.8f, 0.12f}, m_hips);
        Join<engine::ConeTwistJoint>(*m_torso, *m_hips, {0, -0.3f, 0}, {0, 1, 0});
        Join<engine::ConeTwistJoint>(*m_head, *m_torso, {0, -0.125f, 0}, {0, 1, 0});
        Join<engine::HingeJoint>(*m_legL, *m_hips, {0, 0.4f, 0}, {1, 0, 0});
        Join<engine::HingeJoint>(*m_legR, *m_hips, {0, 0.4f, 0}, {1, 0, 0});
        for (engine::SceneObject* bone : m_bones) m_start[bone] = bone->GetTransform().Position();
    }

    engine::SceneObject& Bone(const std::string& name, const Vector3& position, const Vector3& size,
                              engine::SceneObject* parent) {
        engine::SceneObject& o = Make(name, position, parent ? &parent->GetTransform() : nullptr);
        AddBody(o, BodyKind::Kinematic, true);
        AddBox(o, size, false);
        m_bones.push_back(&o);
        return o;
    }

    // A joint on `child` at `anchor` (child's local space) holding it to `parent`.
    template <class J>
    void Join(engine::SceneObject& child, engine::SceneObject& parent, const Vector3& anchor, const Vector3& axis) {
        J* joint = child.AddComponent<J>();
        joint->SetConnectedBody(parent.GetComponent<engine::Rigidbody>());
        joint->SetAnchor(anchor);
        joint->SetAxis(axis);
        Vector3 world = child.GetTransform().TransformPoint(anchor);
        m_anchorOnParent[joint] = parent.GetTransform().InverseTransformPoint(world);
    }

    void Release() {
        for (engine::SceneObject* bone : m_bones) bone->GetComponent<engine::Rigidbody>()->SetKinematic(false);
        m_hips->GetComponent<engine::Rigidbody>()->AddForce({3, 0, 1}, engine::ForceMode::VelocityChange);
    }

    // How far apart the two ends of the loosest joint are (zero while every joint holds).
    float WidestJointGap() const {
        float widest = 0;
        for (const auto& [joint, onParent] : m_anchorOnParent) {
            Vector3 a = joint->GetTransform().TransformPoint(joint->Anchor());
            Vector3 b = joint->ConnectedBody()->GetTransform().TransformPoint(onParent);
            widest = std::max(widest, Vector3::Distance(a, b));
        }
        return widest;
    }

    std::vector<engine::SceneObject*> m_bones;
    std::map<engine::SceneObject*, Vector3> m_start;
    std::map<const engine::Joint*, Vector3> m_anchorOnParent;
    engine::SceneObject* m_hips = nullptr;
    engine::SceneObject* m_torso = nullptr;
    engine::SceneObject* m_head = nullptr;
    engine::SceneObject* m_legL = nullptr;
    engine::SceneObject* m_legR = nullptr;
};

TEST_F(RagdollTest, KinematicFigureStaysUp) {
    Frames(120);
    for (engine::SceneObject* bone : m_bones)
        EXPECT_TRUE(Vector3::Approximately(bone->GetTransform().Position(), m_start[bone], 1e-5f)) << bone->Name();
    EXPECT_EQ(Physics().GetStats().simulatedBodies, 5u);  // jointed bodies take part even while kinematic
}

TEST_F(RagdollTest, ReleasedFigureFallsLimpAndHoldsTogether) {
    Frames(10);
    Release();
    Frames(180);
    EXPECT_LT(m_head->GetTransform().Position().y, 1.0f);   // the head came down
    EXPECT_GT(m_hips->GetTransform().Position().x, 0.2f);   // pushed the way it was pushed
    for (engine::SceneObject* bone : m_bones) EXPECT_GT(bone->GetTransform().Position().y, 0.0f) << bone->Name();
    EXPECT_LT(WidestJointGap(), 0.05f);
}

TEST_F(RagdollTest, MovedWhileKinematicTheFigureMovesAsOne) {
    m_hips->GetTransform().SetPosition({2, 1.0f, 0});  // the animated root carries the rest
    Frames(30);
    EXPECT_TRUE(Vector3::Approximately(m_head->GetTransform().Position(), {2, 1.95f, 0}, 1e-4f));
    EXPECT_LT(WidestJointGap(), 1e-3f);
}

TEST_F(RagdollTest, ReleasedFigureLandsOnTheFloorAndTellsWhichPartTouched) {
    Release();
    Frames(180);
    std::vector<std::string> lines = Take();
    // Each touch is told to the part itself and to the floor, naming that part.
    int partSide = 0, floorSide = 0;
    for (const std::string& line : lines) {
        partSide += line.find(":ContactEnter Floor") != std::string::npos;
        floorSide += line.rfind("Floor:ContactEnter ", 0) == 0;
    }
    EXPECT_GT(partSide, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(partSide, floorSide) << ::testing::PrintToString(lines);
}

TEST_F(PhysicsTest, JointWithoutABodyIsReported) {
    engine::SceneObject& loose = Make("Loose");
    loose.AddComponent<engine::HingeJoint>();
    Frames(1);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "a joint needs an enabled Rigidbody on its own object"));
}

TEST_F(PhysicsTest, HingeToTheWorldSwingsAboutItsAnchor) {
    engine::SceneObject& door = Make("Door", {1, 0, 0});
    AddBody(door, BodyKind::Dynamic, true);
    AddBox(door, {2, 0.2f, 0.2f}, false);
    auto* hinge = door.AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});  // the world origin
    hinge->SetAxis({0, 0, 1});
    Frames(60);
    Vector3 hingePoint = door.GetTransform().TransformPoint({-1, 0, 0});
    EXPECT_TRUE(Vector3::Approximately(hingePoint, Vector3::Zero(), 0.02f));
    EXPECT_LT(door.GetTransform().Position().y, -0.3f);  // swung down about the z axis
    EXPECT_NEAR(door.GetTransform().Position().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace physicstest
