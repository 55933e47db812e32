#pragma once

#include <optional>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class BattleInviteFriendPopupView;

/// Asks who to fight a co-op battle beside: one of the player's friends, or the whole club. The answer goes
/// back to the squad screen, which sends the invitation.
class BattleInviteFriendPopupController final : public APopupController,
                                                public Handles<DBattleInviteFriendPopupViewAction> {
public:
    /// What the battle costs to enter; the buttons show it.
    struct Context : ITransitionContext {
        Context(const Gamedata::InventoryItem* entryCostItem, uint64_t entryCost)
            : EntryCostItem(entryCostItem), EntryCost(entryCost) {}

        /// Null when the cost has no item.
        const Gamedata::InventoryItem* EntryCostItem = nullptr;
        uint64_t EntryCost = 0;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DBattleInviteFriendPopupViewAction action) override;

    void LoadView(Action finished);
    void RequestFriendsList(Action finished);
    void Loaded(const Action& completed);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Ref<Context> _context;
    Ref<BattleInviteFriendPopupView> _view;
    /// Empty until the friends list has arrived.
    std::optional<std::vector<Message<Serverproto::PlayerProfileSimple>>> _friendProfiles;
};

}  // namespace Taviolo
