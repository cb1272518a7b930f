// One physics frame of a poured trail of gunpowder: N resting kinematic grains (the benchmark's
// argument: 1000 to 50,000) with trigger spheres of radius 0.2 along a trail (each overlapping
// about 16 others), 30 new falling grains per frame, and 30 grains per frame landing: made
// kinematic with their trigger switched on, each replacing (destroying) the grain that rested in
// its place so that the field stays the same size. The work per frame is the same whatever N, so a
// frame should cost about the same at every size.
//
// GrainTriggerField measures the engine: the landing calls, the destruction of the replaced grains
// and one World frame whose physics step finds the trigger pairs and delivers enter and exit
// handlers to a component on each grain.
// GrainTriggerFieldBaseline does the same on a plain Bullet world with its defaults and the usual
// trigger recipe: a ghost object per trigger, the narrowphase manifolds of its pairs read after each
// step, the overlap set compared with the previous step's, and a callback to both sides.
//
// Both report the median and 90th percentile of the frame (counters frame_median_ms, frame_p90_ms),
// the trigger enters and exits per frame (which must agree between the two) and the mean number of
// neighbours per resting grain.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

constexpr int GRAINS_PER_FRAME = 30;
constexpr float GRAIN_RADIUS = 0.2f;
constexpr float STEP = 1.0f / 60.0f;
constexpr float FALL_HEIGHT = 1.0f;
constexpr float FALL_SPEED = 4.0f;
constexpr int FALL_FRAMES = 15;      // FALL_HEIGHT at FALL_SPEED, in steps
constexpr float TRAIL_SPACING = 0.0455f;  // along x between neighbouring resting places
constexpr int WARM_UP_FRAMES = FALL_FRAMES + 5;
constexpr int MEASURED_FRAMES = 300;

using Clock = std::chrono::steady_clock;

// The resting places along the trail and the order in which the pour refills them.
struct Trail {
    std::vector<btVector3> places;

    explicit Trail(int64_t grains) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.015f, 0.015f), height(0.1f, 0.3f), side(-0.1f, 0.1f);
        for (int64_t i = 0; i < grains; ++i)
            places.emplace_back(float(i) * TRAIL_SPACING + jitter(random), height(random), side(random));
    }
    // The i-th place refilled in frame `frame` (landing then): GRAINS_PER_FRAME in a row, round the trail.
    size_t Place(long frame, int i) const { return size_t(frame * GRAINS_PER_FRAME + i) % places.size(); }

    double MeanNeighbours() const {
        long pairs = 0;
        float reach2 = 4 * GRAIN_RADIUS * GRAIN_RADIUS;
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size() && places[j].x() - places[i].x() < 2 * GRAIN_RADIUS + 0.1f; ++j)
                pairs += places[i].distance2(places[j]) < reach2;
        return 2.0 * double(pairs) / double(places.size());
    }
};

struct FrameTimes {
    std::vector<double> seconds;
    long enters = 0;
    long exits = 0;

    void Report(benchmark::State& state, const Trail& trail) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["frame_median_ms"] = seconds[seconds.size() / 2] * 1e3;
        state.counters["frame_p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
        state.counters["enters_per_frame"] = double(enters) / double(seconds.size());
        state.counters["exits_per_frame"] = double(exits) / double(seconds.size());
        state.counters["neighbours"] = trail.MeanNeighbours();
    }
};

// ---------------------------------------------------------------------------------------------
// The engine

// Keeps its grain's neighbour list, as the game's grain does.
class GrainNeighbours : public engine::Component {
public:
    static long s_enters;
    static long s_exits;
    std::vector<engine::Collider*> m_neighbours;

    GrainNeighbours() { SetReceivesFrameCalls(false); }
    void OnTriggerEnter(engine::Collider& other) override {
        ++s_enters;
        m_neighbours.push_back(&other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++s_exits;
        std::erase(m_neighbours, &other);
    }
};
long GrainNeighbours::s_enters = 0;
long GrainNeighbours::s_exits = 0;

const char* GRAIN_TEMPLATE = R"({
  "name": "Gunpowder",
  "components": [
    {"type": "Rigidbody", "m_mass": 0.1, "m_useGravity": false},
    {"type": "SphereCollider", "m_radius": 0.2, "m_isTrigger": true, "enabled": false},
    {"type": "GrainNeighbours"}
  ]
})";

