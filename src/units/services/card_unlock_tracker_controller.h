#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "units/card_unlock/card_unlock_tracker_actions.h"

namespace Tessark {
class AccountPrefs;
class GameStateMachine;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class CardUnlockTrackerView;
class ContextualMessageController;
class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
struct DEmoteInventoryItemSelectAction;
struct DInventoryDeltaProcessedAction;
struct DPinViewedAction;
struct DPlayerChangeAction;
struct DUnitGearTierUpAction;
struct DUnitSkinsViewedAction;

/// Notices, in every delta, the units and spells that the player has just become able to unlock, and shows
/// each of them once in a popup that leads to it. It also keeps what is new for the badges: skins not yet
/// looked at, emotes and pins not yet viewed, and the abilities that a gear tier has just unlocked.
class CardUnlockTrackerController final
    : public Object,
      public Handles<DCardUnlockTrackerViewAction, DInventoryDeltaProcessedAction, DPlayerChangeAction,
                     DUnitSkinsViewedAction, DEmoteInventoryItemSelectAction, DUnitGearTierUpAction,
                     DPinViewedAction>,
      public Loggable<LogCategory::Feature> {
public:
    static constexpr std::string_view CARD_SHOWN_KEY_PREFIX = "CARD_UNLOCK_TRACKER_CARD_SHOWN_";
    static constexpr std::string_view NEW_UNIT_SKINS_KEY = "NEW_UNIT_SKIN_UNIT_IDS";
    static constexpr std::string_view NEW_EMOTES_KEY = "NEW_EMOTES";
    static constexpr std::string_view NEW_PINS_KEY = "NEW_PINS";

    void Initialize();
    void Shutdown();

    /// Forgets first what the player has come to own meanwhile.
    bool HasNewUnlocks();
    /// Opens the popup when there is something in it and nothing else is in the way.
    void Show();

    bool UnitHasUnviewedSkins(uint64_t unitId) const { return _newUnitSkinsByUnitId.contains(unitId); }
    int32_t GetNumNewEmotes() const { return static_cast<int32_t>(_newEmotes.size()); }
    bool EmoteIsNew(uint64_t emoteId) const { return _newEmotes.contains(emoteId); }
    int32_t GetNumNewPins() const { return static_cast<int32_t>(_newPins.size()); }
    bool PinIsNew(uint64_t pinId) const { return _newPins.contains(pinId); }

    bool IsAnyAbilityRecentlyUnlockedForUnit(uint64_t unitId) const {
        return _newUnitAbilityUnlocks.contains(unitId);
    }
    /// True once for each ability that a gear tier unlocked.
    bool GetAndConsumeNewAbilityUnlockForUnit(uint64_t unitId, int32_t abilityId);

    /// What waits for the popup, in the order found.
    const std::vector<uint64_t>& NewUnlockableUnitIds() const { return _newUnlockableUnitIds; }
    const std::vector<uint64_t>& NewUnlockableSpellIds() const { return _newUnlockableSpellIds; }

    /// Ids in ascending order joined by ';', and back; what does not parse is left out.
    static std::string JoinIds(const std::set<uint64_t>& ids);
    static std::set<uint64_t> ParseIds(std::string_view text);

private:
    void HandleDispatchAction(DCardUnlockTrackerViewAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DUnitSkinsViewedAction action) override;
    void HandleDispatchAction(DEmoteInventoryItemSelectAction action) override;
    void HandleDispatchAction(DUnitGearTierUpAction action) override;
    void HandleDispatchAction(DPinViewedAction action) override;

    void NoteItem(uint64_t itemId, int64_t count);
    void NoteUnlockableSpells();
    /// Sets the key and tells whether it was set before.
    bool MarkCardShown(uint64_t definitionId);
    void SaveSet(std::string_view key, const std::set<uint64_t>& ids);
    std::set<uint64_t> LoadSet(std::string_view key) const;
    void ViewLoaded(const Ref<CardUnlockTrackerView>& view);
    void ViewLoadFailed();
    void ReleaseView();
    bool IsShutdown() const { return _isShutdown; }

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<ContextualMessageController> _contextualMessageController{this};

    std::vector<uint64_t> _newUnlockableUnitIds;
    std::vector<uint64_t> _newUnlockableSpellIds;
    std::set<uint64_t> _newUnitSkinsByUnitId;
    std::set<uint64_t> _newEmotes;
    std::set<uint64_t> _newPins;
    std::map<uint64_t, std::vector<int32_t>> _newUnitAbilityUnlocks;
    Ref<CardUnlockTrackerView> _view;
    bool _viewIsLoading = false;
    /// Holds the player's taps while the view loads, and only its own: a request's scrim outlives it.
    ScrimHold _loadScrim;
    bool _isShutdown = false;
    std::optional<std::string> _lastPlayerId;
};

}  // namespace Taviolo
