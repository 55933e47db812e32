#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class StoreItemData;

/// Picks the friend who is to receive an offer as a gift. Its view's store actions go to the store.
class FriendsGiftController : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(Ref<StoreItemData> itemData) : ItemData(std::move(itemData)) {}

        Ref<StoreItemData> ItemData;
    };
};

}  // namespace Taviolo
