/*
 * Fills the dialog template from one request and reports each tap as a `DDialogViewAction`. The
 * tap handlers are attached once, when the asset loads, and keep their answers for the view's
 * whole life; `Configure` changes only what the controls show and whether they can be used. The
 * cost item's id outlives `Configure`, so that a later inventory change can refresh the owned
 * amount.
 */
#include "app/kit/dialogs/dialog_view.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/tables.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "social/club/model/club_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(DialogView);

void ADialogView::Configure(const DialogContext& context) {
    ValidateFonts();
    Fields().TitleLabel->SetText(context.TitleText);
    Fields().Text->SetText(context.Text);

    Choice cancel{Fields().CancelButton, Fields().CancelText};
    Choice confirm{Fields().ButtonOne, Fields().ButtonOneText};
    // Only the roles trade places, not the handlers. After a swap the confirm text stands on
    // `CancelButton`, whose tap still reports `Cancel`, and the manager's `CallbackFor` turns that
    // into `ButtonOneClicked`.
    if (context.SwapConfirmAndCancel) {
        std::swap(cancel, confirm);
    }
    ConfigureCancel(cancel, context);
    ConfigureConfirm(confirm, context);
    InjectBundledFallbackFont();
}

void ADialogView::Suppress(bool suppress) {
    Fields().MainCanvas->SetEnabled(!suppress);
}

void ADialogView::ViewAssetLoaded() {
    using enum DDialogViewAction::Type;
    Fields().Scrim->Clicked.Add(Answer(ScrimCancel));
    Fields().CancelButton->Clicked.Add(Answer(Cancel));
    Fields().ButtonOne->Clicked.Add(Answer(ButtonOneClick));
    // The cost button answers through the cost controller instead of `Clicked`, so shutdown has to
    // unregister it there.
    _costController->Register(Fields().CostButtonOne, Answer(ButtonOneClick));
    _dispatchSystem->Register(this);
}

void ADialogView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _costController->Unregister(Fields().CostButtonOne);
    _costTextureRegistry->Unload();
}

void ADialogView::HandleDispatchAction(DInventoryDeltaProcessedAction) {
    if (IsShowing() && _currentCostItemId != CostButton::INVALID_COST_ID) {
        ShowOwnedAmount();
    }
}

// The action carries this view, since each manager hears every answer dispatched and drops those
// from a view not its own.
Action ADialogView::Answer(DDialogViewAction::Type type) {
    return {this, [this, type] { _dispatchSystem->Dispatch(DDialogViewAction{this, type}); }};
}

void ADialogView::ValidateFonts() {
    // Inactive labels count too: the steps that follow in `Configure` may activate them.
    for (const Ref<Label>& label : _component->GetComponentsInChildren<Label>(Search::IncludeInactive)) {
        label->ValidateFont();
    }
}

void ADialogView::ConfigureCancel(const Choice& cancel, const DialogContext& context) {
    EngineUtil::SetActive(cancel.Button, context.CanCancelByButton());
    cancel.Caption->SetText(TextOr(context.CancelText, "DIALOG_CANCEL"));
    Fields().Scrim->SetInteractable(context.CanCancelByScrim());
}

void ADialogView::ConfigureConfirm(const Choice& confirm, const DialogContext& context) {
    const bool hasCost = context.ButtonOneCost.has_value();
    EngineUtil::SetActive(confirm.Button, !hasCost);
    EngineUtil::SetActive(Fields().CostButtonOne, hasCost);
    EngineUtil::SetActive(Fields().OwnedCostItemText, hasCost);
    // The view is reused, so an earlier request's icon must not show through on this one.
    Fields().OwnedCostItemImage->SetAlpha(0.0f);

    if (hasCost) {
        Fields().CostButtonOne->SetText(TextOr(context.ButtonOneText, "DIALOG_BUY"));
        ShowCost(*context.ButtonOneCost);
    } else {
        confirm.Caption->SetText(TextOr(context.ButtonOneText, "DIALOG_OK"));
        // Forgets an earlier request's item, or inventory changes would go on refreshing a hidden
        // amount.
        _currentCostItemId = CostButton::INVALID_COST_ID;
    }
}

void ADialogView::ShowCost(const DialogContext::DCost& cost) {
    // Set before `ShowOwnedAmount`, which reads the item from here.
    _currentCostItemId = cost.ItemId;
    Fields().CostButtonOne->SetCost(cost.Amount, cost.ItemId);
    if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(cost.ItemId)) {
        AssetUtil::LoadTextureAssetIntoRawImages(
            Str(item->Icon()), _costTextureRegistry, 1.0f,
            {Fields().CostButtonOne->CostImage(), Fields().OwnedCostItemImage});
    }
    ShowOwnedAmount();
}

void ADialogView::ShowOwnedAmount() {
    // An item without gamedata is counted from the player's inventory, as are those not exclusive
    // to the club.
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(_currentCostItemId, false);
    if (item != nullptr && item->IsClubInventoryExclusive()) {
        TextUtil::SetAbbreviatedNumber(Fields().OwnedCostItemText, _clubDc->GetItemCount(_currentCostItemId));
    } else {
        TextUtil::SetAbbreviatedNumber(Fields().OwnedCostItemText,
                                       _playerDc->GetItemCount(_currentCostItemId));
    }
}

std::string ADialogView::TextOr(const std::string& text, std::string_view defaultKey) {
    return text.empty() ? _lm->Localize(defaultKey) : text;
}

}  // namespace Taviolo
