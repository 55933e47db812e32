/*
 * Runs the ladder popup: it loads the view, sets the payout countdown, requests the list and hands
 * the reply to the view. Calling GetLeaderboard again repeats the request on the same view. A tap
 * on a row arrives as a dispatched action and opens that player's profile.
 */
#include "social/pvp/leaderboard/koth_leaderboard_controller.h"

#include "framework/time/chronos.h"
#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "net/services/leaderboard_service.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/leaderboard/koth_leaderboard_view.h"

namespace Taviolo {

REGISTER_TYPE(KothLeaderboardController);

void KothLeaderboardController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The callback captures completed by value, as it may run after Initialize has returned. The
    // view is stored before GetLeaderboard, which would otherwise return without sending anything.
    LoadView<KothLeaderboardView>(
        {this, [this, completed](const Ref<KothLeaderboardView>& view) {
             _view = view;
             view->SetPayoutEta(Chronos::FromServerTimestampS(_playerDc->Record().koth_payout_timestamp()));
             GetLeaderboard();
             completed();
         }});
}

void KothLeaderboardController::GetLeaderboard() {
    if (!_view) {
        return;
    }
    // Clears what an earlier attempt left: the spinner comes on and the error gives way to the
    // list. The failure callback brings the error back, and the done callback removes the spinner.
    _view->ShowSpinner(true);
    _view->ShowErrorMessage(false);
    const auto request = NewMessage<Serverproto::PlayerLeaderboardRequest>();
    request->set_type(Serverproto::PLAYER_LEADERBOARD_TYPE_KOTH);
    const auto failed = [this](int64_t) { _view->ShowErrorMessage(true); };
    const auto done = [this] { _view->ShowSpinner(false); };
    _leaderboardService->Leaderboard(request, {.success = {this, &KothLeaderboardController::ShowLeaderboard},
                                               .failure = {this, failed},
                                               .done = {this, done},
                                               .silence = {this, &KothLeaderboardController::IsShutdown}});
}

void KothLeaderboardController::ShowLeaderboard(
    const Message<Serverproto::PlayerLeaderboardResponse>& reply) {
    // The view receives the session flag by reference and sets it after its first scroll to the
    // player, so the flag outlives this controller.
    _view->ShowPlayers(*reply, _playerDc->Player().Get(), *s_hasAutoScrolledThisSession);
}

void KothLeaderboardController::TickUpdate() {
    APopupController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

void KothLeaderboardController::HandleDispatchAction(DPlayerListItemClickedAction action) {
    // Only taps on a row with data and a player id go on, since the profile state is entered by
    // that id.
    if (action.ActionType != DPlayerListItemClickedAction::Type::Tapped || !action.Item ||
        !action.Item->Data() || action.Item->Data()->Id().empty()) {
        return;
    }
    EnterState<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.Item->Data()->Id()));
}

}  // namespace Taviolo
