/*
 * Gives physics tests a fresh world for each test and a way to read back which handlers ran. SetUp
 * builds the world and adds the physics system; a test then makes objects through the helpers,
 * runs frames and reads the recorded lines. Objects from Make carry a recorder, whose handlers
 * append to one list shared by the whole process, so calls on different objects keep their
 * relative order. That shared list is why the fixture clears it both before and after each test.
 */
#pragma once

// Test doubles for physics, cameras and pointer events: a component that records every physics
// and pointer handler call, and a fixture with a test world and its PhysicsWorld, and helpers
// that build bodies and colliders.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace physicstest {

// Every handler call of every recorder in a test, in call order: "Object:TriggerEnter Other",
// "Object:ContactEnter Other", "Object:PointerDown", "Object:PointerUp off", ...
class EventLines {
public:
    // A static inside an inline member function, so every source file that includes this header
    // shares the same list. It is returned by reference because the recorders append to it
    // directly.
    static std::vector<std::string>& All() {
        static std::vector<std::string> s_lines;
        return s_lines;
    }
    // Hands over the lines so far and leaves the list empty, so a second call returns only what
    // was recorded in between.
    static std::vector<std::string> Take() { return std::exchange(All(), {}); }
    static void Clear() { All().clear(); }
};

class EventRecorder : public engine::Component {
public:
    using TriggerHook = std::function<void(EventRecorder& self, engine::Collider& other)>;

    // The recorder only answers events and has no work to do each frame.
    EventRecorder() { SetReceivesFrameCalls(false); }

    // Optional reaction of a test to a trigger. It runs after the line has been recorded, so
    // anything the hook itself sets off is listed after the event that caused it.
    TriggerHook onTriggerEnter;
    // Full arguments, kept per recorder for checks that the text lines cannot serve. Taking or
    // clearing the shared lines does not empty these lists.
    std::vector<engine::Collision> contacts;
    std::vector<engine::PointerEvent> pointerEvents;

    void OnTriggerEnter(engine::Collider& other) override {
        Add("TriggerEnter " + other.Name());
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit " + other.Name()); }
    void OnContactEnter(const engine::Collision& c) override {
        // A contact without a collider is still recorded, with "?" in place of the name.
        Add("ContactEnter " + (c.collider ? c.collider->Name() : std::string("?")));
        contacts.push_back(c);
    }
    void OnPointerEnter(const engine::PointerEvent& e) override { Pointer("PointerEnter", e); }
    void OnPointerExit(const engine::PointerEvent& e) override { Pointer("PointerExit", e); }
    void OnPointerDown(const engine::PointerEvent& e) override { Pointer("PointerDown", e); }
    void OnPointerUp(const engine::PointerEvent& e) override {
        // One handler yields two different lines, so a test can tell from the text alone whether
        // the release was over the object that was pressed.
        Pointer(e.overPressTarget ? "PointerUp over" : "PointerUp off", e);
    }
    void OnPointerClick(const engine::PointerEvent& e) override { Pointer("PointerClick", e); }

private:
    void Add(const std::string& what) { EventLines::All().push_back(Name() + ":" + what); }
    void Pointer(const std::string& what, const engine::PointerEvent& e) {
        Add(what);
        pointerEvents.push_back(e);
    }
};

using testsupport::FRAME;

enum class BodyKind { None, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, since World, Physics and the
    // helpers all depend on m_test. Registering the recorder by name lets templates ask for it as
    // a component.
    void SetUp() override {
        EventLines::Clear();
        m_test = std::make_unique<testsupport::TestWorld>(testsupport::TestWorldOptions{
            .types = [](engine::TypeRegistry& registry) { registry.Register<EventRecorder>("EventRecorder"); },
            .rethrowHandlerErrors = false});
        m_physics = &World().AddSystem<engine::PhysicsWorld>();
    }
    void TearDown() override {
        // The world goes before the list is cleared, so lines recorded by handlers during its
        // destruction do not leak into the next test.
        m_test.reset();
        EventLines::Clear();
    }

    engine::World& World() { return m_test->World(); }
    engine::PhysicsWorld& Physics() { return *m_physics; }

    // An object at `position` with an event recorder.
    engine::SceneObject& Make(const std::string& name, const engine::Vector3& position = {},
                              engine::Transform* parent = nullptr) {
        engine::SceneObject& o = World().CreateObject(name, parent);
        // Set after the parent is in place and through SetPosition, so position is in world space
        // for children too: a head made at y = 1.95 under a torso at 1.45 stands at 1.95.
        o.GetTransform().SetPosition(position);
        o.AddComponent<EventRecorder>();
        return o;
    }
    // Bodies made here have no gravity unless asked, so that objects stay where the test puts them.
    engine::Rigidbody* AddBody(engine::SceneObject& o, BodyKind kind, bool gravity = false) {
        // With None the object stays without a body, and the caller gets null and must not use the
        // result unchecked.
        if (kind == BodyKind::None) return nullptr;
        auto* body = o.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetKinematic(kind == BodyKind::Kinematic);
        return body;
    }
    engine::SphereCollider& AddSphere(engine::SceneObject& o, float radius, bool trigger) {
        auto* c = o.AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return *c;
    }
    engine::BoxCollider& AddBox(engine::SceneObject& o, const engine::Vector3& size, bool trigger) {
        auto* c = o.AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return *c;
    }
    // A wide static box whose top face is at y = 0, on `layer`.
    engine::SceneObject& MakeFloor(const std::string& name = "Floor", int layer = 0) {
        // The box is 1 high and centred at -0.5, which puts its top at 0; it reaches 50 units from
        // the origin along x and z.
        engine::SceneObject& floor = Make(name, {0, -0.5f, 0});
        floor.SetLayer(layer);
        AddBox(floor, {100, 1, 100}, false);
        return floor;
    }

    void Frames(int n = 1) { m_test->Frames(n); }
    // Returns a copy and leaves the lines in place, unlike Take.
    std::vector<std::string> Recorded() const { return EventLines::All(); }
    std::vector<std::string> Take() { return EventLines::Take(); }
    bool LogHas(engine::LogLevel level, const std::string& fragment) const { return m_test->Log().Has(level, fragment); }

    std::unique_ptr<testsupport::TestWorld> m_test;
    // Does not own the system; it must not be used once TearDown has destroyed the world.
    engine::PhysicsWorld* m_physics = nullptr;
};

}  // namespace physicstest
