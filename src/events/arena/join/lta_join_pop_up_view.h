/*
 * Declares the view that shows an arena's entry fee and remaining time, and the view for the
 * arena's explanatory text. The join view decides in SetData whether the fee can be paid; the info
 * view just translates and shows a key.
 */
#pragma once

#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class DeepLinkHandler;
class EventDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// The join popup's view: the entry fee on the join button, or the way to the fee's item.
class LtaJoinPopUpView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Timerlabel);
        SERIALIZED(Ref<CostButton>, JoinButton);
        SERIALIZED(Ref<LabelButton>, EventInfoButton);
        SERIALIZED(Ref<SceneObject>, NotEnoughCostContainer);
        SERIALIZED(Ref<SceneObject>, JoinContainer);
        SERIALIZED(Ref<LabelButton>, BuyCostItemButton);
        SERIALIZED(Ref<RawImage>, NotEnoughCostImage);
    };

    // Call it once the asset has loaded. The amount owned is read during the call, so an item
    // gained later doesn't switch the containers until the next call.
    void SetData(uint64_t ltaDefinitionId, const Serverproto::ItemCount& joinCost);
    void BuyCostClicked(const Gamedata::InventoryItem* costItem);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    Inject<GamedataDomainController> _gameDataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    // One registry is enough for both fee pictures, since a call to SetData loads at most one of
    // them.
    Inject<SingleAssetRegistry> _costAssetRegistry{this};
    // Empty until ViewAssetLoaded wraps Timerlabel in it, hence the check in TickUpdate.
    Ref<TimerLabel> _ltaActiveTimerLabel;
};

/// The body of the info popup.
class LtaInfoPopUpView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<Label>, InfoBodyLabel); };

    // Takes a localization key, not finished text.
    void SetData(std::string_view infoBodyKey);
};

}  // namespace Taviolo