struct EngineGrain {
    engine::SceneObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* trigger = nullptr;
};

class EngineField {
public:
    explicit EngineField(const Trail& trail) : m_trail(trail) {
        engine::RegisterPhysicsTypes(m_registry);
        m_registry.Register<GrainNeighbours>("GrainNeighbours");
        m_world = std::make_unique<engine::World>(m_registry);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->AddSystem<engine::PhysicsWorld>();
        m_template = m_world->Templates().CompileText(GRAIN_TEMPLATE, "grain", false);
        m_level = &m_world->CreateObject("Level");
        for (const btVector3& p : m_trail.places) {
            EngineGrain g = Spawn(p);
            Land(g, p);
            m_resting.push_back(g);
        }
        m_world->Tick(STEP);
    }

    // Untimed: the copies of the template for this frame.
    void Pour(long frame) {
        for (int i = 0; i < GRAINS_PER_FRAME; ++i) {
            const btVector3& p = m_trail.places[m_trail.Place(frame + FALL_FRAMES, i)];
            EngineGrain g = Spawn(p + btVector3(0, FALL_HEIGHT, 0));
            g.body->SetVelocity({0, -FALL_SPEED, 0});
            m_falling.push_back(g);
        }
    }

    // Timed: the grains that reach their place land and replace the old ones; one frame.
    void Frame(long frame) {
        for (int i = 0; i < GRAINS_PER_FRAME && frame >= FALL_FRAMES; ++i) {
            size_t place = m_trail.Place(frame, i);
            EngineGrain g = m_falling[size_t(i)];
            Land(g, m_trail.places[place]);
            // Gone from the physics at once, as the baseline's removal is; freed at the frame's end.
            m_resting[place].object->SetActive(false);
            m_world->Destroy(*m_resting[place].object);
            m_resting[place] = g;
        }
        if (frame >= FALL_FRAMES) m_falling.erase(m_falling.begin(), m_falling.begin() + GRAINS_PER_FRAME);
        m_world->Tick(STEP);
    }

private:
    EngineGrain Spawn(const btVector3& p) {
        engine::SceneObject& o = m_world->Instantiate(*m_template, {p.x(), p.y(), p.z()}, engine::Quaternion(),
                                                      &m_level->GetTransform());
        return {&o, o.GetComponent<engine::Rigidbody>(), o.GetComponent<engine::SphereCollider>()};
    }
    static void Land(EngineGrain& g, const btVector3& p) {
        g.object->GetTransform().SetPosition({p.x(), p.y(), p.z()});
        g.trigger->SetEnabled(true);
        g.body->SetKinematic(true);
    }

    const Trail& m_trail;
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::shared_ptr<const engine::Template> m_template;
    engine::SceneObject* m_level = nullptr;
    std::vector<EngineGrain> m_resting;
    std::vector<EngineGrain> m_falling;
};

void GrainTriggerField(benchmark::State& state) {
    Trail trail(state.range(0));
    EngineField field(trail);
    long frame = 0;
    for (; frame < WARM_UP_FRAMES; ++frame) {
        field.Pour(frame);
        field.Frame(frame);
    }
    FrameTimes times;
    GrainNeighbours::s_enters = GrainNeighbours::s_exits = 0;
    for (auto _ : state) {
        field.Pour(frame);
        auto start = Clock::now();
        field.Frame(frame);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.seconds.push_back(seconds);
        ++frame;
    }
    times.enters = GrainNeighbours::s_enters;
    times.exits = GrainNeighbours::s_exits;
    times.Report(state, trail);
}
BENCHMARK(GrainTriggerField)
    ->ArgName("grains")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Plain Bullet

struct BulletGrain {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btPairCachingGhostObject> trigger;
    std::vector<int> neighbours;
    bool triggerInWorld = false;
};

