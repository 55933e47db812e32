#pragma once

#include <vector>

#include "framework/popups/popup_controller.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PlayerDomainController;

/// The club mates who stand on one floor of the dungeon. A tapped row opens that player's profile.
class ClubDungeonPlayersPopupController final : public APopupController,
                                                public Handles<DPlayerListItemClickedAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(std::vector<Message<Serverproto::PlayerProfileSimple>> players)
            : Players(std::move(players)) {}

        std::vector<Message<Serverproto::PlayerProfileSimple>> Players;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;

    Inject<PlayerDomainController> _playerDc{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
