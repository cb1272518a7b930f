#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Text that the JSON serializer cannot turn into the requested object, or an object it cannot
// write. `Path` names the field ("savedList[3]", "rows[0].name"; empty for the whole text) and
// `Problem` what was expected and found; what() joins both.
class JsonError : public std::runtime_error {
public:
    JsonError(std::string path, std::string problem);

    const std::string& Path() const { return m_path; }
    const std::string& Problem() const { return m_problem; }

    // The same problem seen one level up; `step` is a field name or an index step "[i]".
    JsonError Under(const std::string& step) const;

private:
    std::string m_path;
    std::string m_problem;
};

}  // namespace engine
