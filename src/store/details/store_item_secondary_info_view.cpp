/*
 * Fills the popup's two texts from localization keys and turns a press of its button into a
 * dispatched Close action.
 */
#include "store/details/store_item_secondary_info_view.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_VIEW(StoreItemSecondaryInfoView);

void StoreItemSecondaryInfoView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().CloseButton->Clicked.Add({this, [this] {
                                           _dispatchSystem->Dispatch(DStoreItemSecondaryInfoViewAction{
                                               DStoreItemSecondaryInfoViewAction::Type::Close});
                                       }});
}

// Takes keys, not finished text. Both labels are reached through `Fields()`, so the view asset has
// to be loaded first.
void StoreItemSecondaryInfoView::SetData(std::string_view descLocKey, std::string_view buttonKey) {
    Fields().DescriptionLabel->SetText(_lm->Localize(descLocKey));
    Fields().CloseButton->GetLabel()->SetText(_lm->Localize(buttonKey));
}

}  // namespace Taviolo
