/*
 * Drives the arena leaderboard popup by asking the services for data and passing the replies to
 * its view. Opening it loads the view and then sends two independent requests, one for the list
 * and one for the payout time. Tab taps come back as dispatched actions and go through the same
 * list request as the opening. The type of the last list that arrived is kept, so the popup can be
 * rebuilt from history on that list.
 */
#include "social/pvp/leaderboard/pvp_leaderboard_popup_controller.h"

#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "net/services/leaderboard_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_view.h"
#include "social/pvp/model/rank_reward_rules.h"

namespace Taviolo {

REGISTER_TYPE(PvpLeaderboardPopupController);

using Serverproto::PlayerLeaderboardType;

void PvpLeaderboardPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // May leave null when the popup is opened without a context of this type; the global list is
    // then requested below.
    _context = Cast<Context>(context);
    const auto loaded = [this, completed](const Ref<PvpLeaderboardPopupView>& view) {
        // Stored before anything else, because GetLeaderboard returns at once while there is no
        // view, and the payout callback uses it unchecked.
        _leaderboardView = view;
        view->Initialize();
        // Hides the countdown until the payout reply sets a time.
        view->SetWeekEndEta(std::nullopt);
        GetLeaderboard(_context ? _context->LeaderboardType
                                : Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_GLOBAL);
        // After the list: a payout time that cannot be had takes no list down with it.
        ShowNextPayout();
        // Reports the popup as ready once both requests are sent, without making it depend on how
        // either one ends.
        completed();
    };
    LoadView<PvpLeaderboardPopupView>({this, loaded});
}

void PvpLeaderboardPopupController::ShowNextPayout() {
    // The arena pays its leagues on its own weeks, not the season pass's: the countdown is the one that its
    // weekly rewards show, and none is shown while that time is not known.
    const auto shown = [this](const Message<Serverproto::PvpRankRewardPreviewResponse>& reply) {
        _leaderboardView->SetWeekEndEta(RankRewardRules::PvpPayoutTime(true, *reply));
    };
    // A failure is only logged: the countdown stays hidden, as Initialize left it.
    const auto failed = [this](int64_t code) {
        LogError("Failed to get the arena's next payout: {0}", code);
    };
    _playerService->PvpRankRewardPreview(NewMessage<Serverproto::PvpRankRewardPreviewRequest>(),
                                         {.success = {this, shown},
                                          .failure = {this, failed},
                                          .silence = {this, &PvpLeaderboardPopupController::IsShutdown}});
}

// Puts the view into its loading state, then asks for the list. The heading changes with the
// request, not with the reply, so it already names the new list while the spinner shows.
void PvpLeaderboardPopupController::GetLeaderboard(PlayerLeaderboardType type) {
    if (!_leaderboardView) {
        return;
    }
    _leaderboardView->ShowSpinner(true);
    _leaderboardView->ShowErrorMessage(false);
    // Blocks the tabs while the request runs, so that a second tap does not start another list on
    // top of this one.
    _leaderboardView->IgnoreTabInput(true);
    _leaderboardView->SetLeaderboardType(type);
    const auto request = NewMessage<Serverproto::PlayerLeaderboardRequest>();
    request->set_type(type);
    const auto shown = [this, type](const Message<Serverproto::PlayerLeaderboardResponse>& reply) {
        ShowLeaderboard(type, reply);
    };
    const auto failed = [this](int64_t) { _leaderboardView->ShowErrorMessage(true); };
    // Kept apart from the two outcomes, so that neither has to remove the spinner or free the tabs
    // itself.
    const auto done = [this] {
        _leaderboardView->ShowSpinner(false);
        _leaderboardView->IgnoreTabInput(false);
    };
    _leaderboardService->Leaderboard(request,
                                     {.success = {this, shown},
                                      .failure = {this, failed},
                                      .done = {this, done},
                                      .silence = {this, &PvpLeaderboardPopupController::IsShutdown}});
}

void PvpLeaderboardPopupController::ShowLeaderboard(
    PlayerLeaderboardType type, const Message<Serverproto::PlayerLeaderboardResponse>& reply) {
    _leaderboardView->ShowPlayers(*reply, _playerDc->Player().Get(), *s_hasAutoScrolledThisSession);
    // Recorded only when a list has arrived: if global was shown and the request for local fails,
    // history still reopens global.
    _lastLeaderboardType = type;
}

void PvpLeaderboardPopupController::TickUpdate() {
    APopupController::TickUpdate();
    // Ticks can come before the view has loaded.
    if (_leaderboardView) {
        _leaderboardView->TickUpdate();
    }
}

Ref<ITransitionContext> PvpLeaderboardPopupController::GetCurrentContext() {
    // Until a first list arrives there is nothing newer than the context the popup was opened
    // with, which may be null.
    if (_lastLeaderboardType != Serverproto::PLAYER_LEADERBOARD_TYPE_INVALID) {
        return New<Context>(_lastLeaderboardType);
    }
    return _context;
}

void PvpLeaderboardPopupController::HandleDispatchAction(DPvpLeaderboardPopupViewAction action) {
    switch (action.ActionType) {
        case DPvpLeaderboardPopupViewAction::Type::GlobalClicked:
            return GetLeaderboard(Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_GLOBAL);
        case DPvpLeaderboardPopupViewAction::Type::LocalClicked:
            return GetLeaderboard(Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_LOCAL);
    }
}

void PvpLeaderboardPopupController::HandleDispatchAction(DPlayerListItemClickedAction action) {
    // The checks run from the outside in, since the item and its data may each be null; a row with
    // an empty id has no profile to open.
    if (action.ActionType != DPlayerListItemClickedAction::Type::Tapped || !action.Item ||
        !action.Item->Data() || action.Item->Data()->Id().empty()) {
        return;
    }
    EnterState<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.Item->Data()->Id()));
}

}  // namespace Taviolo
