#include "core/Utils/BaseBehaviour.h"

#include <utility>

namespace ZDCore::Utils {

namespace {
BaseBehaviour::ImageRequestCanceller& Canceller() {
    static BaseBehaviour::ImageRequestCanceller s_canceller;
    return s_canceller;
}
}  // namespace

void BaseBehaviour::SetImageRequestCanceller(ImageRequestCanceller canceller) { Canceller() = std::move(canceller); }

void BaseBehaviour::OnDestroyed() {
    std::vector<std::string> requests;
    requests.swap(m_imageRequests);
    if (const auto& cancel = Canceller())
        for (const std::string& key : requests) cancel(key);
}

}  // namespace ZDCore::Utils
