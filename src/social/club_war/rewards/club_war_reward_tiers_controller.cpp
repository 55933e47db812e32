/*
 * Fetches the reward tiers and loads their view as two jobs, then decides in Loaded whether there
 * is something to show. RequestTiers leaves its result in _reply or _failure, and Loaded reads
 * both: with tiers it shows and fills the view, without them it alerts the player and closes.
 */
#include "social/club_war/rewards/club_war_reward_tiers_controller.h"

#include "app/kit/resync/refusal_alert.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "net/services/club_service.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/rewards/club_war_reward_tiers_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarRewardTiersController);

void ClubWarRewardTiersController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto jobs = New<AsyncJobExecutor>();
    // The jobs hold the controller weakly, so waiting for them does not keep a closed popup alive.
    jobs->Add({Weak{this}, &ClubWarRewardTiersController::RequestTiers});
    jobs->Add({Weak{this}, [this](Action finished) {
                   // Loaded with false and shown only in Loaded, so that the window does not
                   // appear before its tiers are there.
                   LoadView<ClubWarRewardTiersView>(
                       {this, [finished](const Ref<ClubWarRewardTiersView>&) { finished(); }}, false);
               }});
    jobs->Execute({Weak{this}, [this, completed] { Loaded(completed); }});
}

// The finished callback is passed as done and not called from the success handler, so a failed
// request also lets the jobs go on to Loaded.
void ClubWarRewardTiersController::RequestTiers(Action finished) {
    _clubService->ClubWarTieredRewards(
        NewMessage<Serverproto::ClubWarTierRewardsRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::ClubWarTierRewardsResponse>& response) {
                         _reply = response;
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         LogError("Failed to get club tiered reward previews : {0}", code);
                         _failure = code;
                     }},
         .done = finished,
         .silence = {this, &ClubWarRewardTiersController::IsShutdown}});
}

void ClubWarRewardTiersController::PrepareRewardTierListItem(
    const google::protobuf::RepeatedPtrField<Serverproto::ClubWarTierRewards>& tiers) {
    _rewardTierInfoList = ClubWarRewardTierRules::PrepareRewardTierListItem(tiers);
}

void ClubWarRewardTiersController::Loaded(Action completed) {
    // With no reply the list stays empty and the branch for failure is taken. A reply without
    // tiers ends there too, and as it left no failure code, the general Error code is used.
    if (_reply) {
        PrepareRewardTierListItem(_reply->club_war_rank_rewards());
    }
    const auto view = GetView<ClubWarRewardTiersView>();
    if (view && !_rewardTierInfoList.empty()) {
        view->Show(true);
        view->SetData(_rewardTierInfoList, _clubWarDc->TotalClubPower());
    } else {
        // The popup shuts itself down, and says why, rather than leave the tap on the rewards looking as if
        // it did nothing.
        AlertFailure(*_dispatchSystem, *_lm, _failure.value_or(Serverproto::Error),
                     "CLUB_WAR_REWARD_TIERS_ERROR");
        Close();
    }
    // Reached on both branches, so the transition is completed even when the popup closes itself.
    completed();
}

}  // namespace Taviolo
