#pragma once

#include "framework/popups/popup_controller.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"
#include "social/friends/model/friends_actions.h"

namespace Taviolo {

class ClubWarDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// The club's members who have signed up for the war, the player's own row marked, and during sign-up how
/// many more the club needs. A row opens the member's profile; its gift button leads to the store's friend
/// gift.
class ClubWarMembersPopupController final
    : public APopupController,
      public Handles<DPlayerListItemClickedAction, DPlayerListItemUtilityAction> {
public:
    /// The club whose roster names the members.
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::Club> club) : Club(std::move(club)) {}

        Message<Serverproto::Club> Club;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;
    void HandleDispatchAction(DPlayerListItemUtilityAction action) override;

    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
