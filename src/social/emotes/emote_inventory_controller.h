#pragma once

#include <cstdint>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "gamedata/tables.h"
#include "social/emotes/model/emote_actions.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class EmoteInventoryView;
class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;

/// The Emotes tab of the collection: the battle deck above the other emotes, where the player previews an
/// emote, looks up where to get one, and puts an owned one into a slot of the deck.
class EmoteInventoryController final
    : public AFeatureController,
      public Handles<DEmoteInventorySelectedAction, DEmoteInventoryModifyDeckAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;
    void Shutdown() override;

private:
    Ref<GameStateTransitionContext> CreateContext() override;
    void HandleDispatchAction(DEmoteInventorySelectedAction action) override;
    void HandleDispatchAction(DEmoteInventoryModifyDeckAction action) override;

    void PopulateView();
    void Equip(int32_t slotIndex, uint64_t emoteId);
    void LogEquipped(uint64_t emoteId, const std::vector<uint64_t>& deck);

    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};

    Ref<EmoteInventoryView> _view;
    /// Holds the player's taps from an equip to its answer, whatever opens meanwhile.
    ScrimHold _equipScrim;
    /// An equip whose answer never came may have changed the deck: it is read again before the next.
    Ref<UnansweredCallGuard> _guard;
    std::vector<const Gamedata::InventoryItem*> _allEmotes;
};

}  // namespace Taviolo
