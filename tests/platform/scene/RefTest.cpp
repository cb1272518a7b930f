// Ref<T>: empty once its target is destroyed, and equality by target.
#include <gtest/gtest.h>

#include "platform/scene/SceneTestSupport.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

// Takes references to probes in a test world, removes the targets in different ways and checks how
// the references read afterwards. Destroy takes effect at the end of the next Tick, while
// DestroyImmediate and EndWorld empty the references at once. References converted to a base type
// follow the same target as the one they were made from.
class RefTest : public WorldTest {};

TEST_F(RefTest, ReferencesToAnObjectAndItsComponentsEmptyWhenTheObjectIsDestroyed) {
    Probe& p = MakeProbe("Target");
    // Parented to the target, so that destroying the target's object has to empty the reference to
    // this component too.
    Probe& child = MakeProbe("Child", &p.GetTransform());
    Ref<SceneObject> object(&p.GetSceneObject());
    Ref<Probe> component(&p);
    Ref<Component> asBase(component);
    Ref<Probe> childComponent(&child);

    World().Destroy(p.GetSceneObject());
    EXPECT_TRUE(object);  // until the end of the frame
    World().Tick(FRAME);

    for (bool alive : {static_cast<bool>(object), static_cast<bool>(component), static_cast<bool>(asBase),
                       static_cast<bool>(childComponent)})
        EXPECT_FALSE(alive);
    EXPECT_EQ(object.Get(), nullptr);
    // Called by name to see the raw pointer: an emptied reference yields null here, so using -> on
    // it without a check would dereference null.
    EXPECT_EQ(component.operator->(), nullptr);
    EXPECT_FALSE(component.IsAlive());
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(nullptr == component);
}

TEST_F(RefTest, AComponentReferenceEmptiesAloneWhenOnlyTheComponentGoes) {
    Probe& p = MakeProbe("Target");
    Ref<SceneObject> object(&p.GetSceneObject());
    Ref<Probe> component(&p);
    World().DestroyImmediate(p);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object);
    World().Tick(FRAME);
    EXPECT_TRUE(object);
    EXPECT_EQ(object->Name(), "Target");
}

TEST_F(RefTest, EqualityComparesTargets) {
    Probe& a = MakeProbe("A");
    Probe& b = MakeProbe("B");
    Ref<Probe> a1(&a), a2(&a), b1(&b), empty;
    Ref<Component> aBase(a1);

    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 != a2);
    EXPECT_TRUE(a1 != b1);
    EXPECT_TRUE(a1 == &a);
    EXPECT_FALSE(a1 == &b);
    EXPECT_TRUE(aBase == static_cast<Component*>(&a));
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(a1 == nullptr);
    EXPECT_TRUE(a1 != empty);
    EXPECT_EQ(aBase.As<Probe>(), a1);

    // Once both targets are gone the references read as empty, and empty equals empty.
    World().Destroy(a.GetSceneObject());
    World().Destroy(b.GetSceneObject());
    World().Tick(FRAME);
    EXPECT_TRUE(a1 == nullptr);
    // These two were unequal while their targets lived, so the result of comparing two references
    // can change during their lives.
    EXPECT_TRUE(a1 == b1);
    EXPECT_TRUE(a1 == empty);
    EXPECT_FALSE(aBase.As<Probe>());
}

TEST_F(RefTest, AReferenceOutlivesTheWorldThatOwnedItsTarget) {
    Ref<Probe> ref(&MakeProbe("Target"));
    EndWorld();
    EXPECT_FALSE(ref);
    // Reset has to work although the world that owned the target has already ended.
    ref.Reset();
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(RefTest, AsConvertsOnlyToTheTargetsRealType) {
    Probe& p = MakeProbe("Target");
    Ref<Component> base(&p);
    EXPECT_EQ(base.As<Probe>().Get(), &p);
    EXPECT_FALSE(base.As<engine::Component>() == nullptr);
    struct Other : Component {};
    // No component in the world has this local type, so the conversion must give an empty
    // reference and not a wrongly typed pointer.
    EXPECT_FALSE(base.As<Other>());
}

}  // namespace
}  // namespace enginetest
