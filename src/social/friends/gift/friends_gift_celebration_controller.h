/*
 * Declares the popup controller for a given gift, the context it opens with and the action its
 * view sends back. The view dispatches the action and the controller handles it, so the view needs
 * no reference to the controller.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class FriendsGiftCelebrationView;
class GamedataDomainController;
class PlayerDomainController;
class StoreItemData;

/// The celebration's continue button was tapped.
struct DFriendsGiftCelebrationViewAction {
    enum class Type { Continue };

    Type ActionType{};
};

/// Celebrates a gift that was bought for a friend.
class FriendsGiftCelebrationController : public APopupController,
                                         public Handles<DFriendsGiftCelebrationViewAction> {
public:
    // PlayerId names the friend whose profile is fetched. ItemData may be null, in which case
    // continuing opens no store page.
    struct Context : ITransitionContext {
        Context(std::string playerId, Ref<StoreItemData> itemData)
            : PlayerId(std::move(playerId)), ItemData(std::move(itemData)) {}

        std::string PlayerId;
        Ref<StoreItemData> ItemData;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DFriendsGiftCelebrationViewAction action) override;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LocalizationManager> _lm{this};

    // Null until a profile answer brings a player; the popup is not shown without it.
    Message<Serverproto::Player> _recipient;
    /// The code with which the recipient's profile was refused, or went unanswered.
    std::optional<int64_t> _recipientFailure;
    Ref<FriendsGiftCelebrationView> _view;
    // Null when Initialize was handed a context of another type.
    Ref<Context> _context;
};

}  // namespace Taviolo
