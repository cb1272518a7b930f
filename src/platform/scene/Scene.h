#pragma once

#include <string>
#include <vector>

#include "platform/scene/SlotList.h"

namespace engine {

class SceneObject;

// A loaded scene: the root objects that came from its file or were created while it was the
// active scene. The persistent scene holds objects kept across scene loads.
class Scene {
public:
    Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

    const std::string& Name() const { return m_name; }
    int Handle() const { return m_handle; }
    bool IsLoaded() const { return m_loaded; }
    const std::vector<SceneObject*>& RootObjects() const { return m_roots.Items(); }

private:
    friend class World;
    friend class SceneManager;
    friend class SceneObject;
    std::string m_name;
    int m_handle;
    bool m_loaded = false;
    bool m_unloading = false;
    SlotList<SceneObject> m_roots;
};

}  // namespace engine
