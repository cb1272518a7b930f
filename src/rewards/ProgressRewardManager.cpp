/*
 * Keeps each item's fill in the key-value store under one key with the client id as sub-key, and
 * holds no copy, so every read sees the last value written. The unlock flow and the report both
 * look up the live cosmetic manager when they run, so neither depends on which manager was created
 * first.
 */
#include "rewards/ProgressRewardManager.h"

#include "core/Zandrel.h"
#include "platform/scene/World.h"
#include "rewards/CosmeticManager.h"
#include "rewards/PopUpProgressReward.h"

namespace {
constexpr const char* REPORT_SECTION = "rewards";
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) const {
    return ZDCore::Zandrel::GetFloat(KEY_PROGRESS, 0.0f, clientID);
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress) {
    ZDCore::Zandrel::SetFloat(KEY_PROGRESS, progress, clientID);
}

int ProgressRewardManager::GetRewardIncreaseForLevel(int /*levelCompletionIndex*/) { return 0; }

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) const {
    return GetRewardProgressFromClientID(clientID) >= TARGET_PERCENT;
}

void ProgressRewardManager::UserSkippedReward(const std::string& clientID) { SetNewProgressForClientID(clientID, 0); }

void ProgressRewardManager::TryDoUnlockFlow(int /*levelForOverride*/, const ResultCallback& callback) {
    // Only a cosmetic manager that exists: one made here would have no catalogue, and its first
    // frame would store a first run for an empty id. Without one there is no unlock order, so
    // everything in it is unlocked.
    ZDGameplay::CosmeticManager* cosmetics = GetWorld().FindComponent<ZDGameplay::CosmeticManager>(true);
    if (!cosmetics || cosmetics->HasUnlockedAllItemsInCosmeticOrder()) {
        if (callback) callback(Result::PopupNotShown);
        return;
    }
    if (ZDGameplay::PopUpProgressReward::IsShowing()) return;
    if (callback) callback(Result::PopupNotShown);
}

void ProgressRewardManager::OnCreate() {
    MonoSingleton::OnCreate();
    // When the base class has asked for this instance to be destroyed, m_reporting stays false.
    // OnDestroyed then leaves the report section alone, which may belong to another instance.
    if (IsDestroyRequested()) return;
    m_reporting = true;
    // The report holds a Ref instead of a bare pointer, so the manager is checked at each run;
    // without it, or without a cosmetic manager, the section is an empty object.
    GetWorld().Report().Add(REPORT_SECTION, [self = engine::Ref<ProgressRewardManager>(this)] {
        nlohmann::ordered_json section = nlohmann::ordered_json::object();
        ProgressRewardManager* manager = self.Get();
        auto* cosmetics = manager ? manager->GetWorld().FindComponent<ZDGameplay::CosmeticManager>(true) : nullptr;
        if (!cosmetics) return section;
        for (const auto& c : cosmetics->Catalogue())
            if (c) section[c->clientID] = manager->GetRewardProgressFromClientID(c->clientID);
        return section;
    });
}

void ProgressRewardManager::OnDestroyed() {
    if (m_reporting) GetWorld().Report().Remove(REPORT_SECTION);
    MonoSingleton::OnDestroyed();
}
