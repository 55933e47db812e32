#pragma once

#include <cstdint>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// The items that a purchase turned into others, and what they became.
class ItemConversionPopupController final : public APopupController,
                                            public Handles<DInventoryItemListItemAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(std::vector<Message<Serverproto::InventoryItemConversion>> conversions)
            : Conversions(std::move(conversions)) {}

        std::vector<Message<Serverproto::InventoryItemConversion>> Conversions;
    };

    struct ConversionData {
        /// Null for an item that the game data lacks.
        const Gamedata::InventoryItem* Item = nullptr;
        int64_t Count = 0;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
