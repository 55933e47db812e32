#pragma once

#include "events/season_pass/model/passport_season_actions.h"
#include "framework/features/feature_controller.h"

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonPreviewView;
class PassportSeasonUtility;

/// Where the season pass would be when no season runs: the running season's offer, or the next season's
/// countdown.
class PassportSeasonPreviewController final : public AFeatureController,
                                              public Handles<DPassportSeasonPreviewViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;

protected:
    /// The history leads back to the season pass tab of the activities screen.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPassportSeasonPreviewViewAction action) override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Ref<PassportSeasonPreviewView> _view;
    /// The tab has asked to be entered again for the season that began.
    bool _seasonBegan = false;
};

}  // namespace Taviolo
