#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dispatch/dispatch_handler.h"
#include "home/widgets/toast.h"

namespace Serverproto {
class LeaderboardChallengeService;
}

namespace Tessark {
class DispatchSystem;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class LeaderboardChallengeDomainController;
class ToastView;
struct DBattleStateTransitionViewAction;
struct DGotoLeaderboardChallengeAction;
struct DLeaderboardChallengePointsEarnedAction;
struct DPlayerCollectionPowerUpdatedAction;

/// Shows two toasts at a time and queues the rest. News of the same kind joins the toast that is showing.
class ToastController final
    : public Object,
      public IAssetDependentLifecycleObject,
      public Handles<DLeaderboardChallengePointsEarnedAction, DPlayerCollectionPowerUpdatedAction,
                     DGotoLeaderboardChallengeAction, DBattleStateTransitionViewAction> {
public:
    void Initialize(Action finished) override;
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    bool IsShutdown() const { return _isShutdown; }

    void SpawnOrQueue(const std::shared_ptr<IToastData>& data);

private:
    struct ToastWrapper {
        Ref<IToast> Toast;
        std::shared_ptr<IToastData> Data;
    };

    void HandleDispatchAction(DLeaderboardChallengePointsEarnedAction action) override;
    void HandleDispatchAction(DPlayerCollectionPowerUpdatedAction action) override;
    void HandleDispatchAction(DGotoLeaderboardChallengeAction action) override;
    void HandleDispatchAction(DBattleStateTransitionViewAction action) override;

    /// False when the challenge is not known.
    bool TryShowPoints(const DLeaderboardChallengePointsEarnedAction& earned);
    void Spawn(const std::shared_ptr<IToastData>& data);
    void ToastHidden(const Ref<IToast>& toast);

    Inject<Serverproto::LeaderboardChallengeService> _leaderboardChallengeService{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDC{this};
    Inject<ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<FeatureLockController> _featureLockController{this};
    bool _isShutdown = false;
    /// Oldest first.
    std::vector<ToastWrapper> _activeToasts;
    std::deque<std::shared_ptr<IToastData>> _queuedRequests;
    Ref<ToastView> _view;
    bool _preserveLayout = false;
};

}  // namespace Taviolo
