#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "battle/model/battle_covers.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/view_actions.h"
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
struct DGotoLeaderboardChallengeAction;
struct DLeaderboardChallengePointsEarnedAction;
struct DPlayerCollectionPowerUpdatedAction;

/// Shows two toasts at a time and queues the rest. News of the same kind joins the toast that is showing, or
/// the one that waits. A toast waits while a popup shows: under the top bar it would stand over the popup's
/// title, so it tallies the news over the screen once the popup has gone, and one that showed as the popup
/// opened slides away and begins again then.
class ToastController final
    : public Object,
      public IAssetDependentLifecycleObject,
      public Handles<DLeaderboardChallengePointsEarnedAction, DPlayerCollectionPowerUpdatedAction,
                     DGotoLeaderboardChallengeAction, DBattleStateTransitionViewAction, DViewShownAction,
                     DViewHiddenAction, DViewReleasedAction> {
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
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DViewHiddenAction action) override;
    void HandleDispatchAction(DViewReleasedAction action) override;

    /// False when the challenge is not known.
    bool TryShowPoints(const DLeaderboardChallengePointsEarnedAction& earned);
    void Spawn(const std::shared_ptr<IToastData>& data);
    /// Once no popup shows, begins again the toasts that one held, and spawns what waits, as far as there is
    /// room.
    void ResumeAfterPopups();
    bool IsAPopupShowing() const;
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
    /// Whether a popup has held the toasts that show.
    bool _isHeldByPopup = false;
    BattleCovers _battleCovers;
};

}  // namespace Taviolo
