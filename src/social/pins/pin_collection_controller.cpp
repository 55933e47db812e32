/*
 * Opens the pin book as a feature: it gathers the player's owned sets, loads the view and prepares
 * the filter, then fills the view with the collections that pass. The owned sets are built once
 * per opening and shared by the filter's input and the view's data, so both work from the same
 * state. A tap on a pin comes back as an action and opens the details popup.
 */
#include "social/pins/pin_collection_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/badge_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/pins/book/pin_collection_view.h"
#include "social/pins/book/pin_inventory_filter_sort_controller.h"
#include "social/pins/details/pin_page_item_details_controller.h"
#include "social/pins/pin_collection_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PinCollectionController);
REGISTER_TYPE(PinCollectionGameState);

void PinCollectionGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<PinCollectionController>(context);
}

void PinCollectionController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Has to precede the jobs: the filter job calls GetPinPageCollections, which leaves out or
    // appends collections according to these sets.
    BuildOwnedSets();
    const auto inventory = Cast<InventoryGameState::Context>(context);
    // Opened with an inventory context, the book starts on that context's filter; with any other
    // it gets -1, which means no filter.
    const int filterIndex = inventory ? inventory->SpellFilterIndex : -1;
    const auto jobs = New<AsyncJobExecutor>();
    // The view is stored before the job reports its end, so the final step can use it.
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<PinCollectionView>({this,
                                                           [this, done](const Ref<PinCollectionView>& view) {
                                                               _view = view;
                                                               done();
                                                           }},
                                                          false);
               }});
    jobs->Add({this, [this, filterIndex](Action done) {
                   // The filter gets the collections already chosen and sorted for the book, not
                   // the whole game data, so its categories come from what can be shown.
                   _pinFilterSortController->Initialize(done, filterIndex, GetPinPageCollections());
               }});
    // Runs when the jobs have finished, since SetPinCollectionData needs both the view and the
    // filtered pins. The feature reports itself as initialized last, after the content and the HUD
    // are in place.
    jobs->Execute({this, [this, context] {
                       if (_view) {
                           _view->Show(true);
                       }
                       _dispatchSystem->Dispatch(
                           DClearUnlockedFeatureBadgeAction{Gamedata::LockableFeature::Pins});
                       SetPinCollectionData();
                       ShowHud(DHudConfig::Default());
                       FeatureInitializeFinish(context);
                   }});
}

void PinCollectionController::Shutdown() {
    AFeatureController::Shutdown();
    _ownedSetPinPageCollections.clear();
    _pinFilterSortController->Shutdown();
}

void PinCollectionController::BuildOwnedSets() {
    const auto countOf = [this](uint64_t itemId) { return _playerDC->GetItemCount(itemId); };
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    // Passport pins come first and limited pins second, and the book appends their collections in
    // this order. Without constants both ids fall back to 0. A set with no owned pins is still
    // listed, which keeps its collection from being treated as an ordinary one.
    _ownedSetPinPageCollections = {
        {PinBookRules::OwnedPins(_gamedataDC->GetSeasonalPassportPins(), countOf),
         constants ? constants->PassportSeasonPinPageCollection() : 0},
        {PinBookRules::OwnedPins(_gamedataDC->GetLimitedPins(), countOf),
         constants ? constants->LimitedPinPageCollection() : 0},
    };
}

PinBookRules::Collections PinCollectionController::GetPinPageCollections() const {
    return PinBookRules::CollectionsShown(_gamedataDC->GetPinPageCollections(), _ownedSetPinPageCollections);
}

void PinCollectionController::SetPinCollectionData() {
    if (_view) {
        // The collections are the filter's result, while the owned sets go in whole; those of
        // collections that were filtered out simply find no match.
        _view->SetData(_pinFilterSortController->FilteredPins(), _ownedSetPinPageCollections,
                       _pinFilterSortController->GetSelectedFilterNameKey());
    }
}

void PinCollectionController::HandleDispatchAction(DPinPageItemAction action) {
    // The tapped entry itself travels in the context, so the popup shows the same data as the
    // cell.
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PinPageItemDetailsController>(),
                                                  New<PinPageItemDetailsController::Context>(action.Data)});
}

}  // namespace Taviolo
