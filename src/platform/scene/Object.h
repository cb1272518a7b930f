#pragma once

#include <memory>

namespace engine {

// Shared liveness flag of one engine object. References hold it, so it outlives the object and
// tells them when the object is gone.
struct Lifeline {
    bool alive = true;
};

// Base of scene objects and components: identity and liveness. Not copyable; the World owns
// every object and frees it at a safe point (see World.h).
class Object {
public:
    Object() : m_lifeline(std::make_shared<Lifeline>()) {}
    virtual ~Object() { m_lifeline->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifeline>& GetLifeline() const { return m_lifeline; }
    // True once destruction has been requested; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

protected:
    friend class World;
    bool m_destroyRequested = false;

private:
    std::shared_ptr<Lifeline> m_lifeline;
};

}  // namespace engine
