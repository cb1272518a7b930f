#include "platform/scene/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/app/ApplicationEvents.h"
#include "platform/store/SettingsStore.h"

namespace engine {
namespace {
// The engine's one global: the World that is running (see World.h).
World* s_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;

// A copy has exactly one root; a scene template (several roots, or none) is the caller's mistake.
void RequireOneRoot(const Template& source) {
    size_t roots = static_cast<size_t>(
        std::count_if(source.nodes.begin(), source.nodes.end(), [](const TemplateNode& n) { return n.parent < 0; }));
    if (roots != 1)
        throw std::invalid_argument(source.file + ": has " + std::to_string(roots) +
                                    " root objects; only a template with one root can be copied");
}
}  // namespace

struct World::RoutineState {
    RoutineId id = 0;
    Ref<Component> owner;
    std::vector<Routine::Handle> stack;  // the routine and the nested routines it waits for
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    double until = 0;
    long readyFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool dead = false;

    ~RoutineState() {
        while (!stack.empty()) {
            stack.back().destroy();
            stack.pop_back();
        }
    }
};

World& World::Current() {
    if (!s_current) throw std::logic_error("no engine World exists");
    return *s_current;
}

World* World::CurrentOrNull() { return s_current; }

World::World(const TypeRegistry& registry, WorldOptions options)
    : m_registry(registry),
      m_options(std::move(options)),
      m_templates(registry, m_options.assetRoot.empty() ? std::string(FUSELINE_ASSET_DIR) : m_options.assetRoot),
      m_random(m_options.seed),
      m_application(std::make_unique<ApplicationEvents>()),
      m_scenes(std::make_unique<SceneManager>(*this)) {
    m_time.SetFixedDeltaTime(m_options.fixedStep);
    m_log.SetFrameSource([this] { return m_time.FrameCount(); });
    m_previousCurrent = s_current;
    s_current = this;
}

World::~World() {
    // Shut down the way a quitting game does: every object runs its disable and destruction
    // handlers (so subscribers leave the static event hubs), then the systems go.
    for (auto& o : m_objects)
        if (o && !o->IsDestroyRequested() && !o->GetTransform().Parent()) Destroy(*o);
    ProcessDestroyQueue();
    m_routineById.clear();
    m_routines.clear();
    m_systemsByType.clear();
    m_systems.clear();
    m_services.Clear();
    s_current = m_previousCurrent;
}

SettingsStore& World::Settings() {
    if (!m_settings) throw std::logic_error("the World has no settings store");
    return *m_settings;
}

void World::SetSettings(std::unique_ptr<SettingsStore> store) { m_settings = std::move(store); }

// ---------------------------------------------------------------------------------------------
// Frame loop

void World::Tick(float realDeltaSeconds) {
    m_time.BeginFrame(realDeltaSeconds);
    m_scenes->ProcessLoads();
    m_input.BeginFrame();
    for (auto& s : m_systems) s->OnInput(*this);
    RunPhysicsSteps();
    RunFirstFrames();
    RunUpdates(false);
    RunRoutines();
    for (auto& s : m_systems) s->OnAnimate(*this, m_time.DeltaTime());
    RunUpdates(true);
    for (auto& s : m_systems) s->OnRender(*this);

    double now = m_time.GameTime();
    std::vector<Ref<SceneObject>> due;
    std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& d) {
        if (d.dueTime > now + kTimeEpsilon) return false;
        due.push_back(d.object);
        return true;
    });
    for (auto& r : due)
        if (SceneObject* o = r.Get()) Destroy(*o);
    ProcessDestroyQueue();
    m_scenes->ProcessUnloads();
    ProcessDestroyQueue();
    CompactFrameLists();
    for (auto& s : m_systems) s->OnEndOfFrame(*this);
}

void World::RunFrames(int count, float step) {
    for (int i = 0; i < count; ++i) Tick(step);
}

template <class F>
void World::Guard(Component& c, const char* handler, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        if (m_rethrowHandlerErrors) throw;
        ++m_handlerErrors;
        const ComponentTypeInfo* info = m_registry.FindComponentFor(c);
        m_log.Write(LogLevel::Error,
                    std::string(handler) + " of " + (info ? info->name : std::string(typeid(c).name())) +
                        " failed: " + e.what(),
                    &c.GetSceneObject());
    }
}

void World::RunPhysicsSteps() {
    float step = m_time.FixedDeltaTime();
    m_physicsAccumulator += m_time.DeltaTime();
    while (m_physicsAccumulator + kTimeEpsilon >= step) {
        m_physicsAccumulator -= step;
        m_time.SetInFixedStep(true);
        size_t n = m_frameComponents.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_frameComponents[i];
            if (!c || c->m_destroyed || !c->m_started || !c->IsActiveAndEnabled()) continue;
            Guard(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
        }
        for (auto& s : m_systems) s->OnFixedStep(*this, step);
        m_time.SetInFixedStep(false);
    }
    if (m_physicsAccumulator < 0) m_physicsAccumulator = 0;
}

