#pragma once

#include <type_traits>

#include "core/Utils/BaseBehaviour.h"
#include "core/Utils/SingletonWorld.h"
#include "core/Utils/TypeName.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ServiceTable.h"

namespace ZDCore::Utils {

// A manager component of which the game has one: Instance finds it in the loaded scenes or
// creates it, keeps it across scene loads and runs its Init once.
//
//   class GameManager : public ZDCore::Utils::MonoSingleton<GameManager> {
//   protected:
//       void Init() override;   // one-time set-up
//   };
//
// The state of a singleton (its instance, whether Init has run, whether the application is
// quitting) is kept per T in the World's service table: the game has one World per process, so
// it is the process's one set; a test's new World starts without any.
//
// Rules (per T, in the current World):
// - Instance(): when there is no live instance and the application is not quitting, takes the
//   first active T in the World, or creates a scene object named after T's full type name with a
//   T component. The first time, the object is kept across scene loads and Init() runs. After the
//   application quits, Instance() returns nullptr.
// - A T component that is created while another T is the instance removes itself at once (the
//   component only; its scene object stays) and does nothing more.
// - Init() runs at most once per T, also when a later instance replaces a destroyed one.
// Main thread only. Subclasses that handle OnCreate or OnDestroyed call these versions first; after
// MonoSingleton::OnCreate a duplicate reads IsDestroyRequested() and must do nothing more.
template <class T>
class MonoSingleton : public BaseBehaviour {
public:
    // The instance, created on demand; nullptr once the application is quitting.
    static T* Instance() { return GetTypedInstance<T>(); }

    // As Instance, but a created object carries a D component. nullptr when the instance is not
    // a D.
    template <class D>
    static D* GetTypedInstance() {
        static_assert(std::is_base_of_v<T, D>, "D derives from the singleton's type");
        SingletonState& state = SingletonWorld::CurrentServices().Get<SingletonState>();
        if (!state.m_instance) {
            engine::World& world = SingletonWorld::Current();
            if (IsQuitting(world, state)) return nullptr;
            T* found = static_cast<T*>(SingletonWorld::FindActive(world, &IsT));
            if (!found) found = SingletonWorld::CreateObject(world, TypeName::Of<T>()).template AddComponent<D>();
            state.m_instance = found;
            InitialiseOnce(state, *found);
        }
        return dynamic_cast<D*>(state.m_instance.Get());
    }

    // Does nothing: `X::Instance()->Touch()` makes sure the singleton exists.
    void Touch() {}

    // The creation rule above.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        SingletonState& state = SingletonWorld::Services(GetWorld()).template Get<SingletonState>();
        if (!state.m_instance) state.m_instance = self;
        if (state.m_instance.Get() != self) {
            SingletonWorld::DestroyImmediate(*this);
            return;
        }
        // The state lives as long as the World, and so does the subscription.
        m_quitSubscription = SingletonWorld::Application(GetWorld()).Quitting().Subscribe(
            [&state] { state.m_isQuitting.quitting = true; });
        InitialiseOnce(state, *self);
    }

    void OnDestroyed() override {
        if (m_quitSubscription) SingletonWorld::Application(GetWorld()).Quitting().Unsubscribe(m_quitSubscription);
        m_quitSubscription = 0;
        BaseBehaviour::OnDestroyed();
    }

protected:
    // The manager's one-time set-up; runs inside the first Instance() or the instance's OnCreate.
    virtual void Init() = 0;

private:
    struct ApplicationQuitting {
        bool quitting = false;
    };
    // The singleton's state for T in one World.
    struct SingletonState {
        engine::Ref<T> m_instance;
        bool m_isInitialized = false;
        ApplicationQuitting m_isQuitting;
    };

    static bool IsQuitting(engine::World& world, const SingletonState& state) {
        return state.m_isQuitting.quitting || SingletonWorld::Application(world).IsQuitting();
    }

    static bool IsT(const engine::Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }

    static void InitialiseOnce(SingletonState& state, T& instance) {
        if (state.m_isInitialized) return;
        SingletonWorld::KeepAcrossSceneLoads(instance);
        state.m_isInitialized = true;
        static_cast<MonoSingleton&>(instance).Init();
    }

    engine::ApplicationEvents::SubscriptionId m_quitSubscription = 0;
};

}  // namespace ZDCore::Utils
