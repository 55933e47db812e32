#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// The co-op battle invitations from friends that are still open, wherever the player is. Battles and the
/// player's own starts decline them.
class BattleInviteMessageController : public Object {
public:
    /// While on, every invitation that arrives is declined at once; switching it on declines the open ones.
    virtual void EnableAutoDecline(bool enable) = 0;
    /// Declines every open invitation, and calls back when the server has been told of all.
    virtual void DeclineAllInvites(Action finished) = 0;
};

}  // namespace Taviolo
