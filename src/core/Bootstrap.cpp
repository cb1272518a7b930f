/*
 * Brings up the core services in one synchronous pass and afterwards passes application events on
 * to them. OnCreate runs the steps, each of which may use what the earlier ones made, and leaves
 * the services in members that the event handlers read later. Pause and quit both place the store
 * flush between a high and a low priority event, which decides whose changes that flush still
 * catches. OnDestroyed takes back the subscriptions.
 */
#include "core/Bootstrap.h"

#include <stdexcept>

#include "core/Audio/AudioStartup.h"
#include "core/CoreAccess.h"
#include "core/Events/CoreEvents.h"
#include "core/Haptics/HapticsStartup.h"
#include "core/Plugins/AppDelegateLoudspeaker.h"
#include "core/Plugins/DebugChannels.h"
#include "core/Plugins/DeviceSettingsManager.h"
#include "core/Plugins/LocalPushNotification.h"
#include "core/Plugins/NetworkSettingsManager.h"
#include "core/SaveData/EndOfFrameFlush.h"
#include "core/SaveData/SaveDataInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/UI/CoreUI.h"
#include "core/UI/CoreUIInterface.h"
#include "core/Umbrella.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore {
namespace {
// The start-up's s_instance, kept per World as every singleton's state is.
struct BootstrapGuard {
    engine::Ref<Bootstrap> m_instance;
};
}  // namespace

Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

void Bootstrap::Describe(engine::ComponentType<Bootstrap>& type) {
    type.Field("m_coreUIInterface", &Bootstrap::m_coreUIInterface)
        .Field("m_saveDataInterface", &Bootstrap::m_saveDataInterface)
        .Field("m_audioInterface", &Bootstrap::m_audioInterface)
        .Field("m_sceneExecutionOrder", &Bootstrap::m_sceneExecutionOrder);
}

// Uses Find and accepts that there may be no guard, whereas OnCreate takes a reference from Get to
// store itself in.
Bootstrap* Bootstrap::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    BootstrapGuard* guard = world ? world->Services().Find<BootstrapGuard>() : nullptr;
    return guard ? guard->m_instance.Get() : nullptr;
}

void Bootstrap::OnCreate() {
    engine::World& world = GetWorld();
    engine::Ref<Bootstrap>& instance = world.Services().Get<BootstrapGuard>().m_instance;
    if (instance && instance.Get() != this) {
        // The first scene loaded again: start-up ran once already.
        world.Destroy(GetSceneObject());
        // Leaving here keeps both subscription ids at 0 and the service pointers null, the state
        // that OnDestroyed tests for.
        return;
    }
    instance = this;
    world.KeepAcrossSceneLoads(GetSceneObject());
    // Subscribed before the services exist, which is why HandlePause and Flush test their pointers
    // before use.
    m_pauseSubscription = world.Application().Paused().Subscribe([this](bool pause) { HandlePause(pause); });
    m_quitSubscription = world.Application().Quitting().Subscribe([this] { HandleQuit(); });

    m_debugChannels = std::make_shared<DebugChannels>();
    m_debugChannels->Initialise(SharedSystems::Systems::MAX_SYSTEMS);
    StartCore();
    m_localPushNotification = std::make_shared<LocalPushNotification>();
    StartAudio();
    StartHaptics();
    ActivateSceneObjects();
}

// The object is kept across scene loads just as the start-up object is, so the components put on
// it last as long as the services that refer to them.
engine::SceneObject& Bootstrap::CreateKeptObject(const char* name, engine::Transform* parent) {
    engine::World& world = GetWorld();
    engine::SceneObject& object = world.CreateObject(name, parent);
    world.KeepAcrossSceneLoads(object);
    return object;
}

// The order matters: the store is initialised before the statistics manager receives it, and the
// Umbrella call comes last because it takes the results of the steps above.
void Bootstrap::StartCore() {
    m_saveDataManager = std::make_shared<SaveData::SaveDataManager>(GetWorld().Settings());
    m_saveDataManager->Initialise(m_saveDataInterface.Get());
    GetWorld().AddSystem<SaveData::EndOfFrameFlush>(m_saveDataManager);
    m_useStatsManager = std::make_shared<Stats::UseStatsManager>();
    m_useStatsManager->Initialise(m_saveDataManager);

    engine::SceneObject& relayObject = CreateKeptObject("AppDelegateLoudspeaker", nullptr);
    m_appDelegateLoudspeaker = relayObject.AddComponent<AppDelegateLoudspeaker>();
    m_appDelegateLoudspeaker->SetReadyForMessages();
    m_appDelegateLoudspeaker->MemoryWarning.Subscribe(this, &Bootstrap::HandleMemoryWarning);

    // Made a sibling of the start-up object, not a child, by giving it the same parent.
    engine::SceneObject& deviceObject = CreateKeptObject("DeviceSettingsManager", GetTransform().Parent());
    m_deviceSettingsManager = deviceObject.AddComponent<DeviceSettingsManager>();

    m_coreUI = std::make_shared<UI::CoreUI>(m_coreUIInterface.Get());
    m_networkSettingsManager = std::make_shared<NetworkSettingsManager>();
    m_networkSettingsManager->Initialise(m_coreUIInterface.Get());
    // The local notifications come next, so the core access object holds none.
    Umbrella::Instance().InitialiseCoreUmbrella(m_saveDataManager, m_useStatsManager,
                                                engine::Ref<engine::Component>(m_deviceSettingsManager.Get()),
                                                nullptr, m_coreUI, m_networkSettingsManager);
}

