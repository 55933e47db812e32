#pragma once

#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// The rewards of one pass at one level, when there are several: each item's details, and the purchase of
/// that level when it is the next one.
class PassportSeasonLevelMultiRewardController final
    : public APopupController,
      public Handles<DPassportSeasonLevelMultiRewardViewAction> {
public:
    struct Context final : ITransitionContext {
        Context(int rewardLevelDataIndex, PassportSeasonOwnershipLevel typeOfRewards)
            : RewardLevelDataIndex(rewardLevelDataIndex), TypeOfRewards(typeOfRewards) {}

        /// The level, as an index into the season's level rewards.
        int RewardLevelDataIndex;
        PassportSeasonOwnershipLevel TypeOfRewards;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DPassportSeasonLevelMultiRewardViewAction action) override;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
