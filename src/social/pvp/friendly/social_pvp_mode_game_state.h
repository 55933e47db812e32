#pragma once

#include <string>

#include "social/friends/screen/friend_list_item.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

/// The screen of the friendly challenges, with the day's PvP stars, which leads into the social area's tab
/// of friendly challenges.
class SocialPvpModeGameState : public AGameState {
public:
    /// Also opens the social area on its tab of friendly challenges.
    struct SocialPvpContext : SocialGameState::AContext {
        SocialGameState::Tab SocialTab() const override { return SocialGameState::Tab::SocialPvp; }
    };

    /// The challenge that the friends list had under way when it was left, to withdraw on return.
    struct SocialPvpChallengeContext final : SocialPvpContext {
        SocialPvpChallengeContext(std::string playerId, std::string challengeId, DSocialPvpAction::Type type)
            : PlayerId(std::move(playerId)), ChallengeId(std::move(challengeId)), Type(type) {}

        std::string PlayerId;
        std::string ChallengeId;
        DSocialPvpAction::Type Type;
    };

protected:
    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
