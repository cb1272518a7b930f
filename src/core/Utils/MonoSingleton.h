#pragma once

#include <type_traits>

#include "core/Utils/BaseBehaviour.h"
#include "core/Utils/TypeName.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace ZDCore::Utils {

// A manager component of which the process has one: Instance finds it in the loaded scenes or
// creates it, keeps it across scene loads and runs its Init once per process.
//
//   class GameManager : public ZDCore::Utils::MonoSingleton<GameManager> {
//   protected:
//       void Init() override;   // one-time set-up
//   };
//
// Rules (per T):
// - Instance(): when there is no live instance and the application is not quitting, takes the
//   first active T in the current World, or creates a scene object named after T's full type name
//   with a T component. The first time in the process the object is kept across scene loads and
//   Init() runs. After the application quits, Instance() returns nullptr.
// - A T component that is created while another T is the instance removes itself at once (the
//   component only; its scene object stays) and does nothing more.
// - Init() runs at most once per process per T, also when a later World creates a new instance.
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
        if (!s_instance) {
            if (IsQuitting()) return nullptr;
            T* found = engine::World::Current().FindComponent<T>();
            if (!found) {
                engine::SceneObject& object = engine::World::Current().CreateObject(TypeName::Of<T>());
                found = object.AddComponent<D>();
            }
            s_instance = found;
            InitialiseOnce(*found);
        }
        return dynamic_cast<D*>(s_instance.Get());
    }

    // Does nothing: `X::Instance()->Touch()` makes sure the singleton exists.
    void Touch() {}

    // Forgets the instance, the "initialised" mark and the quitting mark, so that the next
    // Instance() or created component starts afresh. For tests only: the game never resets a
    // singleton within a process.
    static void ResetForTests() {
        s_instance.Reset();
        s_isInitialized = false;
        s_isQuitting.quitting = false;
    }

    // The creation rule above.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!s_instance) s_instance = self;
        if (s_instance.Get() != self) {
            GetWorld().DestroyImmediate(*this);
            return;
        }
        m_quitSubscription = GetWorld().Application().Quitting().Subscribe([] { s_isQuitting.quitting = true; });
        InitialiseOnce(*self);
    }

    void OnDestroyed() override {
        if (m_quitSubscription) GetWorld().Application().Quitting().Unsubscribe(m_quitSubscription);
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

    static bool IsQuitting() {
        if (s_isQuitting.quitting) return true;
        engine::World* world = engine::World::CurrentOrNull();
        return world && world->Application().IsQuitting();
    }

    static void InitialiseOnce(T& instance) {
        if (s_isInitialized) return;
        instance.GetWorld().KeepAcrossSceneLoads(instance.GetSceneObject());
        s_isInitialized = true;
        static_cast<MonoSingleton&>(instance).Init();
    }

    static inline engine::Ref<T> s_instance;
    static inline bool s_isInitialized = false;
    static inline ApplicationQuitting s_isQuitting;

    engine::ApplicationEvents::SubscriptionId m_quitSubscription = 0;
};

}  // namespace ZDCore::Utils
