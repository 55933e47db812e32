#include "events/milestones/expired_milestone_util.h"

#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/popup_actions.h"

namespace Taviolo {

void ExpiredMilestoneUtil::Initialize(const Ref<DispatchSystem>& dispatch) {
    _dispatch = dispatch;
    _dispatch->Register(this);
}

void ExpiredMilestoneUtil::ViewLoaded() {
    _viewReady = true;
    if (_pendingDelta) {
        ProcessRewards();
    }
}

void ExpiredMilestoneUtil::HandleDispatchAction(DEventMilestoneRewardsResolvedAction action) {
    // A later grant takes the place of one that has not been shown yet.
    _pendingDelta = action.Delta;
    if (_viewReady) {
        ProcessRewards();
    }
}

void ExpiredMilestoneUtil::ProcessRewards() {
    _dispatch->Dispatch(
        DPopupRequestAction{TypeOf<ResolvedEventMilestoneRewardsController>(),
                            New<ResolvedEventMilestoneRewardsController::Context>(_pendingDelta)});
    _pendingDelta = nullptr;
}

void ExpiredMilestoneUtil::Shutdown() {
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    _pendingDelta = nullptr;
}

}  // namespace Taviolo
