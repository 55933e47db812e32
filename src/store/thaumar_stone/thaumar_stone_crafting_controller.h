#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class GamedataDomainController;
class UnansweredCallGuard;

/// Crafts one stone from its recipe, with one request, and closes once it has.
class ThaumarStoneCraftingController final : public APopupController,
                                             public Handles<DThaumarStoneCraftingViewAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t itemId) : ItemId(itemId) {}

        uint64_t ItemId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DThaumarStoneCraftingViewAction action) override;
    void CraftStone();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<Serverproto::InventoryService> _inventoryService{this};
    Ref<Context> _context;
    Ref<UnansweredCallGuard> _guard;
    const Gamedata::InventoryItem* _stoneItem = nullptr;
    /// Holds the player's taps from a craft's tap to its answer, whatever opens meanwhile.
    ScrimHold _craftScrim;
};

}  // namespace Taviolo
