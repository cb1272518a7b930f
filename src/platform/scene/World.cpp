/*
 * Owns the scene objects in one slot table and drives them, their components and the systems
 * through each frame. Objects are made and linked first, then switched on by Activate, so handlers
 * meet finished trees. Destroy only marks and queues; DestroyNow runs the handlers, unlinks the
 * tree and moves it to a graveyard, which ProcessDestroyQueue empties at the end. A destroyed
 * object leaves an empty slot in the table until CompactObjectTable closes it, so walks over the
 * table must skip nulls.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <unordered_set>

#include "platform/app/ApplicationEvents.h"
#include "platform/scene/ComponentSnapshot.h"
#include "platform/store/SettingsStore.h"

namespace engine {
namespace {

// A copy has exactly one root; a scene template (several roots, or none) is the caller's mistake.
void RequireOneRoot(const Template& source) {
    size_t roots = static_cast<size_t>(
        std::count_if(source.nodes.begin(), source.nodes.end(), [](const TemplateNode& n) { return n.parent < 0; }));
    if (roots != 1)
        throw std::invalid_argument(source.file + ": has " + std::to_string(roots) +
                                    " root objects; only a template with one root can be copied");
}
}  // namespace

void World::ThrowNoCurrentWorld() { throw std::logic_error("no engine World exists"); }

// Checked before any member is made, so that a refused World leaves nothing behind.
const TypeRegistry& World::RefuseSecondWorld(const TypeRegistry& registry) {
    if (s_current)
        throw std::logic_error("an engine World is already running: destroy it before making another");
    return registry;
}

World::World(const TypeRegistry& registry, WorldOptions options)
    : m_registry(RefuseSecondWorld(registry)),
      m_options(std::move(options)),
      m_templates(registry, m_options.assetRoot.empty() ? std::string(FUSELINE_ASSET_DIR) : m_options.assetRoot),
      m_random(m_options.seed),
      m_application(std::make_unique<ApplicationEvents>()),
      m_scenes(std::make_unique<SceneManager>(*this)) {
    m_time.SetFixedDeltaTime(m_options.fixedStep);
    m_log.SetFrameSource([this] { return m_time.FrameCount(); });
    // Set only once the members are built. When a constructor throws, its destructor does not run,
    // so a pointer set earlier would stay behind and make RefuseSecondWorld turn down every later
    // World.
    s_current = this;
    Log::MakeCurrent(m_log);
}

World::~World() {
    // Shut down the way a quitting game does: every object runs its disable and destruction
    // handlers (so subscribers leave the static event hubs), then the systems go.
    for (auto& o : m_objects)
        if (o && !o->IsDestroyRequested() && !o->GetTransform().Parent()) Destroy(*o);
    // Runs while the systems, services, log and s_current are still in place, because the
    // destruction handlers may use them. Only parentless objects were queued above, since Destroy
    // marks the whole tree and DestroyNow takes the children along.
    ProcessDestroyQueue();
    m_routines.Clear();
    m_systemsByType.clear();
    m_systems.clear();
    m_services.Clear();
    Log::ReleaseCurrent(m_log);
    s_current = nullptr;
}

SettingsStore& World::Settings() {
    if (!m_settings) throw std::logic_error("the World has no settings store");
    return *m_settings;
}

void World::SetSettings(std::unique_ptr<SettingsStore> store) { m_settings = std::move(store); }

// ---------------------------------------------------------------------------------------------
// Frame loop

// The stages as World.h lists them.
void World::Tick(float realDeltaSeconds) {
    m_time.BeginFrame(realDeltaSeconds);
    m_scenes->ProcessLoads();                                                        // 1
    m_input.BeginFrame();                                                            // 2
    for (auto& s : m_systems) s->OnInput(*this);
    RunPhysicsSteps();                                                               // 3
    m_lifecycle.RunFirstFrames();                                                    // 4
    m_lifecycle.ForEachRunning("OnUpdate", [](Component& c) { c.OnUpdate(); });      // 5
    m_routines.RunFrame();                                                           // 6
    for (auto& s : m_systems) s->OnAnimate(*this, m_time.DeltaTime());               // 7
    m_lifecycle.ForEachRunning("OnLateUpdate", [](Component& c) { c.OnLateUpdate(); });  // 8
    for (auto& s : m_systems) s->OnRender(*this);                                    // 9

    // Delayed requests that are due join the queue before it is drained, so they go in this same
    // frame. The second drain takes whatever the unloads queue. Both come before the compaction,
    // which then counts this frame's empty slots.
    RunDelayedDestroys();                                                            // 10
    ProcessDestroyQueue();
    m_scenes->ProcessUnloads();
    ProcessDestroyQueue();
    m_lifecycle.CompactFrameList();
    CompactObjectTable();
    for (auto& s : m_systems) s->OnEndOfFrame(*this);
}

void World::RunFrames(int count, float step) {
    for (int i = 0; i < count; ++i) Tick(step);
}

void World::RunPhysicsSteps() {
    // The clock reads the fixed step only inside a step, also when a rethrown handler error ends it.
    struct FixedStepScope {
        Time& time;
        explicit FixedStepScope(Time& t) : time(t) { time.SetInFixedStep(true); }
        ~FixedStepScope() { time.SetInFixedStep(false); }
    };
    float step = m_time.FixedDeltaTime();
    m_physicsAccumulator += m_time.DeltaTime();
    // Frame time is spent in whole steps and the rest carries over. With a step of 0.02 and a
    // frame of 0.05, two steps run and 0.01 stays for the next frame. The epsilon lets a step run
    // when rounding leaves the sum just short of it, which can take the accumulator slightly below
    // zero; the clamp after the loop removes that debt.
    while (m_physicsAccumulator + TIME_EPSILON >= step) {
        m_physicsAccumulator -= step;
        FixedStepScope scope(m_time);
        m_lifecycle.ForEachRunning("OnPhysicsStep", [](Component& c) { c.OnPhysicsStep(); });
        for (auto& s : m_systems) s->OnFixedStep(*this, step);
    }
    if (m_physicsAccumulator < 0) m_physicsAccumulator = 0;
}

void World::RunDelayedDestroys() {
    double now = m_time.GameTime();
    // Due entries leave the list before any object is destroyed, so the list is not being edited
    // while Destroy runs. An object that went earlier for another reason no longer resolves
    // through its Ref and is skipped.
    std::vector<Ref<SceneObject>> due;
    std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& d) {
        if (d.dueTime > now + TIME_EPSILON) return false;
        due.push_back(d.object);
        return true;
    });
    for (auto& r : due)
        if (SceneObject* o = r.Get()) Destroy(*o);
}

void World::CompactObjectTable() {
    // The slots of destroyed objects are closed once they are a quarter of the table: a burning
    // trail destroys a few grains a frame among thousands, and a pass each frame would cost more.
    const size_t holes = m_objects.size() - m_liveObjectCount;
    // With 1000 slots, 249 holes give 996 and the pass is skipped; 250 give 1000 and it runs.
    if (holes == 0 || holes * 4 < m_objects.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]) continue;
        // DestroyNow finds the owning pointer through m_worldIndex, so the index must follow every
        // move. The order of the objects is kept.
        m_objects[i]->m_worldIndex = out;
        if (out != i) m_objects[out] = std::move(m_objects[i]);
        ++out;
    }
    m_objects.resize(out);
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& World::NewObject(const std::string& name) {
    auto object = std::make_unique<SceneObject>(*this, name);
    SceneObject& ref = *object;
    ref.m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    ++m_liveObjectCount;
    return ref;
}

void World::AddRoot(SceneObject& object, Scene& scene) {
    object.m_scene = &scene;
    scene.m_roots.PushBack(object);
}

// An object without a scene is left alone, so DestroyNow can call this for a child object as well
// as for a root.
void World::RemoveRoot(SceneObject& object) {
    if (!object.m_scene) return;
    object.m_scene->m_roots.Remove(object);
    object.m_scene = nullptr;
}

SceneObject& World::CreateObject(const std::string& name, Transform* parent) {
    SceneObject& object = NewObject(name);
    if (parent) {
        object.m_transform.m_parent = parent;
        parent->m_children.PushBack(object.m_transform);
    } else {
        AddRoot(object, m_scenes->SceneForNewObjects());
    }
    object.m_live = true;
    object.m_activeInHierarchy = !parent || parent->GetSceneObject().ActiveInHierarchy();
    // Told last, when the new child is linked, live and has its active state.
    if (parent) parent->NotifyChildrenChanged();
    return object;
}

SceneObject& World::BuildTemplate(const Template& source, const std::vector<int>& roots, Transform* parent,
                                  Scene* scene, std::vector<SceneObject*>* rootsOut) {
    std::vector<SceneObject*> built;
    built.reserve(source.nodes.size());
    for (const TemplateNode& node : source.nodes) {
        SceneObject& o = NewObject(node.name);
        o.m_tag = node.tag;
        o.m_layer = node.layer;
        o.m_activeSelf = node.active;
        o.m_transform.m_localPosition = node.position;
        o.m_transform.m_localRotation = node.rotation;
        o.m_transform.m_localScale = node.scale;
        // A node's parent must come before it in the list, because the index is looked up among
        // the objects built so far. Node 2 with parent 0 hangs under built[0]; a negative parent
        // marks a root, which is linked further down.
        if (node.parent >= 0) {
            Transform& p = built[static_cast<size_t>(node.parent)]->m_transform;
            o.m_transform.m_parent = &p;
            p.m_children.PushBack(o.m_transform);
        }
        for (const TemplateComponent& tc : node.components) {
            std::unique_ptr<Component> c = tc.type->create();
            c->m_enabled = tc.enabled;
            o.Attach(std::move(c));
        }
        built.push_back(&o);
    }
    // Field values are applied in a second pass, once every object and component exists, so a
    // setter can refer to an object that comes later in the template. The index i pairs a node
    // with its object, and j pairs a template component with the live one, so both lists must keep
    // the same order.
    InstanceContext context{built};
    for (size_t i = 0; i < source.nodes.size(); ++i) {
        const auto& components = source.nodes[i].components;
        auto& live = built[i]->m_components;
        for (size_t j = 0; j < components.size(); ++j)
            for (const FieldSetter& setter : components[j].setters) setter(live[j].get(), context);
    }

    std::vector<SceneObject*> rootObjects;
    for (int r : roots) {
        SceneObject& root = *built[static_cast<size_t>(r)];
        rootObjects.push_back(&root);
        if (parent) {
            root.m_transform.m_parent = parent;
            parent->m_children.PushBack(root.m_transform);
        } else {
            AddRoot(root, scene ? *scene : m_scenes->SceneForNewObjects());
        }
    }
    // The objects turn live together, after the whole tree is linked. No activation happens here:
    // the caller does that with Activate, which leaves it room to place the root first.
    for (SceneObject* o : built) o->m_live = true;
    if (parent) parent->NotifyChildrenChanged();
    if (rootsOut) *rootsOut = rootObjects;
    return *rootObjects.front();
}

SceneObject& World::Instantiate(const Template& source, Transform* parent) {
    RequireOneRoot(source);
    // Node 0 is the root: parents come before their children, so the first node cannot have one,
    // and RequireOneRoot has ruled out a second root.
    SceneObject& root = BuildTemplate(source, {0}, parent, nullptr, nullptr);
    Activate(root);
    return root;
}

SceneObject& World::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    RequireOneRoot(source);
    SceneObject& root = BuildTemplate(source, {0}, parent, nullptr, nullptr);
    // Placed after the parent link is made, since these are world values that have to be converted
    // to local ones, and before Activate, so that the first handlers already see the final pose.
    root.m_transform.SetPositionAndRotation(position, rotation);
    Activate(root);
    return root;
}

SceneObject& World::Instantiate(const TemplateRef& source, Transform* parent) {
    return Instantiate(*m_templates.Get(source), parent);
}

SceneObject& World::Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return Instantiate(*m_templates.Get(source), position, rotation, parent);
}

std::vector<SceneObject*> World::InstantiateScene(const Template& source, Scene& scene) {
    std::vector<SceneObject*> roots;
    std::vector<int> rootNodes = source.Roots();
    // BuildTemplate returns the first root and so needs at least one; an empty scene stops here.
    if (rootNodes.empty()) return roots;
    BuildTemplate(source, rootNodes, nullptr, &scene, &roots);
    // All roots are built and in the scene before the first one's handlers run.
    for (SceneObject* r : roots) Activate(*r);
    return roots;
}

// Searches the table from the front, so among objects of the same name the one made first wins;
// compaction does not change that order. Inactive objects are not found, nor are those waiting to
// be destroyed.
SceneObject* World::FindObject(const std::string& name) const {
    for (const auto& o : m_objects)
        if (o && !o->IsDestroyRequested() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

void World::KeepAcrossSceneLoads(SceneObject& object) {
    // The whole tree changes scene through its root, so keeping a child also keeps its parents and
    // siblings.
    SceneObject& root = object.GetTransform().Root()->GetSceneObject();
    if (root.m_scene == &m_scenes->PersistentScene()) return;
    RemoveRoot(root);
    AddRoot(root, m_scenes->PersistentScene());
}

// ---------------------------------------------------------------------------------------------
// Activation and handlers

void World::RefreshActive(SceneObject& object, bool parentActive, std::vector<SceneObject*>& turnedOn,
                          std::vector<SceneObject*>& turnedOff) {
    // An unchanged object ends the walk for its branch. When a parent goes off, a child that was
    // already off by its own flag is not listed again, and neither is anything below it. Parents
    // enter the lists before their children.
    bool active = parentActive && object.m_activeSelf && !object.m_destroyRequested;
    if (active == object.m_activeInHierarchy) return;  // children depend only on this
    object.m_activeInHierarchy = active;
    (active ? turnedOn : turnedOff).push_back(&object);
    for (Transform* child : object.m_transform.m_children)
        RefreshActive(child->GetSceneObject(), active, turnedOn, turnedOff);
}

void World::Activate(SceneObject& root) {
    Transform* parent = root.m_transform.Parent();
    bool parentActive = !parent || parent->GetSceneObject().ActiveInHierarchy();
    std::vector<SceneObject*> on, off;
    RefreshActive(root, parentActive, on, off);
    // Handlers start only after the walk has updated every flag, so they see the final active
    // state of the whole tree and may change the hierarchy without disturbing the walk.
    for (SceneObject* o : on) m_lifecycle.CreateAndEnable(*o);
}

void World::Deactivate(SceneObject& root) {
    Transform* parent = root.m_transform.Parent();
    bool parentActive = !parent || parent->GetSceneObject().ActiveInHierarchy();
    std::vector<SceneObject*> on, off;
    RefreshActive(root, parentActive, on, off);
    m_lifecycle.Disable(off);
}

void World::ComponentAttached(Component& c) {
    SceneObject& o = c.GetSceneObject();
    if (!o.m_activeInHierarchy) return;  // runs when the object is activated
    m_lifecycle.CreateAndEnable(o);
}

void World::ComponentEnabledChanged(Component& c) { m_lifecycle.EnabledChanged(c); }

void World::ComponentFrameCallsChanged(Component& c) { m_lifecycle.FrameCallsChanged(c); }

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(SceneObject& object) {
    if (object.m_destroyRequested) return;
    // The whole tree reads as destroyed to lookups from now on; it goes at the end of the frame.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->m_destroyRequested = true;
        o->m_transform.NotifyWatches();  // lookups skip it from now on: mirrors of it may change
        for (Transform* child : o->m_transform.m_children) stack.push_back(&child->GetSceneObject());
    }
    // Only the top of the tree is queued, as DestroyNow reaches the rest through the child links.
    // A later Destroy on one of the children returns at the first check, because its flag is
    // already set.
    m_destroyQueue.emplace_back(&object);
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The object is not marked yet, so lookups find it until the delay is over. At game time 10
    // with a delay of 2.5 it falls due at the end of the first frame that reaches 12.5.
    m_delayedDestroys.push_back({m_time.GameTime() + delaySeconds, Ref<SceneObject>(&object)});
}

void World::Destroy(Component& component) {
    if (component.m_destroyRequested) return;
    component.m_destroyRequested = true;
    component.GetSceneObject().m_transform.NotifyWatches();
    m_componentDestroyQueue.emplace_back(&component);
}

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void World::DestroyComponentNow(Component& c) {
    if (c.m_state == ComponentState::Destroyed) return;
    c.m_destroyRequested = true;
    m_lifecycle.Destroy(c);
    m_lifecycle.Retire(c);
    // Removed from its object at once; the memory waits for the end of the frame because the
    // caller may be inside one of this component's own handlers.
    auto& list = c.GetSceneObject().m_components;
    // Searched by address only after the handlers have run, because they may have added or removed
    // components and shifted the positions. The loop must end after the erase, which invalidates
    // its iterator.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            m_componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::DestroyNow(SceneObject& root) {
    // Most trees are one childless object, a burnt grain: it needs no list made for it.
    SceneObject* alone[1] = {&root};
    std::vector<SceneObject*> walked;
    std::span<SceneObject* const> tree(alone);
    if (!root.m_transform.m_children.Empty()) {
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            walked.push_back(o);
            auto& children = o->m_transform.m_children.Items();
            // Children are pushed in reverse so that they are popped in sibling order. For A with
            // children B and C, and D under B, the list becomes A, B, D, C; read backwards it
            // gives C, D, B, A, with each child before its parent.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
        }
        tree = walked;
    }
    // Disable handlers parent first, destruction handlers children first. Handlers may change
    // component lists, so each pass walks a snapshot.
    for (SceneObject* o : tree)
        for (Component* c : ComponentSnapshot(o->m_components)) m_lifecycle.DisableForDestruction(*c);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        for (Component* c : ComponentSnapshot((*it)->m_components)) m_lifecycle.Destroy(*c);
    // Children a handler added to the tree meanwhile go too. Each one leaves its parent's child
    // list as it goes, so the walk runs over a copy of that list. (Most trees are one childless
    // object, a burnt grain, and need no set.)
    bool anyChildren = std::any_of(tree.begin(), tree.end(),
                                   [](const SceneObject* o) { return !o->m_transform.m_children.Empty(); });
    if (anyChildren) {
        std::unordered_set<const SceneObject*> inTree(tree.begin(), tree.end());
        for (SceneObject* o : tree) {
            std::vector<Transform*> children = o->m_transform.m_children.Items();
            for (Transform* child : children) {
                SceneObject& late = child->GetSceneObject();
                // An earlier handler in this loop may already have destroyed the late child or
                // moved it elsewhere, so it must still be alive and still hang under this object.
                // Members of the tree itself are handled below.
                if (!inTree.count(&late) && late.GetLifeline()->alive && child->Parent() == &o->m_transform)
                    DestroyNow(late);
            }
        }
    }

    for (SceneObject* o : tree) {
        for (auto& c : o->m_components) m_lifecycle.Retire(*c);
        o->GetLifeline()->alive = false;
        o->m_activeInHierarchy = false;
    }
    // Only the root is cut loose; the links inside the tree stay, since all of it goes to the
    // graveyard together.
    root.m_transform.DetachFromParent();
    RemoveRoot(root);
    for (SceneObject* o : tree) {
        o->m_live = false;
        m_objectGraveyard.push_back(std::move(m_objects[o->m_worldIndex]));
        --m_liveObjectCount;
    }
}

void World::ProcessDestroyQueue() {
    // Handlers may queue more destruction while this runs, so it repeats until both queues are
    // empty. Each batch is swapped into a local list first, because appending to a vector under
    // iteration could move its storage. Components go before objects.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (auto& r : components)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_destroyQueue);
        for (auto& r : objects)
            if (SceneObject* o = r.Get()) DestroyNow(*o);
        // The queue keeps its buffer: a burning trail queues dozens of grains every frame.
        objects.clear();
        if (m_destroyQueue.empty()) m_destroyQueue.swap(objects);
    }
    // Objects are freed children first so that no transform points at freed memory meanwhile.
    while (!m_objectGraveyard.empty()) m_objectGraveyard.pop_back();
    m_componentGraveyard.clear();
}

// ---------------------------------------------------------------------------------------------
// Frame routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // An id of 0 means that nothing was started. An empty routine is ignored without a message,
    // while an inactive or destroyed owner is logged as an error.
    if (!routine.Valid()) return 0;
    if (!owner.GetSceneObject().ActiveInHierarchy() || owner.m_state == ComponentState::Destroyed) {
        m_log.Write(LogLevel::Error, "a frame routine cannot start on an inactive or destroyed object",
                    &owner.GetSceneObject());
        return 0;
    }
    return m_routines.Start(owner, std::move(routine));
}

void World::StopRoutine(RoutineId id) { m_routines.Stop(id); }

void World::StopRoutines(const Component& owner) { m_routines.StopAll(owner); }

size_t World::RoutineCount() const { return m_routines.Count(); }

}  // namespace engine