void Bootstrap::StartAudio() {
    if (AudioStartup* audio = m_audioInterface.Get()) Umbrella::Instance().InitialiseAudioUmbrella(audio->StartAudio());
}

void Bootstrap::StartHaptics() {
    if (HapticsStartup* haptics = GetComponent<HapticsStartup>())
        Umbrella::Instance().InitialiseHapticsUmbrella(haptics->StartHaptics(GetTransform().Parent()));
}

// With three entries of which the second is empty, the first is activated, i = 1 throws and the
// third stays inactive. The exception leaves OnCreate after the services have been set up, as this
// is its last step.
void Bootstrap::ActivateSceneObjects() {
    for (size_t i = 0; i < m_sceneExecutionOrder.size(); ++i) {
        engine::SceneObject* object = m_sceneExecutionOrder[i].Get();
        if (!object)
            throw std::runtime_error("Bootstrap: m_sceneExecutionOrder[" + std::to_string(i) +
                                     "] is empty; it and the entries after it are not activated");
        object->SetActive(true);
    }
}

void Bootstrap::OnFirstFrame() {
    engine::SettingsStore& settings = GetWorld().Settings();
    DeviceSettingsManager* device = m_deviceSettingsManager.Get();
    // A missing key reads as 0, meaning not asked yet. Returning because HasStoragePermission() is
    // true leaves the key unset, so a later run without the permission can still ask.
    if (!device || settings.GetInt(KEY_PERMISSIONS_ASKED, 0) != 0 || device->HasStoragePermission()) return;
    // Asked at most once per installation, whatever the answer.
    settings.SetInt(KEY_PERMISSIONS_ASKED, 1);
    // The key is already written at this point, so a permission found granted here uses up the one
    // request too.
    if (!device->IsPermissionGranted(DeviceSettingsManager::STORAGE_PERMISSION))
        device->RequestPermission(DeviceSettingsManager::STORAGE_PERMISSION);
}

// Each step tests its id or reference first, so this also works for a second Bootstrap that left
// OnCreate before subscribing to anything.
void Bootstrap::OnDestroyed() {
    engine::World& world = GetWorld();
    if (m_pauseSubscription) world.Application().Paused().Unsubscribe(m_pauseSubscription);
    if (m_quitSubscription) world.Application().Quitting().Unsubscribe(m_quitSubscription);
    // 0 stands for "not subscribed", so a repeated call would not unsubscribe the same id twice.
    m_pauseSubscription = m_quitSubscription = 0;
    // The relay sits on its own kept object and may outlive this one; a handler left subscribed
    // would then be called on a destroyed Bootstrap.
    if (AppDelegateLoudspeaker* relay = m_appDelegateLoudspeaker.Get())
        relay->MemoryWarning.Unsubscribe(this, &Bootstrap::HandleMemoryWarning);
}

// ---------------------------------------------------------------------------------------------
// Application events

void Bootstrap::Flush() {
    // A failure is reported there; the changes stay pending and the next flush point retries them.
    if (m_saveDataManager) m_saveDataManager->SaveAndFlush();
}

// The statistics manager hears of the pause before the flush, so whatever it hands the store in
// that call is written out with it. Low priority listeners run after the flush, and changes they
// make are not part of it. On resume (pause = false) the same calls run without a flush.
void Bootstrap::HandlePause(bool pause) {
    Events::CoreEvents::SendApplicationPausedHighPriorityEvent(pause);
    if (m_useStatsManager) m_useStatsManager->HandlePause(pause);
    if (pause) Flush();
    Events::CoreEvents::SendApplicationPausedLowPriorityEvent(pause);
}

// High priority listeners can still save something for the flush; low priority ones run when it is
// over, so they should not count on it to store their changes.
void Bootstrap::HandleQuit() {
    Events::CoreEvents::SendApplicationQuitHighPriorityEvent();
    Flush();
    Events::CoreEvents::SendApplicationQuitLowPriorityEvent();
}

// Only places a request with the application; nothing is unloaded by this class itself.
void Bootstrap::HandleMemoryWarning() { GetWorld().Application().RequestUnloadUnusedAssets(); }

}  // namespace ZDCore
