#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SlotList.h"

namespace engine {

class SceneObject;
class TransformWatch;

enum class Space { World, Self };

// Placement of a scene object: parent, children in sibling order, local position, rotation and
// scale, and the world values derived from them. Part of its SceneObject (not a component); the
// world matrix is cached and recomputed when the transform or one of its parents changed.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return m_owner; }

    // Hierarchy. With worldPositionStays the world position, rotation and (as far as it can be
    // expressed) scale are kept; otherwise the local values are kept. Parenting to a descendant
    // of itself throws std::logic_error.
    Transform* Parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(m_children.Size()); }
    Transform* GetChild(int index) const;  // throws std::out_of_range
    const std::vector<Transform*>& Children() const { return m_children.Items(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
    // Descendant by name path "A/B/C"; nullptr when there is none.
    Transform* Find(const std::string& path) const;

    // Local values, relative to the parent.
    const Vector3& LocalPosition() const { return m_localPosition; }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    const Vector3& LocalScale() const { return m_localScale; }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World values.
    Vector3 Position() const {
        const Matrix4x4& m = LocalToWorldMatrix();
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    // Unit direction vectors of the object's axes in world space.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns the object so that its forward axis points at the world point, with its up axis as
    // near `worldUp` as that allows (another axis when `worldUp` is zero or along the view).
    // Nothing when the point is where the object is.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());

    // Conversions between this object's local space and world space.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }
    Vector3 TransformVector(const Vector3& local) const;  // with scale
    const Matrix4x4& LocalToWorldMatrix() const { return m_dirty ? UpdateWorldMatrix() : m_worldMatrix; }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // Rises whenever the world placement may have changed (own change, a parent's change or a
    // re-parenting), whether or not the world values were read in between. Systems that mirror
    // transforms (physics, rendering) compare it with the value they saw last. Costs a walk up the
    // parents.
    uint64_t Version() const;
    // Whether the cached world matrix waits to be recomputed (see TransformWatch).
    bool Dirty() const { return m_dirty; }

private:
    friend class SceneObject;
    friend class World;
    friend class TransformWatch;
    void MarkDirty();
    // Lists this transform's watches without a change of placement (its object's layer changed,
    // or it or one of its components is to be destroyed).
    void NotifyWatches();
    void DetachFromParent();
    void NotifyChildrenChanged();
    friend size_t& ListSlot(const Transform& t) { return t.m_childSlot; }

    // Recomputes the cached world matrix and rotation (and the parents' first).
    const Matrix4x4& UpdateWorldMatrix() const;

    SceneObject& m_owner;
    Transform* m_parent = nullptr;
    SlotList<Transform> m_children;
    mutable size_t m_childSlot = 0;  // own position in the parent's m_children
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    mutable Matrix4x4 m_worldMatrix;
    mutable Quaternion m_worldRotation;
    mutable bool m_dirty = true;
    uint64_t m_version = 1;
    std::vector<TransformWatch*> m_watches;
};

}  // namespace engine
