/*
 * Keeps one cancel callback per World as a service and, when a component is destroyed, calls it
 * with each request key that component recorded.
 */
#include "core/Utils/BaseBehaviour.h"

#include <utility>

#include "platform/scene/World.h"

namespace ZDCore::Utils {

namespace {
struct Canceller {
    BaseBehaviour::ImageRequestCanceller cancel;
};
}  // namespace

void BaseBehaviour::SetImageRequestCanceller(ImageRequestCanceller canceller) {
    engine::World::Current().Services().Get<Canceller>().cancel = std::move(canceller);
}

void BaseBehaviour::OnDestroyed() {
    std::vector<std::string> requests;
    // The member list is emptied first, so a repeated call finds nothing to cancel.
    requests.swap(m_imageRequests);
    const Canceller* canceller = GetWorld().Services().Find<Canceller>();
    if (canceller && canceller->cancel)
        for (const std::string& key : requests) canceller->cancel(key);
}

}  // namespace ZDCore::Utils
