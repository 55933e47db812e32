#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Follows the external link or the push message that brought the app up, once a screen can be left for
/// it. No link is stored while links are not routed, so there is nothing to follow.
class DeepLinkHandler final : public Object {
public:
    /// True when a stored external link was consumed and followed.
    bool ProcessDeepLinkUri() { return false; }
    /// True when a stored push-message location was consumed and followed.
    bool ProcessPushNotifDeepLink() { return false; }
};

}  // namespace Taviolo
