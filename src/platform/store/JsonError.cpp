/*
 * Joins a field path and a problem into one message, and lengthens the path as the error passes
 * outward through nested values.
 */
#include "platform/store/JsonError.h"

namespace engine {

namespace {

std::string Describe(const std::string& path, const std::string& problem) {
    return path.empty() ? "JSON text: " + problem : "JSON field \"" + path + "\": " + problem;
}

}  // namespace

JsonError::JsonError(std::string path, std::string problem)
    : std::runtime_error(Describe(path, problem)), m_path(std::move(path)), m_problem(std::move(problem)) {}

// "name" under "[0]" gives "[0].name"; that under "rows" gives "rows[0].name", with no dot before
// a bracket.
JsonError JsonError::Under(const std::string& step) const {
    if (m_path.empty()) return JsonError(step, m_problem);
    return JsonError(step + (m_path.front() == '[' ? "" : ".") + m_path, m_problem);
}

}  // namespace engine
