/*
 * Reads the war's chests from the server, shows them, and opens one for the player on a tap. The
 * read, the view and the dialog manager are started together, and the popup appears only once both
 * the view and the rewards are there. Every read goes through RequestRewards, which replaces the
 * chests, the place and the eligibility as one; PopulateRewards then draws them. Opening a chest
 * holds the scrim until the answer, patches the one chest that changed and enters the reveal
 * screen.
 */
#include "social/club_war/rewards/club_war_rewards_popup_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "engine/core/saturating.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/rewards/club_war_reward_chest_popup_controller.h"
#include "social/club_war/rewards/club_war_rewards_popup_view.h"
#include "store/pack_opening/pack_opening_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarRewardsPopupController);

namespace {

constexpr const char* TELEMETRY_PROGRESS = "PROG";
constexpr const char* TELEMETRY_CLUB_WARS = "CLUB_WARS";
constexpr const char* ALREADY_CLAIMED_KEY = "RPC_ERROR_CLUB_WAR_REWARD_ALREADY_CLAIMED";

}  // namespace

// --- Opening

void ClubWarRewardsPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // A chest opened whose answer never came shows as the server has it once the record and the chests are
    // read again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard learns from _areRewardsRead whether the read worked. The redraw happens either way
    // and after a failed read shows the chests already held.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         RequestRewards({this, [this, finished] {
                                             PopulateRewards();
                                             finished(_areRewardsRead);
                                         }});
                     }});
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &ClubWarRewardsPopupController::RequestRewards});
    jobs->Add({Weak{this}, &ClubWarRewardsPopupController::LoadView});
    jobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    // Loaded makes the view visible, since LoadView only prepares it.
    jobs->Execute({Weak{this}, [this, completed] { Loaded(completed); }});
}

void ClubWarRewardsPopupController::LoadView(Action finished) {
    APopupController::LoadView<ClubWarRewardsPopupView>(
        {this, [finished](const Ref<ClubWarRewardsPopupView>&) { finished(); }}, false);
}

void ClubWarRewardsPopupController::RequestRewards(Action finished) {
    // Cleared before the call and set again only on success, so after a refused read it is false
    // even when older rewards are still held in _hasRewards.
    _areRewardsRead = false;
    _clubService->ClubWarRewards(
        NewMessage<Serverproto::ClubWarRewardsRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::ClubWarRewardsResponse>& response) {
                         // Saturates instead of wrapping: plain narrowing would turn 4294967297
                         // into 1 and show the first place's decoration, while the clamped value
                         // is reported by the view as unknown.
                         _clubPlace = Saturating::Cast<int>(response->place());
                         _warTelemetryId = response->war_telemetry_id();
                         // The old chests go only once new ones have arrived, which is why a
                         // refused read leaves the list intact.
                         _rewards.clear();
                         for (const Serverproto::ClubWarReward& reward : response->club_war_rewards()) {
                             _rewards.push_back(Share(reward));
                         }
                         _hasRewards = true;
                         _areRewardsRead = true;
                         // The server's flag is only the starting point. If any chest carries this
                         // player's id as its opener, the loop below overrides it: a player
                         // flagged eligible who opened the second of four chests ends as
                         // AlreadyOpened.
                         _rewardEligibility = response->is_player_eligible()
                                                  ? PlayerRewardEligibility::Eligible
                                                  : PlayerRewardEligibility::Ineligible;
                         const std::string& playerId = _playerDc->Record().id();
                         for (const auto& reward : _rewards) {
                             if (reward->has_profile() && reward->profile().id() == playerId) {
                                 _rewardEligibility = PlayerRewardEligibility::AlreadyOpened;
                                 break;
                             }
                         }
                     }},
         // The popup that cannot read its chests closes, and a read again keeps what it showed: either way
         // the player is told, rather than see the popup go or stand unchanged without a word.
         .failure = {this,
                     [this](int64_t code) {
                         LogError("Failed to get rewards data, error code: {0}", code);
                         AlertFailure(*_dispatchSystem, *_locManager, code, "CLUB_WAR_REWARD_TIERS_ERROR");
                     }},
         .done = finished,
         .silence = {this, &ClubWarRewardsPopupController::IsShutdown}});
}

void ClubWarRewardsPopupController::Loaded(Action completed) {
    const auto view = GetView<ClubWarRewardsPopupView>();
    // Either half can be missing: no view, or a first read that failed. completed still runs after
    // Close, so whoever waits for the transition is not left hanging.
    if (!view || !_hasRewards) {
        LogError("Failed to initialize");
        Close();
        completed();
        return;
    }
    PopulateRewards();
    view->Show(true);
    completed();
}

void ClubWarRewardsPopupController::PopulateRewards() {
    // Without the _hasRewards test, the default place of 0 would make the view say that no war has
    // ended yet, though nothing had been read.
    if (const auto view = GetView<ClubWarRewardsPopupView>(); view && _hasRewards) {
        view->SetRewards(_rewards);
        view->SetPlace(_clubPlace);
    }
}

void ClubWarRewardsPopupController::Shutdown() {
    _guard->Shutdown();
    _dialogManager->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    APopupController::Shutdown();
}

