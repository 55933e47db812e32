#pragma once

#include <string>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class StoreItemData;

/// Celebrates a gift that was bought for a friend.
class FriendsGiftCelebrationController : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(std::string playerId, Ref<StoreItemData> itemData)
            : PlayerId(std::move(playerId)), ItemData(std::move(itemData)) {}

        std::string PlayerId;
        Ref<StoreItemData> ItemData;
    };
};

}  // namespace Taviolo
