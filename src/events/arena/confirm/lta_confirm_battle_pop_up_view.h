/*
 * Declares the view that offers a gem payment for an arena refresh or, with too few gems, the way
 * to more. SetData picks the side to show and wires its button, and the click methods turn a tap
 * into a dispatched action.
 */
#pragma once

#include "events/arena/model/lta_actions.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class DeepLinkHandler;
class EventDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// The gem price of a refresh with its confirm button, or the way to more gems.
class LtaConfirmBattlePopUpView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, BuyStaminaContainer);
        SERIALIZED(Ref<SceneObject>, NotEnoughGemsContainer);
        SERIALIZED(Ref<CostButton>, BuyStaminaButton);
        SERIALIZED(Ref<LabelButton>, BuyGemsButton);
        SERIALIZED(Ref<RawImage>, GemImage);
        SERIALIZED(Ref<Label>, BuyMoreStaminaDescLabel);
    };

    // Needs the loaded fields. The gems are counted at the time of the call, so a later change
    // shows up after another call.
    void SetData(const LtaUnitsRefreshContext& refreshContext,
                 const LtaStaminaPurchaseWithGemsAttemptContext& gemPurchaseAttemptContext,
                 const Message<Serverproto::LimitedTimeArena>& ltaData);
    // Doesn't count the gems again: it relies on the choice SetData made when it showed the
    // button.
    void GemPurchaseClickedHadEnough(
        const LtaUnitsRefreshContext& refreshContext,
        const LtaStaminaPurchaseWithGemsAttemptContext& gemPurchaseAttemptContext);
    void GemPurchaseClickedNotEnough(const Gamedata::InventoryItem* gemDef);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    Inject<GamedataDomainController> _gameDataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    // One registry per picture: this one serves the price on the buy button, the other the image
    // shown when gems are short.
    Inject<SingleAssetRegistry> _costAssetRegistry{this};
    Inject<SingleAssetRegistry> _gemImageRegistry{this};
};

}  // namespace Taviolo
