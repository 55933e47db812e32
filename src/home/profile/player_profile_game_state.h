#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

class PlayerDomainController;
struct DPlayerListItemClickedAction;

/// The player's profile, or another player's: the local player's own profile can be edited, another's
/// befriended, invited to the club or challenged on the hill.
class PlayerProfileGameState final : public AGameState {
public:
    struct RemotePlayerTransitionContext : GameStateTransitionContext {
        explicit RemotePlayerTransitionContext(std::string playerId, bool isClubMate = false)
            : PlayerId(std::move(playerId)), IsClubMate(isClubMate) {}
        /// The tapped row's player.
        explicit RemotePlayerTransitionContext(const DPlayerListItemClickedAction& clicked);

        std::string PlayerId;
        /// The opener knows the player to be in the local player's club.
        bool IsClubMate;
    };

    /// The remote profile for another player's id; the local one for the player's own id or no context.
    void Entering(const Ref<ITransitionContext>& context) override;

private:
    Inject<PlayerDomainController> _playerDc{this};
};

}  // namespace Taviolo
