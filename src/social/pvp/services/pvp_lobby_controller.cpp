/*
 * Runs the arena lobby from loading to leaving. `Initialize` prepares the dialogs and reads the
 * season's reward preview, then loads the view, and `ViewLoaded` fills it from that preview and
 * the player's score. The kept preview is shared: it sets the season times, is replaced when the
 * season runs out during `TickUpdate`, and is handed to the rewards popup. Button actions from the
 * view become state changes or popup requests. `Shutdown` raises a flag that the pending callbacks
 * consult, since replies and loads can outlast the lobby.
 */
#include "social/pvp/services/pvp_lobby_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/chat/services/chat_preview_controller.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_controller.h"
#include "social/pvp/lobby/pvp_lobby_view.h"
#include "social/pvp/rewards/pvp_rank_rewards_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

class HomeGameState;

REGISTER_TYPE(PvpLobbyController);

void PvpLobbyController::Initialize(Action completed) {
    // Paired with the `Unregister` in `Shutdown`; between the two, the lobby receives the view's
    // and the daily reward's actions.
    _dispatch->Register(this);
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();
    const auto jobs = New<AsyncJobExecutor>();
    // The dialogs load first, so that the season's alert can show.
    jobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    // The job ends through the request's `done` callback, so a failed read still lets the view
    // load; `ViewLoaded` then finds no preview and raises the alert.
    jobs->Add({Weak{this}, [this](Action finished) { GetPvpRankRewardPreview(finished); }});
    jobs->Execute(
        {this, [this, completed] {
             // The lobby may have been shut down while the jobs ran. Loading now would start a
             // view for a lobby that has already released its own.
             if (_isShutdown) {
                 return;
             }
             _viewController->Load<PvpLobbyView>(
                 {this, [this, completed](const Ref<PvpLobbyView>& view) { ViewLoaded(view, completed); }},
                 {this, &PvpLobbyController::IsShutdown}, false, &Scope());
         }});
}

void PvpLobbyController::GetPvpRankRewardPreview(Action finished) {
    // Only a successful reply replaces the preview. After a failure the member stays as it was:
    // null on the first read, the earlier reply on a later one.
    const auto keep = [this](const Message<Serverproto::PvpRankRewardPreviewResponse>& reply) {
        _rankRewardPreview = reply;
    };
    const auto failed = [](int64_t) {
        Log::Error(LogCategory::Service, "Failed to get pvp rank reward previews");
    };
    _playerService->PvpRankRewardPreview(NewMessage<Serverproto::PvpRankRewardPreviewRequest>(),
                                         {.success = {this, keep},
                                          .failure = {this, failed},
                                          .done = finished,
                                          .silence = {this, &PvpLobbyController::IsShutdown}});
}

void PvpLobbyController::ViewLoaded(const Ref<PvpLobbyView>& view, const Action& completed) {
    _view = view;
    if (_rankRewardPreview) {
        view->SetPvpSeason(_rankRewardPreview->season_end_time(),
                           _rankRewardPreview->next_season_start_time());
    } else {
        // The alert does not cut the setup short: rank, daily reward and chat are still set up
        // below and `completed` is still passed on. The player goes home only on answering it.
        _dialogManager->Alert(_lm->Localize("PVP_LOBBY_SEASON_ERROR"),
                              {this, [this] { EnterState<HomeGameState>(); }});
    }
    const auto& player = _playerDc->Player();
    // Without a player the score counts as 0, and the rank is looked up for that score, so the
    // view still gets a rank and a score.
    const uint64_t score = player ? player->pvp_score().current_season_score() : 0;
    view->SetPvpRank(_gamedataDc->GetPvpRankFromScore(score), score);
    _dailyPvpRewardHelper->Initialize(view->DailyPvpRewardWidget());
    // `completed` is handed on to the chat preview instead of being called here, so the lobby's
    // initialization is finished from there, after the view has been filled.
    _chatPreviewController->Initialize(completed, true, Serverproto::InvalidChannel);
}

void PvpLobbyController::FinishFeatureInitialization(const Message<Serverproto::PvpLobbyResponse>& lobby) {
    // The view is null before its load has finished and after `Shutdown`. The SDK action below is
    // sent in either case.
    if (_view) {
        _view->SetPvpEvent(lobby);
        _view->Show(true);
    }
    _dispatch->Dispatch(DKelvoSdkShowVgp{"pvp_lobby", true});
}

