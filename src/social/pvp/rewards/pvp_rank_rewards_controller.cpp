/*
 * Opens the popup of arena league payouts from a reply that its opener has already fetched, so the
 * view is the only thing to load. Initialize copies the frequency and reply out of the context,
 * and Show checks the reply, works out the player's league and payout time, and hands them to the
 * view. GetCurrentContext packs the same two values up again.
 */
#include "social/pvp/rewards/pvp_rank_rewards_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/model/rank_reward_rules.h"
#include "social/pvp/rewards/pvp_rank_rewards_view.h"

namespace Taviolo {

REGISTER_TYPE(PvpRankRewardsController);

void PvpRankRewardsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // With a context of another type the defaults stay: season rewards and a null reply, which
    // makes Show close the popup with an alert.
    if (const auto given = Cast<Context>(context)) {
        _rewardFrequency = given->Frequency;
        _rankRewardPreviewResponse = given->RankRewardPreviewResponse;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadView<PvpRankRewardsView>({this,
                                                 [this, loaded](const Ref<PvpRankRewardsView>& view) {
                                                     _rewardsView = view;
                                                     loaded();
                                                 }},
                                                false);
               }});
    // The view is read from the member inside the callback, because it is still null when the job
    // is queued.
    jobs->Execute({this, [this, completed] {
                       Show(_rewardsView);
                       completed();
                   }});
}

void PvpRankRewardsController::Show(const Ref<PvpRankRewardsView>& view) {
    // This check comes first because the code below dereferences the reply, and so does the view's
    // SetData.
    if (!_rankRewardPreviewResponse || _rankRewardPreviewResponse->rank_reward_previews().empty()) {
        // A season whose ranks are not set yet closes the popup, and says so, rather than leave the tap on
        // the rewards looking as if it did nothing.
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize("PVP_RANK_REWARDS_EMPTY"), DAlertTextViewConfig::Negative});
        Close();
        return;
    }
    view->Show(true);
    const auto& player = _playerDc->Player();
    // Without a player record the score counts as 0, so the league marked is whichever one the
    // game data gives for that score.
    const uint64_t score = player ? player->pvp_score().current_season_score() : 0;
    const Gamedata::PvpRank* rank = _gamedataDc->GetPvpRankFromScore(score);
    // Id 0 stands for no league and keeps the list from scrolling.
    view->SetData(_rewardFrequency, _rankRewardPreviewResponse, rank ? rank->Id() : 0);
    view->SetPayoutTimer(RankRewardRules::PvpPayoutTime(_rewardFrequency == RewardFrequency::Weekly,
                                                        *_rankRewardPreviewResponse));
}

void PvpRankRewardsController::TickUpdate() {
    APopupController::TickUpdate();
    // Ticks that come before the view is loaded have nothing to update.
    if (_rewardsView) {
        _rewardsView->TickUpdate();
    }
}

Ref<ITransitionContext> PvpRankRewardsController::GetCurrentContext() {
    // Initialize can take this context back and show the same rewards without a new request, as
    // the reply travels with it.
    return New<Context>(_rewardFrequency, _rankRewardPreviewResponse);
}

void PvpRankRewardsController::HandleDispatchAction(DInventoryItemListItemAction action) {
    // A tapped reward asks for the item's details popup; nothing here closes this one.
    auto request = InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive);
    _dispatchSystem->Dispatch(request);
}

}  // namespace Taviolo
