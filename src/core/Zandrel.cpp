#include "core/Zandrel.h"

#include <stdexcept>
#include <utility>

namespace ZDCore {

Umbrella::CoreAccess& Zandrel::Core(const char* member) {
    Umbrella::CoreAccess* core = Umbrella::Instance().Core();
    if (!core)
        throw std::logic_error(std::string("Zandrel::") + member +
                               ": the core access object does not exist yet (the start-up has not run)");
    return *core;
}

int Zandrel::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    return Core("GetInt").GetInt(bucketKey, defaultValue, subKey);
}

void Zandrel::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    Core("SetInt").SetInt(bucketKey, value, subKey);
}

int Zandrel::IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey, int increment) {
    Umbrella::CoreAccess& core = Core("IncrementAndSetInt");
    int sum = core.GetInt(bucketKey, 0, subKey) + increment;
    core.SetInt(bucketKey, sum, subKey);
    return sum;
}

float Zandrel::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) {
    return Core("GetFloat").GetFloat(bucketKey, defaultValue, subKey);
}

void Zandrel::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    Core("SetFloat").SetFloat(bucketKey, value, subKey);
}

bool Zandrel::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    return Core("GetBool").GetBool(bucketKey, defaultValue, subKey);
}

void Zandrel::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    Core("SetBool").SetBool(bucketKey, value, subKey);
}

int64_t Zandrel::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) {
    return Core("GetLong").GetLong(bucketKey, defaultValue, subKey);
}

void Zandrel::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    Core("SetLong").SetLong(bucketKey, value, subKey);
}

std::string Zandrel::GetString(const std::string& bucketKey, const std::string& defaultValue,
                               const std::string& subKey) {
    return Core("GetString").GetString(bucketKey, defaultValue, subKey);
}

void Zandrel::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    Core("SetString").SetString(bucketKey, value, subKey);
}

void Zandrel::Save() { Core("Save").SaveBucketData(); }

void Zandrel::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    Core("ShowPopUpInfo").ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

bool Zandrel::CheckCanPlay() { return Core("CheckCanPlay").CheckForConnectionToPlay(); }

bool Zandrel::IsInAirplaneMode() { return Core("IsInAirplaneMode").IsAirplaneMode(); }

}  // namespace ZDCore