void PvpLobbyController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
        // The flag allows one read at a time. If the time runs out on one tick and the reply takes
        // 30 more, those 30 ticks send no further request.
        if (_view->HasSeasonTimeRunOut() && !_isReadingTheSeason) {
            ReadTheSeasonAgain();
        }
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
    _chatPreviewController->TickUpdate();
}

void PvpLobbyController::ReadTheSeasonAgain() {
    // Set before the request goes out, so that the callback's reset comes last even if it were to
    // run within the call.
    _isReadingTheSeason = true;
    GetPvpRankRewardPreview({this, [this] {
                                 // Reset whether the read succeeded or failed; left set, it would
                                 // block every later read of the season.
                                 _isReadingTheSeason = false;
                                 // A failed read keeps the reply before: its times show the break that
                                 // follows, or nothing.
                                 if (_view && _rankRewardPreview) {
                                     _view->SetPvpSeason(_rankRewardPreview->season_end_time(),
                                                         _rankRewardPreview->next_season_start_time());
                                 }
                             }});
}

void PvpLobbyController::Shutdown() {
    // Comes first, because the view load and the preview request both ask `IsShutdown`, and the
    // jobs' end checks this flag before loading the view.
    _isShutdown = true;
    _dispatch->Unregister(this);
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
    _chatPreviewController->Shutdown();
    // The season's alert keeps this lobby for its acknowledgement; its dialogs go with the lobby.
    _dialogManager->Shutdown();
    if (_view) {
        _viewController->Release(_view);
        // Cleared once released, so that a late season reply, a tick or a daily reward action
        // finds no view and leaves it alone.
        _view = nullptr;
    }
}

void PvpLobbyController::EnterState(Type state, const Ref<GameStateTransitionContext>& context) {
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
}

void PvpLobbyController::OpenRankRewards(bool season) {
    // The season id becomes the event's name: id 12 gives "12", and no active season gives an
    // empty name.
    const std::optional<uint64_t> passport = _passportSeasonUtility->GetCurrentActivePassportSeasonId();
    _dispatch->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
        .Name = passport ? std::to_string(*passport) : std::string{},
        .St1 = "PROG",
        .St2 = "BTN_ARENA_REWARDS",
        .St3 = "UI",
    });
    using Frequency = PvpRankRewardsController::RewardFrequency;
    // Passes on the preview the lobby already holds, which is null if no read has succeeded yet.
    _dispatch->Dispatch(
        DPopupRequestAction{TypeOf<PvpRankRewardsController>(),
                            New<PvpRankRewardsController::Context>(
                                season ? Frequency::Season : Frequency::Weekly, _rankRewardPreview)});
}

void PvpLobbyController::HandleDispatchAction(DPvpLobbyViewAction action) {
    switch (action.ActionType) {
        using enum DPvpLobbyViewAction::Type;
        case WeeklyRewards:
            return OpenRankRewards(false);
        case SeasonRewards:
            return OpenRankRewards(true);
        case Inventory:
            return EnterState<InventoryGameState>();
        case Shipments: {
            const uint64_t shipment = OrEmpty(_gamedataDc->Constants().ShipmentIds()).Pvp();
            return EnterState<StoreGameState>(
                New<StoreGameState::ShipmentContext>(shipment, 0, std::string{}));
        }
        case Passport:
            return EnterState<PassportSeasonGameState>(New<PassportSeasonGameState::LevelsContext>());
        case Leaderboard:
            _dispatch->Dispatch(DPopupRequestAction{TypeOf<PvpLeaderboardPopupController>()});
            return;
    }
}

/// The day has ended under the lobby: its stars are no longer the player's to collect. The squad screen tells
/// the player and sends them home.
void PvpLobbyController::HandleDispatchAction(DDailyPvpRewardAction action) {
    // Action types other than `Refresh` change nothing here, and before the view is loaded there
    // is no widget to hide.
    if (action.ActionType != DDailyPvpRewardAction::Type::Refresh || !_view) {
        return;
    }
    _view->ShowDailyPvpReward(false);
}

}  // namespace Taviolo
