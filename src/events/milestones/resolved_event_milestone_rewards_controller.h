#pragma once

#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Shows once what the server granted by itself for milestone tables that ran out.
class ResolvedEventMilestoneRewardsController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::InventoryDelta> delta) : Delta(std::move(delta)) {}

        Message<Serverproto::InventoryDelta> Delta;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

    /// The delta's gains, in their order: neither what it took away nor an item that gives nothing.
    static std::vector<Serverproto::InventoryItem> RemoveNegativeItems(
        const Serverproto::InventoryDelta& delta);
};

/// The popup has been closed.
struct DResolvedEventMilestonesClaimedAction {};

}  // namespace Taviolo
