/*
 * Loads the lobby's view for one challenge and passes on to it the owner's ticks, pushed statuses
 * and changes of screen order. `_view` is null until the load ends and again after `Shutdown`, and
 * every method that uses it checks for that. The owner initializes first, shows the view through
 * `FinishFeatureInitialization` and shuts down last.
 */
#include "social/pvp/services/social_pvp_lobby_controller.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/views/view_controller.h"
#include "social/pvp/friendly/social_pvp_lobby_view.h"

namespace Taviolo {

class SquadSelectView;

REGISTER_TYPE(SocialPvpLobbyController);

void SocialPvpLobbyController::Initialize(const Ref<SquadSelectGameState::SocialPvpContext>& context,
                                          Action completed) {
    _dispatchSystem->Register(this);
    _viewController->Load<SocialPvpLobbyView>(
        {this,
         [this, context, completed](const Ref<SocialPvpLobbyView>& view) {
             _view = view;
             // The view is stored and initialized before `completed` runs, so an owner that
             // finishes the feature from that callback finds a view to show.
             _view->Initialize(context);
             if (completed) {
                 completed();
             }
         }},
        {this, &SocialPvpLobbyController::IsShutdown}, false);
}

void SocialPvpLobbyController::FinishFeatureInitialization() {
    if (_view) {
        _view->Show(true);
    }
}

void SocialPvpLobbyController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

void SocialPvpLobbyController::Shutdown() {
    // Set before anything is released: the load asks `IsShutdown`, and a view delivered later
    // would otherwise fill `_view` again.
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    if (_view) {
        _viewController->Release(_view);
    }
    _view = nullptr;
}

void SocialPvpLobbyController::HandleDispatchAction(
    DSocialPvpInviteStatusUpdatedDynamicMessageAction action) {
    // The player may hold several challenges at once; only this lobby's own changes it.
    if (!_view || action.ChallengeId != _view->ChallengeId()) {
        return;
    }
    switch (action.Status) {
        case Serverproto::CHALLENGE_ACCEPTED:
            _view->AcceptInvitation(action.BattleStartExpiryUtc);
            break;
        case Serverproto::CHALLENGE_REJECTED:
        case Serverproto::CHALLENGE_CANCELED:
            _view->InvalidateInvitation();
            break;
        default:
            break;
    }
}

void SocialPvpLobbyController::HandleDispatchAction(DViewShownAction action) {
    // The lobby stays directly above the squad screen, whatever opens over either.
    if (!_view || !action.View) {
        return;
    }
    const Type shown = action.View->GetType();
    // Screens derived from the squad view count as well.
    if (!shown.DerivesFrom(TypeOf<SquadSelectView>())) {
        return;
    }
    // With the squad screen at order 12 the lobby takes 13. The sort has to follow, once the new
    // order is set.
    _view->SetSortingOrder(action.View->SortingOrder() + 1);
    _viewController->SortViewDepths();
}

}  // namespace Taviolo