void ClubWarRewardsPopupController::TickUpdate() {
    _dialogManager->TickUpdate();
}

// --- Chests

void ClubWarRewardsPopupController::HandleDispatchAction(DClubWarRewardsChestListItemAction action) {
    // An action without a chest has neither an id to open nor contents to show.
    if (!action.Chest) {
        return;
    }
    // Inspecting comes before the eligibility check, so a player who may not open a chest can
    // still look into opened ones.
    if (action.Type == DClubWarRewardsChestListItemAction::ActionType::Inspect) {
        ShowChestDetails(action.Chest);
        return;
    }
    // Only an eligible player causes a request; the other two states are answered here with a text
    // and no call to the server.
    switch (_rewardEligibility) {
        case PlayerRewardEligibility::Eligible:
            OpenReward(action.Chest->id());
            break;
        case PlayerRewardEligibility::Ineligible:
            _dispatchSystem->Dispatch(
                DAlertTextAction{.Text = _locManager->Localize("CLUB_WAR_REWARDS_PLAYER_INELIGIBLE")});
            break;
        case PlayerRewardEligibility::AlreadyOpened:
            _dispatchSystem->Dispatch(
                DAlertTextAction{.Text = _locManager->Localize("CLUB_WAR_REWARDS_PLAYER_ALREADY_OPENED")});
            break;
    }
}

void ClubWarRewardsPopupController::ShowChestDetails(const Message<Serverproto::ClubWarReward>& chest) {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ClubWarRewardChestPopupController>(),
                                                  New<ClubWarRewardChestPopupController::Context>(chest)});
}

void ClubWarRewardsPopupController::OpenReward(const std::string& rewardId) {
    // While the outcome of an earlier call is in doubt the tap is dropped, so that a second chest
    // is not requested before the first is settled.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken before the call, so that even an answer that comes at once finds the scrim held and
    // releases it.
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::ClubWarOpenRewardRequest>();
    request->set_id(rewardId);
    _clubService->ClubWarOpenReward(
        request,
        {.success = {this,
                     [this, rewardId](const Message<Serverproto::ClubWarOpenRewardResponse>& response) {
                         RewardOpened(rewardId, response);
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         // The alert carries RefreshFromServer as its callback, so a refusal such
                         // as an already claimed reward leads to a fresh read in place of a stale
                         // list.
                         _dialogManager->Alert(
                             LocalizationExtensions::LocalizeError(*_locManager, code, ALREADY_CLAIMED_KEY),
                             {this, &ClubWarRewardsPopupController::RefreshFromServer});
                         // The guard gets the code too, as it decides whether the next IsSure
                         // allows another opening.
                         _guard->Failed(code);
                     }},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &ClubWarRewardsPopupController::IsShutdown}});
}

void ClubWarRewardsPopupController::RewardOpened(
    const std::string& rewardId, const Message<Serverproto::ClubWarOpenRewardResponse>& response) {
    // One id is shared by the two events and the inventory delta, which ties them together as
    // parts of the same claim.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = _warTelemetryId,
                                                      .St1 = TELEMETRY_PROGRESS,
                                                      .St2 = "CLUB_WARS_RESULT",
                                                      .St3 = TELEMETRY_CLUB_WARS,
                                                      .Val = _clubPlace});
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                .Name = _warTelemetryId,
                                .St1 = TELEMETRY_PROGRESS,
                                .St2 = "REWARD_CLAIMED",
                                .St3 = TELEMETRY_CLUB_WARS,
                                .Data = {{"ITEM", response->reward().chest_def_id()},
                                         {"ITEM_CATEGORY", std::string("ClubWarsReward")}}});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = _warTelemetryId,
                                                               .St3 = TELEMETRY_CLUB_WARS,
                                                               .Delta = Share(response->inventory_delta())});
    // Set locally, without waiting for another read, so the next tap on a closed chest gets the
    // already-opened text.
    _rewardEligibility = PlayerRewardEligibility::AlreadyOpened;
    // Only the chest with the requested id is replaced, by the server's version that names its
    // opener. Should no id match, the list stays the same but the player still counts as having
    // opened one.
    for (auto& reward : _rewards) {
        if (reward->id() == rewardId) {
            reward = Share(response->reward());
            break;
        }
    }
    PopulateRewards();
    // Sent after the list is updated, so listeners find this popup already showing the opened
    // chest.
    _dispatchSystem->Dispatch(DClubRewardOpenedAction{});
    const auto reveal =
        New<PackOpeningGameState::Context>(Share(response->inventory_delta()), TELEMETRY_CLUB_WARS);
    // Comes last, so the popup beneath the reveal is already up to date.
    EnterState<PackOpeningGameState>(reveal);
}

void ClubWarRewardsPopupController::RefreshFromServer() {
    // Blocks taps during the read, as the chests and the eligibility may both change with the
    // answer. The redraw comes before the release, so no tap lands on the old rows.
    _requestScrim.Take(_dispatchSystem.Get());
    RequestRewards({this, [this] {
                        PopulateRewards();
                        _requestScrim.Release();
                    }});
}

}  // namespace Taviolo