void World::RunFirstFrames() {
    std::vector<Ref<Component>> queue;
    queue.swap(m_startQueue);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->m_destroyed || c->m_started) continue;
        c->m_startQueued = false;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
        c->m_started = true;
        Guard(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
    }
}

void World::RunUpdates(bool late) {
    size_t n = m_frameComponents.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_frameComponents[i];
        if (!c || c->m_destroyed || !c->m_started || !c->IsActiveAndEnabled()) continue;
        if (late)
            Guard(*c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
        else
            Guard(*c, "OnUpdate", [c] { c->OnUpdate(); });
    }
}

void World::CompactFrameLists() {
    size_t out = 0;
    for (size_t i = 0; i < m_frameComponents.size(); ++i) {
        Component* c = m_frameComponents[i];
        if (!c) continue;
        c->m_frameIndex = out;
        m_frameComponents[out++] = c;
    }
    m_frameComponents.resize(out);

    out = 0;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]) continue;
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
    scene.m_roots.push_back(&object);
}

void World::RemoveRoot(SceneObject& object) {
    if (!object.m_scene) return;
    auto& roots = object.m_scene->m_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    object.m_scene = nullptr;
}

SceneObject& World::CreateObject(const std::string& name, Transform* parent) {
    SceneObject& object = NewObject(name);
    if (parent) {
        object.m_transform.m_parent = parent;
        parent->m_children.push_back(&object.m_transform);
    } else {
        AddRoot(object, m_scenes->SceneForNewObjects());
    }
    object.m_live = true;
    object.m_activeInHierarchy = !parent || parent->GetSceneObject().ActiveInHierarchy();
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
        if (node.parent >= 0) {
            Transform& p = built[static_cast<size_t>(node.parent)]->m_transform;
            o.m_transform.m_parent = &p;
            p.m_children.push_back(&o.m_transform);
        }
        for (const TemplateComponent& tc : node.components) {
            std::unique_ptr<Component> c = tc.type->create();
            c->m_enabled = tc.enabled;
            o.Attach(std::move(c));
        }
        built.push_back(&o);
    }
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
            parent->m_children.push_back(&root.m_transform);
        } else {
            AddRoot(root, scene ? *scene : m_scenes->SceneForNewObjects());
        }
    }
    for (SceneObject* o : built) o->m_live = true;
    if (parent) parent->NotifyChildrenChanged();
    if (rootsOut) *rootsOut = rootObjects;
    return *rootObjects.front();
}

SceneObject& World::Instantiate(const Template& source, Transform* parent) {
    RequireOneRoot(source);
    SceneObject& root = BuildTemplate(source, {0}, parent, nullptr, nullptr);
    Activate(root);
    return root;
}

SceneObject& World::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    RequireOneRoot(source);
    SceneObject& root = BuildTemplate(source, {0}, parent, nullptr, nullptr);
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
    if (rootNodes.empty()) return roots;
    BuildTemplate(source, rootNodes, nullptr, &scene, &roots);
    for (SceneObject* r : roots) Activate(*r);
    return roots;
}

