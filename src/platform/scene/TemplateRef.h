#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// A template addressed by resource path ("Prefabs/Screens/GameScreen" for
// assets/Prefabs/Screens/GameScreen.json). Compiled on first use and shared afterwards.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    bool Empty() const { return m_path.empty(); }
    explicit operator bool() const { return !m_path.empty(); }
    bool operator==(const TemplateRef& o) const { return m_path == o.m_path; }

private:
    std::string m_path;
};

}  // namespace engine
