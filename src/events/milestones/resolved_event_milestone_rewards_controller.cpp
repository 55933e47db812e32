/*
 * Opens a popup with the items that an inventory delta added. Initialize takes the delta from its
 * context, and once the view has loaded, gives it what RemoveNegativeItems leaves.
 */
#include "events/milestones/resolved_event_milestone_rewards_controller.h"

#include "events/milestones/resolved_event_milestone_rewards_view.h"
#include "net/proto_util.h"

namespace Taviolo {

REGISTER_TYPE(ResolvedEventMilestoneRewardsController);

void ResolvedEventMilestoneRewardsController::Initialize(const Ref<ITransitionContext>& context,
                                                         Action completed) {
    APopupController::Initialize(context, completed);
    const auto resolved = Cast<Context>(context);
    // Without a delta there is nothing to show, so the transition is completed and the popup
    // closed before a view is loaded.
    if (!resolved || !resolved->Delta) {
        LogError("Null delta for resolved event milestone rewards");
        completed();
        Close();
        return;
    }
    const Message<Serverproto::InventoryDelta> delta = resolved->Delta;
    LoadView<ResolvedEventMilestoneRewardsView>(
        {this, [delta, completed](const Ref<ResolvedEventMilestoneRewardsView>& view) {
             // The items are set before completion is reported, so the view is filled by then.
             view->SetItems(RemoveNegativeItems(*delta));
             completed();
         }});
}

std::vector<Serverproto::InventoryItem> ResolvedEventMilestoneRewardsController::RemoveNegativeItems(
    const Serverproto::InventoryDelta& delta) {
    // Filters a copy, which leaves the delta itself unchanged.
    std::vector<Serverproto::InventoryItem> items(delta.items().begin(), delta.items().end());
    std::erase_if(items, [](const Serverproto::InventoryItem& item) { return !ProtoUtil::IsGain(item); });
    return items;
}

}  // namespace Taviolo