SceneObject* World::FindObject(const std::string& name) const {
    for (const auto& o : m_objects)
        if (o && !o->IsDestroyRequested() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

void World::KeepAcrossSceneLoads(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root()->GetSceneObject();
    if (root.m_scene == &m_scenes->PersistentScene()) return;
    RemoveRoot(root);
    AddRoot(root, m_scenes->PersistentScene());
}

// ---------------------------------------------------------------------------------------------
// Activation and handlers

void World::RefreshActive(SceneObject& object, bool parentActive, std::vector<SceneObject*>& turnedOn,
                          std::vector<SceneObject*>& turnedOff) {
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
    RunCreateAndEnable(on);
}

void World::Deactivate(SceneObject& root) {
    Transform* parent = root.m_transform.Parent();
    bool parentActive = !parent || parent->GetSceneObject().ActiveInHierarchy();
    std::vector<SceneObject*> on, off;
    RefreshActive(root, parentActive, on, off);
    RunDisable(off);
}

void World::RunCreateAndEnable(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        // A handler may add components; those run their own handlers as they are added.
        std::vector<Component*> components;
        for (auto& c : o->m_components) components.push_back(c.get());
        for (Component* c : components) {
            if (c->m_destroyed || c->IsDestroyRequested() || !o->m_activeInHierarchy) continue;
            if (!c->m_created) {
                c->m_created = true;
                RegisterFrameComponent(*c);
                Guard(*c, "OnCreate", [c] { c->OnCreate(); });
            }
            if (!c->m_destroyed && c->m_enabled && !c->m_enabledCalled && o->m_activeInHierarchy) {
                c->m_enabledCalled = true;
                if (!c->m_started && !c->m_startQueued) {
                    c->m_startQueued = true;
                    m_startQueue.emplace_back(c);
                }
                Guard(*c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
    }
}

void World::RunDisable(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        std::vector<Component*> components;
        for (auto& c : o->m_components) components.push_back(c.get());
        for (Component* c : components) {
            if (c->m_destroyed || !c->m_enabledCalled) continue;
            c->m_enabledCalled = false;
            Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    // Frame routines stop with their object's deactivation.
    for (SceneObject* o : objects)
        for (auto& c : o->m_components) StopRoutines(*c);
}

void World::ComponentAttached(Component& c) {
    SceneObject& o = c.GetSceneObject();
    if (!o.m_activeInHierarchy) return;  // runs when the object is activated
    RunCreateAndEnable({&o});
}

void World::ComponentEnabledChanged(Component& c) {
    if (!c.m_created || c.m_destroyed || !c.GetSceneObject().m_activeInHierarchy) return;
    if (c.m_enabled && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_startQueue.emplace_back(&c);
        }
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!c.m_enabled && c.m_enabledCalled) {
        c.m_enabledCalled = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void World::RegisterFrameComponent(Component& c) {
    if (!c.m_receivesFrameCalls || c.m_frameIndex != SIZE_MAX) return;
    c.m_frameIndex = m_frameComponents.size();
    m_frameComponents.push_back(&c);
}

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
        for (Transform* child : o->m_transform.m_children) stack.push_back(&child->GetSceneObject());
    }
    m_destroyQueue.emplace_back(&object);
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    m_delayedDestroys.push_back({m_time.GameTime() + delaySeconds, Ref<SceneObject>(&object)});
}

void World::Destroy(Component& component) {
    if (component.m_destroyRequested) return;
    component.m_destroyRequested = true;
    m_componentDestroyQueue.emplace_back(&component);
}

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void World::DestroyComponentNow(Component& c) {
    if (c.m_destroyed) return;
    c.m_destroyRequested = true;
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.m_created) Guard(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
    c.m_destroyed = true;
    StopRoutines(c);
    if (c.m_frameIndex != SIZE_MAX) {
        m_frameComponents[c.m_frameIndex] = nullptr;
        c.m_frameIndex = SIZE_MAX;
    }
    c.GetLifeline()->alive = false;
    // Removed from its object at once; the memory waits for the end of the frame because the
    // caller may be inside one of this component's own handlers.
    auto& list = c.GetSceneObject().m_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            m_componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        auto& children = o->m_transform.m_children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
    }
    // Disable handlers parent first, destruction handlers children first. Handlers may change
    // component lists, so each pass walks a snapshot.
    auto snapshot = [](SceneObject* o) {
        std::vector<Component*> list;
        for (auto& c : o->m_components) list.push_back(c.get());
        return list;
    };
    for (SceneObject* o : tree)
        for (Component* c : snapshot(o))
            if (c->m_enabledCalled && !c->m_destroyed) {
                c->m_enabledCalled = false;
                Guard(*c, "OnDisable", [c] { c->OnDisable(); });
            }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        for (Component* c : snapshot(*it))
            if (c->m_created && !c->m_destroyed) {
                c->m_destroyed = true;
                Guard(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
            }
    // Children a handler added to the tree meanwhile go too. Each one leaves its parent's child
    // list as it goes, so the walk runs over a copy of that list.
    std::unordered_set<const SceneObject*> inTree(tree.begin(), tree.end());
    for (SceneObject* o : tree) {
        std::vector<Transform*> children = o->m_transform.m_children;
        for (Transform* child : children) {
            SceneObject& late = child->GetSceneObject();
            if (!inTree.count(&late) && late.GetLifeline()->alive && child->Parent() == &o->m_transform)
                DestroyNow(late);
        }
    }

    for (SceneObject* o : tree) {
        for (auto& c : o->m_components) {
            c->m_destroyed = true;
            StopRoutines(*c);
            if (c->m_frameIndex != SIZE_MAX) {
                m_frameComponents[c->m_frameIndex] = nullptr;
                c->m_frameIndex = SIZE_MAX;
            }
            c->GetLifeline()->alive = false;
        }
        o->GetLifeline()->alive = false;
        o->m_activeInHierarchy = false;
    }
    root.m_transform.DetachFromParent();
    RemoveRoot(root);
    for (SceneObject* o : tree) {
        o->m_live = false;
        m_objectGraveyard.push_back(std::move(m_objects[o->m_worldIndex]));
        --m_liveObjectCount;
    }
}

void World::ProcessDestroyQueue() {
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (auto& r : components)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_destroyQueue);
        for (auto& r : objects)
            if (SceneObject* o = r.Get()) DestroyNow(*o);
    }
    // Objects are freed children first so that no transform points at freed memory meanwhile.
    while (!m_objectGraveyard.empty()) m_objectGraveyard.pop_back();
    m_componentGraveyard.clear();
}

// ---------------------------------------------------------------------------------------------
// Frame routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (!owner.GetSceneObject().ActiveInHierarchy() || owner.m_destroyed) {
        m_log.Write(LogLevel::Error, "a frame routine cannot start on an inactive or destroyed object",
                    &owner.GetSceneObject());
        return 0;
    }
    auto state = std::make_unique<RoutineState>();
    state->id = m_nextRoutineId++;
    state->owner = Ref<Component>(&owner);
    state->stack.push_back(routine.Release());
    RoutineState& s = *state;
    std::erase_if(owner.m_routineIds, [this](RoutineId id) { return !m_routineById.contains(id); });
    owner.m_routineIds.push_back(s.id);
    m_routineById.emplace(s.id, &s);
    m_routines.push_back(std::move(state));
    RoutineId id = s.id;
    if (!ResumeRoutine(s)) s.dead = true;
    return id;
}

