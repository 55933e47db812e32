#pragma once

#include "framework/features/feature_controller.h"
#include "social/pins/model/pin_actions.h"
#include "social/pins/model/pin_book_rules.h"

namespace Taviolo {

class GamedataDomainController;
class PinCollectionView;
class PinInventoryFilterSortController;
class PlayerDomainController;

/// The pin book, as the Pins tab of the collection or as a screen of its own: every pin of the game's
/// collections, narrowed by the filter, and the details of a pin on a tap.
class PinCollectionController final
    : public AFeatureController,
      public Handles<DPinPageItemAction, DPinInventoryFilterSortCompleteAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void SetPinCollectionData();

private:
    void HandleDispatchAction(DPinPageItemAction action) override;
    void HandleDispatchAction(DPinInventoryFilterSortCompleteAction) override { SetPinCollectionData(); }

    void BuildOwnedSets();
    PinBookRules::Collections GetPinPageCollections() const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<PinInventoryFilterSortController> _pinFilterSortController{this};
    Ref<PinCollectionView> _view;
    PinBookRules::OwnedSets _ownedSetPinPageCollections;
};

}  // namespace Taviolo
