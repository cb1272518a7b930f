#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace ZDCore::Utils {

// Base component of the toolkit's behaviours (pop-ups, the UI animator, singletons, audio
// channels). It remembers the remote image requests the component started so that they are
// cancelled when the component goes. Subclasses that handle OnDestroyed call
// BaseBehaviour::OnDestroyed from theirs.
class BaseBehaviour : public engine::Component {
public:
    // Cancels one pending remote image request by key. Set for the current World by the
    // remote-image plug-in when one is present; without it there is nothing to cancel beyond
    // forgetting the keys.
    using ImageRequestCanceller = std::function<void(const std::string& requestKey)>;
    static void SetImageRequestCanceller(ImageRequestCanceller canceller);

    // Records a request this component started (the remote-image plug-in calls it).
    void AddImageRequest(const std::string& requestKey) { m_imageRequests.push_back(requestKey); }
    const std::vector<std::string>& ImageRequests() const { return m_imageRequests; }

    // Cancels every pending image request of this component.
    void OnDestroyed() override;

private:
    std::vector<std::string> m_imageRequests;
};

}  // namespace ZDCore::Utils
