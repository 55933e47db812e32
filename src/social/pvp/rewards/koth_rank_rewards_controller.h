#pragma once

#include "framework/popups/popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class KothRankRewardsView;
class PassportSeasonUtility;
class PlayerDomainController;

/// The popup of what each band of the hill's leaderboard is paid each day, with the player's band marked
/// and the countdown to the payout.
class KothRankRewardsController final
    : public APopupController,
      public Handles<DInventoryItemListItemAction, DKothRankRewardSelectedAction> {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(uint64_t playerRank) : PlayerRank(playerRank) {}

        /// The player's place on the hill's leaderboard; 0 for none.
        uint64_t PlayerRank;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    /// A band's row shows its rewards in full, as the other screens of band rows do.
    void HandleDispatchAction(DKothRankRewardSelectedAction action) override;
    void Show(uint64_t playerRank);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Ref<KothRankRewardsView> _rewardsView;
    Message<Serverproto::KothRankRewardPreviewResponse> _previews;
};

}  // namespace Taviolo