void World::StopRoutine(RoutineId id) {
    if (auto it = m_routineById.find(id); it != m_routineById.end()) it->second->dead = true;
}

void World::StopRoutines(const Component& owner) {
    for (RoutineId id : owner.m_routineIds) StopRoutine(id);
}

size_t World::RoutineCount() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](auto& r) { return !r->dead; }));
}

bool World::ResumeRoutine(RoutineState& s) {
    for (;;) {
        Routine::Handle top = s.stack.back();
        s.running = true;
        top.resume();
        s.running = false;
        if (s.dead) return false;
        auto& promise = top.promise();
        if (promise.error) {
            std::exception_ptr error = promise.error;
            promise.error = nullptr;
            Component* owner = s.owner.Get();
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                if (m_rethrowHandlerErrors) throw;
                ++m_handlerErrors;
                m_log.Write(LogLevel::Error, std::string("frame routine failed: ") + e.what(),
                            owner ? &owner->GetSceneObject() : nullptr);
            }
            return false;
        }
        if (top.done()) {
            top.destroy();
            s.stack.pop_back();
            if (s.stack.empty()) return false;
            continue;  // the waiting parent goes on at once
        }
        RoutineWait& wait = promise.wait;
        s.kind = wait.kind;
        switch (wait.kind) {
            case RoutineWait::Kind::Child:
                s.stack.push_back(Routine::Handle::from_address(wait.child.address()));
                wait.child = {};
                continue;
            case RoutineWait::Kind::NextFrame:
                s.readyFrame = m_time.FrameCount() + 1;
                break;
            case RoutineWait::Kind::GameSeconds:
                s.until = m_time.GameTime() + promise.pendingSeconds;
                break;
            case RoutineWait::Kind::RealSeconds:
                s.until = m_time.RealTimeSinceStartup() + promise.pendingSeconds;
                break;
            case RoutineWait::Kind::Until:
                s.condition = std::move(wait.condition);
                s.readyFrame = m_time.FrameCount() + 1;
                break;
        }
        return true;
    }
}

void World::RunRoutines() {
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_routines[i];
        if (s.dead) continue;
        Component* owner = s.owner.Get();
        if (!owner || owner->m_destroyed || !owner->GetSceneObject().ActiveInHierarchy()) {
            s.dead = true;
            continue;
        }
        bool ready = false;
        switch (s.kind) {
            case RoutineWait::Kind::NextFrame: ready = m_time.FrameCount() >= s.readyFrame; break;
            case RoutineWait::Kind::GameSeconds: ready = m_time.GameTime() + kTimeEpsilon >= s.until; break;
            case RoutineWait::Kind::RealSeconds:
                ready = m_time.RealTimeSinceStartup() + kTimeEpsilon >= s.until;
                break;
            case RoutineWait::Kind::Until: {
                if (m_time.FrameCount() < s.readyFrame) break;
                try {
                    ready = s.condition && s.condition();
                } catch (const std::exception& e) {
                    if (m_rethrowHandlerErrors) throw;
                    ++m_handlerErrors;
                    m_log.Write(LogLevel::Error, std::string("frame routine condition failed: ") + e.what(),
                                &owner->GetSceneObject());
                    s.dead = true;
                }
                break;
            }
            case RoutineWait::Kind::Child: break;
        }
        if (ready && !ResumeRoutine(s)) s.dead = true;
    }
    std::erase_if(m_routines, [this](const std::unique_ptr<RoutineState>& r) {
        if (!r->dead || r->running) return false;
        m_routineById.erase(r->id);
        return true;
    });
}

}  // namespace engine
