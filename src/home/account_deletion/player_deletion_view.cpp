/*
 * Draws a random code when the view is built, shows it in the message and the placeholder, and
 * enables the delete button while the typed text matches it. The tap closes the popup and hands
 * the request to the settings.
 */
#include "home/account_deletion/player_deletion_view.h"

#include "app/model/settings_actions.h"
#include "engine/core/random.h"

namespace Taviolo {

REGISTER_VIEW(PlayerDeletionView);

// Drawn once, so both texts and the check agree. The lower bound of 10000 avoids leading zeros,
// which std::to_string would drop.
PlayerDeletionView::PlayerDeletionView()
    : _randomConfirmationCode(
          Random::Shared().Range(static_cast<int>(MIN_CODE), static_cast<int>(MAX_CODE_EXCLUSIVE))) {}

// For the code 12345, both "012345" and "12345 " fail, as does an empty input.
bool PlayerDeletionView::IsConfirmed(const std::string& text) const {
    return text == std::to_string(_randomConfirmationCode);
}

void PlayerDeletionView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.WarningTextLinkHandler->Initialize(WidgetDependencies());
    // Disabled by hand, because the check below waits for an edit.
    fields.DeleteButton->SetInteractable(false);
    fields.DeleteButton->Clicked.Add({this, &PlayerDeletionView::OnDeleteButton});
    fields.CodeConfirmationText->SetText(
        _lm->Localize("PLAYER_ACCOUNT_DELETION_CONFIRMATION_CODE_MESSAGE", _randomConfirmationCode));
    fields.WarningPartOneText->SetText(
        Format(_lm->Localize("PLAYER_ACCOUNT_DELETION_WARNING_MESSAGE_PART_1")));
    fields.CodePlaceHolder->SetText(
        _lm->Localize("PLAYER_ACCOUNT_DELETION_CONFIRMATION_CODE_PLACE_HOLDER", _randomConfirmationCode));
    fields.ConfirmationCodeInput->ValueChanged.Add(
        {this,
         [this](const std::string& text) { Fields().DeleteButton->SetInteractable(IsConfirmed(text)); }});
}

void PlayerDeletionView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().WarningTextLinkHandler->Shutdown();
        Fields().DeleteButton->Clicked.Clear();
        Fields().ConfirmationCodeInput->ValueChanged.Clear();
    }
    APopupView::ViewShuttingDown();
}

void PlayerDeletionView::OnDeleteButton() {
    ClosePopupView();
    _dispatchSystem->Dispatch(DSettingsViewAction{DSettingsViewAction::Type::DeletePlayerAccount});
}

}  // namespace Taviolo
