#pragma once

#include "framework/popups/popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonUtility;
class PlayerDomainController;
class PvpRankRewardsView;

/// The popup of what each arena league pays out, weekly or at the season's end, with the player's own
/// league marked and the countdown to the payout.
class PvpRankRewardsController final : public APopupController, public Handles<DInventoryItemListItemAction> {
public:
    enum class RewardFrequency : int { Weekly = 0, Season = 1 };

    struct Context : GameStateTransitionContext {
        Context(RewardFrequency rewardFrequency,
                Message<Serverproto::PvpRankRewardPreviewResponse> rankRewardPreviewResponse)
            : Frequency(rewardFrequency), RankRewardPreviewResponse(std::move(rankRewardPreviewResponse)) {}

        RewardFrequency Frequency;
        /// The lobby's reply of "pvp_rank_reward_preview"; may be null.
        Message<Serverproto::PvpRankRewardPreviewResponse> RankRewardPreviewResponse;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void Show(const Ref<PvpRankRewardsView>& view);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<LocalizationManager> _lm{this};
    Ref<PvpRankRewardsView> _rewardsView;
    RewardFrequency _rewardFrequency = RewardFrequency::Season;
    Message<Serverproto::PvpRankRewardPreviewResponse> _rankRewardPreviewResponse;
};

}  // namespace Taviolo
