#pragma once

#include <string_view>

#include "framework/tessark.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Taviolo {

/// What the app knows of the friendly challenges: those that are no longer valid, the one that has been
/// accepted, and the opponents' squads as they arrive.
class SocialPvpBattleInviteMessageController {
public:
    virtual ~SocialPvpBattleInviteMessageController() = default;

    /// False once the challenge has been withdrawn, declined or has expired.
    virtual bool IsValidChallenge(std::string_view challengeId) const = 0;
    virtual bool IsBattleInviteAccpted(std::string_view challengeId) const = 0;
    /// Takes queued squads off their queue until one of that challenge comes; an empty one when none does.
    virtual DSocialPvpSquadUpdateDynamicMessage GetOpponentsSquad(std::string_view challengeId) = 0;
};

}  // namespace Taviolo
