/*
 * Opens the popup of daily hill payouts by running two jobs, one asking the server for the reward
 * previews and one loading the view, and filling the view once the executor reports back. The jobs
 * share their results through _previews and _rewardsView, and either may still be null when Show
 * runs, so Show decides between filling the view and closing the popup. Afterwards ticks are
 * passed on to the view, and taps on rows or items become popup requests.
 */
#include "social/pvp/rewards/koth_rank_rewards_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/rewards/koth_rank_rewards_view.h"

namespace Taviolo {

REGISTER_TYPE(KothRankRewardsController);

void KothRankRewardsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto given = Cast<Context>(context);
    // A context of another type, or none, counts as rank 0, which the context defines as no place
    // on the leaderboard.
    const uint64_t playerRank = given ? given->PlayerRank : 0;
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) {
                   const auto keep =
                       [this](const Message<Serverproto::KothRankRewardPreviewResponse>& reply) {
                           _previews = reply;
                       };
                   // A failure is only logged here. _previews stays null, and Show reads that as
                   // the sign to tell the player and close.
                   const auto failed = [](int64_t) {
                       Log::Error(LogCategory::Service, "Failed to get koth rank reward previews");
                   };
                   _playerService->KothRankRewardPreview(
                       NewMessage<Serverproto::KothRankRewardPreviewRequest>(),
                       {.success = {this, keep},
                        .failure = {this, failed},
                        .done = done,
                        .silence = {this, &KothRankRewardsController::IsShutdown}});
               }});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadView<KothRankRewardsView>({this,
                                                  [this, loaded](const Ref<KothRankRewardsView>& view) {
                                                      _rewardsView = view;
                                                      loaded();
                                                  }},
                                                 false);
               }});
    // Show has to wait for this callback because it needs the results of both jobs. The rank is
    // captured by value, so it doesn't depend on the context living on, and completed is called
    // even when Show has closed the popup.
    jobs->Execute({this, [this, playerRank, completed] {
                       Show(playerRank);
                       completed();
                   }});
}

void KothRankRewardsController::Show(uint64_t playerRank) {
    if (!_previews || !_rewardsView) {
        // Rewards that could not be had are told, rather than a tap that did nothing.
        if (!_previews) {
            _dispatchSystem->Dispatch(
                DAlertTextAction{_lm->Localize("KOTH_RANK_REWARDS_ERROR"), DAlertTextViewConfig::Negative});
        }
        // A missing view with previews at hand closes without an alert, as the message is about
        // the rewards only.
        Close();
        return;
    }
    _rewardsView->Show(true);
    const Gamedata::KothRank* playerBand = _gamedataDc->GetKothReward(playerRank);
    std::vector<const Gamedata::KothRank*> bands;
    for (const Gamedata::KothRank* band : _gamedataDc->GetSortedKothRanks(true)) {
        bands.push_back(band);
    }
    // The view gets pointers to the game data's bands, not copies. Id 0 stands for a player
    // without a band and keeps the list from scrolling.
    _rewardsView->SetData(std::move(bands), _previews, playerBand ? playerBand->Id() : 0);
    const auto& player = _playerDc->Player();
    // Without a player record there is no payout time, which hides the countdown instead of
    // showing a made-up one.
    _rewardsView->SetPayoutEta(
        player ? std::optional(Chronos::FromServerTimestampS(player->koth_payout_timestamp()))
               : std::nullopt);
}

void KothRankRewardsController::TickUpdate() {
    APopupController::TickUpdate();
    // Until the load job has stored the view there is nothing to tick.
    if (_rewardsView) {
        _rewardsView->TickUpdate();
    }
}

void KothRankRewardsController::HandleDispatchAction(DKothRankRewardSelectedAction action) {
    // The request is optional: when the selected row yields none, the tap opens nothing.
    if (std::optional<DPopupRequestAction> request = RewardInfoPopupRequest(action)) {
        _dispatchSystem->Dispatch(*request);
    }
}

void KothRankRewardsController::HandleDispatchAction(DInventoryItemListItemAction action) {
    _dispatchSystem->Dispatch(
        InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive));
}

}  // namespace Taviolo
