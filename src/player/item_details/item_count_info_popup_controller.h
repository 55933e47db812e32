#pragma once

#include <string>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A titled list of fixed item amounts, such as the rewards of a campaign node.
class ItemCountInfoPopupController final : public APopupController,
                                           public Handles<DClubRewardChestInfoItemDetailsDropListItemAction> {
public:
    struct TransitionContext : ITransitionContext {
        TransitionContext(std::vector<Message<Serverproto::ItemCount>> itemList, std::string title)
            : ItemList(std::move(itemList)), Title(std::move(title)) {}
        /// Each item is a guaranteed amount.
        TransitionContext(const std::vector<Message<Serverproto::InventoryItem>>& items, std::string title);

        std::vector<Message<Serverproto::ItemCount>> ItemList;
        /// Already localized.
        std::string Title;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DClubRewardChestInfoItemDetailsDropListItemAction action) override;

    Ref<TransitionContext> _context;
};

}  // namespace Taviolo
