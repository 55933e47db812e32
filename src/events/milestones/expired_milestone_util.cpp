#include "events/milestones/expired_milestone_util.h"

#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/popup_actions.h"
#include "net/proto_util.h"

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
    // A grant that comes while an earlier one still waits joins it: both reached the inventory, and the
    // player sees all that arrived in one popup.
    if (!action.Delta) {
        return;
    }
    _pendingDelta = _pendingDelta ? ProtoUtil::Joined(*_pendingDelta, *action.Delta) : action.Delta;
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
