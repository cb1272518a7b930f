#pragma once

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/Experience.h"

namespace ZDGameplay {

// The way XP is granted: forwards to the Experience on its own scene object, announces the
// progress (XPChanged, the normalised progress after every grant) and level-ups (LevelUp, with the
// new level and its row's reward), and with m_saveBetweenBoots keeps level and XP in the engine's
// stored settings ("current_level", "current_xp", plain integers) between runs.
//
// Configured field: m_saveBetweenBoots. Init (the singleton's first use, or its creation in a
// scene) finds the Experience and, when saving, starts it from the stored values; a stored level
// outside the table (a shorter table in a new version) is logged and held to the nearest row.
// Without an Experience on its object the manager logs an error and every operation throws
// std::logic_error. Main thread only.
class ExperienceManager : public ZDCore::Utils::MonoSingleton<ExperienceManager> {
public:
    using FloatDelegate = ZDCore::Events::Event<float>;
    using LevelUpDelegate = ZDCore::Events::Event<int, int>;

    static constexpr const char* CURRENT_XP = "current_xp";
    static constexpr const char* CURRENT_LEVEL = "current_level";

    // The normalised progress within the level after a grant.
    static inline FloatDelegate XPChanged;
    // (level, reward) after a level-up.
    static inline LevelUpDelegate LevelUp;

    void Init() override;
    void GiveXP(int xp);

    int Level() const { return Xp().Level(); }
    int CurrentXP() const { return Xp().CurrentXP(); }
    int MaxLevel() const { return Xp().MaxLevel(); }
    float CurrentXPNormalized() const { return Xp().CurrentXPNormalized(); }
    const Experience* GetExperience() const { return m_xp.Get(); }

    static void SendXPChangedEvent(float normalizedValue) { XPChanged.Invoke(normalizedValue); }
    static void SendLevelUpEvent(int newValue, int reward) { LevelUp.Invoke(newValue, reward); }

    static void Describe(engine::ComponentType<ExperienceManager>& type) {
        type.Field("m_saveBetweenBoots", &ExperienceManager::m_saveBetweenBoots);
    }

private:
    Experience& Xp() const;

    bool m_saveBetweenBoots = false;
    engine::Ref<Experience> m_xp;
};

}  // namespace ZDGameplay
