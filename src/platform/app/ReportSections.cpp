/*
 * Keeps named producers in a list and runs them only when Collect builds the JSON object, so the
 * report shows values as they are at that moment.
 */
#include "platform/app/ReportSections.h"

#include <algorithm>

namespace engine {

void ReportSections::Add(const std::string& name, Producer producer) {
    for (auto& [n, p] : m_sections)
        if (n == name) {
            // Assigning in place keeps the section's position; a name added again after Remove
            // goes to the end.
            p = std::move(producer);
            return;
        }
    m_sections.emplace_back(name, std::move(producer));
}

void ReportSections::Remove(const std::string& name) {
    std::erase_if(m_sections, [&](const auto& s) { return s.first == name; });
}

bool ReportSections::Has(const std::string& name) const {
    return std::any_of(m_sections.begin(), m_sections.end(), [&](const auto& s) { return s.first == name; });
}

nlohmann::ordered_json ReportSections::Collect() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, producer] : m_sections) out[name] = producer();
    return out;
}

}  // namespace engine
