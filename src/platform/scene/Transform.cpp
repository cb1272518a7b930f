/*
 * Holds a node's pose relative to its parent and derives the world pose from it on demand. The
 * local position, rotation and scale are the source; the world matrix and rotation are caches that
 * share one dirty flag. World-space setters convert to local values through the parent and end in
 * MarkDirty, which flags the subtree, and the next world read recomputes from the topmost dirty
 * parent down. Relinking changes the sibling lists first and only then tells the owning objects,
 * so their handlers see the new tree.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformWatch.h"

namespace engine {

namespace {
// One counter for every transform, so that a version taken from any of a transform's parents is
// comparable with its own (see Version).
uint64_t s_lastStamp = 1;
}  // namespace

// Stop has to take the watch out of m_watches, or this loop would not end.
Transform::~Transform() {
    while (!m_watches.empty()) m_watches.back()->Stop();
}

// The newest stamp on the way to the root: own stamp 5 under a parent stamped 7 gives 7. Leaving
// that parent cannot bring back 5, because SetParent takes a fresh stamp.
uint64_t Transform::Version() const {
    uint64_t version = m_version;
    for (const Transform* p = m_parent; p; p = p->m_parent) version = std::max(version, p->m_version);
    return version;
}

void Transform::MarkDirty() {
    // The stamp goes on this transform alone: the walk below stops at transforms that are already
    // dirty, so descendants learn of the change through Version's look at their parents.
    m_version = ++s_lastStamp;
    // A dirty transform's descendants are already dirty: a world matrix is only ever computed
    // after its parent's, so the walk can stop there.
    if (m_dirty) return;
    m_dirty = true;
    // Reached only when a clean transform turns dirty, so several moves with no world read in
    // between notify the watches once.
    NotifyWatches();
    for (Transform* child : m_children) child->MarkDirty();
}

void Transform::NotifyWatches() {
    for (TransformWatch* watch : m_watches) watch->Notify();
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    m_parent->m_children.Remove(*this);
    // Kept because m_parent is cleared before the notification; the old parent's handlers then
    // find the child gone from both sides.
    Transform* old = m_parent;
    m_parent = nullptr;
    old->NotifyChildrenChanged();
}

void Transform::NotifyChildrenChanged() { m_owner.OnTransformChildrenChanged(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // IsChildOf counts the transform itself, so this also refuses making a transform its own
    // parent.
    if (parent && parent->IsChildOf(*this))
        throw std::logic_error("cannot parent '" + m_owner.Name() + "' under its own descendant '" +
                               parent->GetSceneObject().Name() + "'");
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // The world pose must be read while the old parent is still linked, as these getters go
    // through m_parent. Without worldPositionStays the local values are kept and the object moves
    // along with its new parent.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    bool wasActive = m_owner.ActiveInHierarchy();
    DetachFromParent();
    m_parent = parent;
    if (parent) {
        parent->m_children.PushBack(*this);
    }
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        Quaternion parentRot = parent ? parent->Rotation() : Quaternion::Identity();
        m_localRotation = parentRot.Inverse() * worldRot;
        // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the parent's
        // scale is 0 no local value could restore it, so the world scale is taken over undivided.
        m_localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                        parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
        m_localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    m_dirty = false;  // force the walk: the whole subtree now hangs elsewhere
    MarkDirty();
    if (parent) parent->NotifyChildrenChanged();
    // Comes last, with the active state from before the move, so the owner can compare it with the
    // state under the new parent. The children-changed handlers above run before the owner's root
    // list and active state are updated.
    m_owner.OnParentChanged(wasActive);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range for '" +
                                m_owner.Name() + "' with " + std::to_string(ChildCount()) + " children");
    return m_children.Items()[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return m_owner.RootSiblingIndex();
    return static_cast<int>(m_parent->m_children.IndexOf(*this));
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        m_owner.SetRootSiblingIndex(index);
        return;
    }
    SlotList<Transform>& siblings = m_parent->m_children;
    // The index counts the siblings without this one: moving A to 2 in A, B, C, D gives B, C, A,
    // D. The order has no effect on world poses, so nothing is marked dirty.
    siblings.Remove(*this);
    siblings.Insert(static_cast<size_t>(std::max(index, 0)), *this);
    m_parent->NotifyChildrenChanged();
}

// Relies on Insert clamping the index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// Follows one child name per path segment: "Arm/Hand" looks for Arm among the children, then Hand
// among Arm's. The first match in sibling order is final, so a Hand under a second Arm is not
// found. A missing segment gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->m_owner.Name() == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    m_localRotation = r.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::UpdateWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        m_worldMatrix = m_parent->LocalToWorldMatrix() * local;
        // The rotation is multiplied up separately because it cannot in general be read back from
        // a matrix that also holds uneven scales.
        m_worldRotation = m_parent->Rotation() * m_localRotation;
    } else {
        m_worldMatrix = local;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
    return m_worldMatrix;
}

Quaternion Transform::Rotation() const {
    // Called for its effect: it brings m_worldRotation up to date along with the matrix.
    LocalToWorldMatrix();
    return m_worldRotation;
}

// Multiplies the scales axis by axis and ignores the turns between levels, so under turned parents
// with uneven scales it only approximates the real stretch.
Vector3 Transform::LossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent) s = Vector3::Scale(s, p->m_localScale);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    // Undoes the parent's turn first: with the parent at 90 degrees about Y, a wanted 120 about Y
    // is stored as 30.
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // A delta on the right turns about the object's own axes and needs no parent; on the left of
    // the world rotation it turns about the world's axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Into the parent's space first, then undo this transform's own translation, rotation and
    // scale. Exact for any chain of turns and uneven scales (dividing the world offset by the lossy
    // scale is not), and steadier than a matrix inverse.
    Vector3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    p = m_localRotation.Inverse() * (p - m_localPosition);
    const Vector3& s = m_localScale;
    // With local position 10 and scale 2 on x, no turn and no parent, world x 16 gives (16 - 10) /
    // 2 = 3. An axis scaled to 0 answers 0 instead of dividing by it.
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return LocalToWorldMatrix().MultiplyVector(local);
}

}  // namespace engine