class BulletField {
public:
    explicit BulletField(const Trail& trail)
        : m_trail(trail),
          m_dispatcher(&m_configuration),
          m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration),
          m_sphere(GRAIN_RADIUS) {
        m_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&m_ghostCallback);
        for (const btVector3& p : m_trail.places) {
            int id = NewGrain(p);
            m_world.addRigidBody(m_grains[size_t(id)]->body.get(), 0, 0);
            Land(id, p);
            m_resting.push_back(id);
        }
        m_world.stepSimulation(STEP);
        FindEvents();
    }
    ~BulletField() {
        for (auto& g : m_grains)
            if (g) Remove(*g);
    }

    // Untimed: the new grains' Bullet objects.
    void Pour(long frame) {
        m_spawned.clear();
        for (int i = 0; i < GRAINS_PER_FRAME; ++i)
            m_spawned.push_back(NewGrain(m_trail.places[m_trail.Place(frame + FALL_FRAMES, i)] + btVector3(0, FALL_HEIGHT, 0)));
    }

    // Timed: the new grains enter the world and fall, the grains that reach their place land and
    // replace the old ones, one step, the trigger events.
    void Frame(long frame) {
        for (int id : m_spawned) {
            btRigidBody& body = *m_grains[size_t(id)]->body;
            m_world.addRigidBody(&body, 0, 0);
            body.setLinearVelocity(btVector3(0, -FALL_SPEED, 0));
            m_falling.push_back(id);
        }
        for (int i = 0; i < GRAINS_PER_FRAME && frame >= FALL_FRAMES; ++i) {
            size_t place = m_trail.Place(frame, i);
            int id = m_falling[size_t(i)];
            Land(id, m_trail.places[place]);
            Remove(*m_grains[size_t(m_resting[place])]);
            m_dead.push_back(m_resting[place]);
            m_resting[place] = id;
        }
        if (frame >= FALL_FRAMES) m_falling.erase(m_falling.begin(), m_falling.begin() + GRAINS_PER_FRAME);
        m_world.stepSimulation(STEP);
        FindEvents();
    }

    // Untimed: frees the replaced grains.
    void Sweep() {
        for (int id : m_dead) m_grains[size_t(id)].reset();
        m_dead.clear();
    }

    long enters = 0;
    long exits = 0;

