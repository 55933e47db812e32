/*
 * Entering the state passes its transition context on to a new `ItemFindController`, which checks
 * the item id.
 */
#include "store/item_find/item_find_game_state.h"

#include "store/item_find/item_find_controller.h"

namespace Taviolo {

REGISTER_TYPE(ItemFindGameState);

void ItemFindGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ItemFindController>(context);
}

}  // namespace Taviolo
