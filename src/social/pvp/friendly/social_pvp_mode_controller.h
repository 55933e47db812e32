#pragma once

#include "framework/features/feature_controller.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class DailyPvpRewardHelper;
class FeatureLockController;
class SocialPvpModeView;

/// The friendly mode screen: the day's PvP stars, and the way into the social area's friendly challenges.
/// It fetches the friends first, so that the challenges' list finds them.
class SocialPvpModeController final : public AFeatureController, public Handles<DSocialPvpModViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DSocialPvpModViewAction action) override;

    Ref<DailyPvpRewardHelper> _dailyPvpRewardHelper;
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<SocialPvpModeView> _view;
};

}  // namespace Taviolo