private:
    int NewGrain(const btVector3& p) {
        auto g = std::make_unique<BulletGrain>();
        int id = int(m_grains.size());
        btVector3 inertia;
        m_sphere.calculateLocalInertia(0.1f, inertia);
        g->body = std::make_unique<btRigidBody>(0.1f, nullptr, &m_empty, inertia);
        g->body->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
        g->body->setGravity(btVector3(0, 0, 0));
        g->body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        g->trigger = std::make_unique<btPairCachingGhostObject>();
        g->trigger->setCollisionShape(&m_sphere);
        g->trigger->setCollisionFlags(g->trigger->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        g->trigger->setUserIndex(id);
        m_grains.push_back(std::move(g));
        return id;
    }

    // Kinematic at its place (re-added, as Bullet asks after a change of kind), trigger on.
    void Land(int id, const btVector3& p) {
        BulletGrain& g = *m_grains[size_t(id)];
        btTransform at(btQuaternion::getIdentity(), p);
        m_world.removeRigidBody(g.body.get());
        g.body->setMassProps(0, btVector3(0, 0, 0));
        g.body->setCollisionFlags(g.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        g.body->setLinearVelocity(btVector3(0, 0, 0));
        g.body->setWorldTransform(at);
        m_world.addRigidBody(g.body.get(), 0, 0);
        g.trigger->setWorldTransform(at);
        // The dynamics world files plain collision objects as static, and static objects never meet;
        // triggers must meet each other, so they go in a group of their own that sees everything.
        m_world.addCollisionObject(g.trigger.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        g.triggerInWorld = true;
    }

    void Remove(BulletGrain& g) {
        if (g.triggerInWorld) m_world.removeCollisionObject(g.trigger.get());
        g.triggerInWorld = false;
        m_world.removeRigidBody(g.body.get());
    }

    // The ghost recipe: each trigger's pairs, the manifolds Bullet computed for them during the
    // step, a point of negative distance meaning an overlap.
    void FindEvents() {
        m_now.clear();
        btOverlappingPairCache* cache = m_world.getPairCache();
        for (int id : m_resting) {
            btPairCachingGhostObject& ghost = *m_grains[size_t(id)]->trigger;
            btBroadphasePairArray& pairs = ghost.getOverlappingPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i) {
                btBroadphasePair* pair = cache->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
                if (!pair || !pair->m_algorithm) continue;
                m_manifolds.clear();
                pair->m_algorithm->getAllContactManifolds(m_manifolds);
                for (int m = 0; m < m_manifolds.size(); ++m) {
                    btPersistentManifold* manifold = m_manifolds[m];
                    bool touching = false;
                    for (int p = 0; p < manifold->getNumContacts(); ++p)
                        touching = touching || manifold->getContactPoint(p).getDistance() < 0;
                    if (!touching) continue;
                    const btCollisionObject* other =
                        manifold->getBody0() == &ghost ? manifold->getBody1() : manifold->getBody0();
                    int otherId = other->getUserIndex();
                    m_now.push_back(id < otherId ? PairKey(id, otherId) : PairKey(otherId, id));
                }
            }
        }
        std::sort(m_now.begin(), m_now.end());
        m_now.erase(std::unique(m_now.begin(), m_now.end()), m_now.end());
        Compare();
        std::swap(m_now, m_before);
    }

    void Compare() {
        size_t i = 0, j = 0;
        while (i < m_now.size() || j < m_before.size()) {
            if (j == m_before.size() || (i < m_now.size() && m_now[i] < m_before[j])) {
                Tell(m_now[i++], true);
            } else if (i == m_now.size() || m_before[j] < m_now[i]) {
                Tell(m_before[j++], false);
            } else {
                ++i;
                ++j;
            }
        }
    }

    // Both sides hear of it; a grain that is gone hears nothing (and sends no exit).
    void Tell(uint64_t key, bool enter) {
        int a = int(key >> 32), b = int(key & 0xffffffffu);
        BulletGrain* ga = m_grains[size_t(a)].get();
        BulletGrain* gb = m_grains[size_t(b)].get();
        if (!ga || !gb || !ga->triggerInWorld || !gb->triggerInWorld) return;
        for (auto [self, other] : {std::pair{ga, b}, std::pair{gb, a}}) {
            if (enter) {
                ++enters;
                self->neighbours.push_back(other);
            } else {
                ++exits;
                std::erase(self->neighbours, other);
            }
        }
    }

    static uint64_t PairKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

    const Trail& m_trail;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    btGhostPairCallback m_ghostCallback;
    btSphereShape m_sphere;
    btEmptyShape m_empty;
    std::vector<std::unique_ptr<BulletGrain>> m_grains;
    std::vector<int> m_resting;
    std::vector<int> m_falling;
    std::vector<int> m_spawned;
    std::vector<int> m_dead;
    std::vector<uint64_t> m_now;
    std::vector<uint64_t> m_before;
    btManifoldArray m_manifolds;
};

void GrainTriggerFieldBaseline(benchmark::State& state) {
    Trail trail(state.range(0));
    BulletField field(trail);
    long frame = 0;
    for (; frame < WARM_UP_FRAMES; ++frame) {
        field.Pour(frame);
        field.Frame(frame);
        field.Sweep();
    }
    FrameTimes times;
    field.enters = field.exits = 0;
    for (auto _ : state) {
        field.Pour(frame);
        auto start = Clock::now();
        field.Frame(frame);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        field.Sweep();
        state.SetIterationTime(seconds);
        times.seconds.push_back(seconds);
        ++frame;
    }
    times.enters = field.enters;
    times.exits = field.exits;
    times.Report(state, trail);
}
// Plain Bullet's frame grows with the field (about a minute for 300 frames at 5000 grains), so it
// stops there.
BENCHMARK(GrainTriggerFieldBaseline)
    ->ArgName("grains")
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
