#pragma once

#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonUpsellView;

/// Near a season's end, what the passes that the player lacks would have given so far, with the way to the
/// store's season pass tab. The revenue placements open it; it is never reopened from the history.
class PassportSeasonUpsellController final : public APopupController,
                                             public Handles<DPassportSeasonUpsellViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    bool ShouldBeRestoredFromHistory() const override { return false; }

private:
    void HandleDispatchAction(DPassportSeasonUpsellViewAction action) override;
    void FinishInitialization(PassportSeasonUtility::Season season);

    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Ref<PassportSeasonUpsellView> _upsellView;
};

}  // namespace Taviolo
