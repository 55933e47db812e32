#pragma once

#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// Holds back the rewards that the server resolved for ended milestone tables until the host's view has
/// loaded, and then shows each once; grants that wait together are shown together.
class ExpiredMilestoneUtil final : public Object, public Handles<DEventMilestoneRewardsResolvedAction> {
public:
    void Initialize(const Ref<DispatchSystem>& dispatch);
    void ViewLoaded();
    void ProcessRewards();
    void Shutdown();

    bool HasPendingRewards() const { return static_cast<bool>(_pendingDelta); }

private:
    void HandleDispatchAction(DEventMilestoneRewardsResolvedAction action) override;

    bool _viewReady = false;
    Ref<DispatchSystem> _dispatch;
    Message<Serverproto::InventoryDelta> _pendingDelta;
};

}  // namespace Taviolo
