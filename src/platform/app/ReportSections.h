#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The headless report's extension point: parts of the game add named sections (level, screens,
// sounds, store values) and the runner collects them when it writes the report. A section added
// twice under the same name replaces the first.
class ReportSections {
public:
    using Producer = std::function<nlohmann::ordered_json()>;

    void Add(const std::string& name, Producer producer);
    void Remove(const std::string& name);
    // Every section in the order it was first added.
    nlohmann::ordered_json Collect() const;
    bool Has(const std::string& name) const;

private:
    std::vector<std::pair<std::string, Producer>> m_sections;
};

}  // namespace engine
