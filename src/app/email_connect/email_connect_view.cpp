/*
 * Turns typing and taps on the e-mail popup into page switches, alerts and DEmailConnectViewAction
 * dispatches. The pages are scene nodes: showing one hides the rest, while an error is laid over
 * the page it belongs to. The address travels from the send page to the PIN page through the
 * account prefs, not through a member, so the PIN page also works when nothing was typed during
 * this visit. Nothing here waits for an answer; whoever handles the actions calls the Show
 * methods.
 */
#include "app/email_connect/email_connect_view.h"

#include <algorithm>
#include "app/kit/outside_links.h"

#include "engine/core/errors.h"
#include "engine/ui/toggle.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/account_prefs.h"
#include "framework/views/view_component.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

/// Lets the button of the repeat finish page take the player to the inbox too.
class EmailConnectViewComponent final : public ViewComponent<EmailConnectView> {
    void GoToInbox() {
        _dispatchSystem->Dispatch(DEmailConnectViewAction{DEmailConnectViewAction::Type::GoToInbox});
    }

    Inject<DispatchSystem> _dispatchSystem{this};
    CALLABLE_BY_NAME(GoToInbox);
};
REGISTER_TYPE(EmailConnectViewComponent);

// There is no upper limit on the length, and one wrong character fails the whole text: "012345"
// passes, "12345" is too short and "123 456" fails on the space.
bool EmailConnectView::IsPinValid(const std::string& pin) {
    return pin.size() >= MIN_PIN_CODE_LENGTH &&
           std::all_of(pin.begin(), pin.end(), [](char digit) { return digit >= '0' && digit <= '9'; });
}

void EmailConnectView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.EmailInputLabel->ValueChanged.Add({this, [this](const std::string& text) {
                                                  _emailAddressInput = text;
                                                  UpdateSendButton();
                                              }});
    fields.OptInToggle->ValueChanged.Add({this, [this](bool isOn) {
                                              _optInChecked = isOn;
                                              UpdateSendButton();
                                          }});
    fields.SendEmailButton->Clicked.Add({this, &EmailConnectView::SendEmailClicked});
    fields.EnterPinShortcutButton->Clicked.Add({this, &EmailConnectView::ShowPinPage});
    fields.PinInputLabel->ValueChanged.Add({this, [this](const std::string& text) {
                                                _pinInput = text;
                                                Fields().LinkPinButton->SetInteractable(IsPinValid(text));
                                            }});
    fields.LinkPinButton->Clicked.Add({this, &EmailConnectView::LinkPinClicked});
    fields.ResendPinButton->Clicked.Add({this, &EmailConnectView::ShowSendPage});
    // Both buttons only hide the error, so the page under it keeps what was typed.
    for (const Ref<Button>& button : {fields.ErrorConfirmButton, fields.ErrorCloseButton}) {
        button->Clicked.Add({this, [this] { Fields().ErrorPopUpNode->SetActive(false); }});
    }
    fields.FinishConfirmOKButton->Clicked.Add({this, &EmailConnectView::GoToInbox});
    // Link taps reach HandleDispatchAction from here on, which reads the fields, so this comes
    // after the asset is loaded.
    _dispatchSystem->Register(this);
}

void EmailConnectView::ViewShuttingDown() {
    // Pairs with the Register in ViewAssetLoaded, and comes first so that no link tap is handled
    // while the view is being taken down.
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    fields.EmailInputLabel->ValueChanged.Clear();
    fields.OptInToggle->ValueChanged.Clear();
    fields.PinInputLabel->ValueChanged.Clear();
    APopupView::ViewShuttingDown();
}

// The error counts as a page here, so any page switch also drops an error that is still open.
void EmailConnectView::HidePages() {
    for (const Ref<SceneObject>& page :
         {Fields().SendEmailNode, Fields().VerifyPinNode, Fields().ErrorPopUpNode,
          Fields().FinishConfirmationNode, Fields().Finish2ndTimeConfirmationNode}) {
        page->SetActive(false);
    }
}

// Reads InitialEvsState and _hasLinkedBefore as they stand now, so both must be set before the
// call; a later change shows only when the page is shown again.
void EmailConnectView::ShowSendPage() {
    HidePages();
    SerializedFields& fields = Fields();
    fields.SendEmailNode->SetActive(true);
    fields.OptInToggle->SetIsOn(false);
    fields.EmailInputLabel->SetText("");
    fields.SendEmailButton->SetInteractable(false);
    _invalidErrorLocKey = "EMAIL_CONNECT_SEND_EMAIL_INVALID_ERROR";
    fields.SendEmailDescLabel->GetSceneObject()->SetActive(!_hasLinkedBefore);
    // A PIN is checked with the address that it was sent to: without one kept, the PIN page could only take a
    // PIN that its Link button sends nowhere.
    fields.EnterPinShortcutButton->GetSceneObject()->SetActive(
        !_accountPrefs->GetPlayerString(PlayerPrefsKeys::LAST_SENT_VERIFY_EMAIL).empty());
    fields.SendEmailHeaderLabel->SetText(_lm->Localize(InitialEvsState == EVSState::VERIFIED
                                                           ? "EMAIL_CONNECT_EDIT_EMAIL_HEADER"
                                                           : "EMAIL_CONNECT_SEND_EMAIL_HEADER"));
}

// Also the target of the shortcut button, which skips sending. The Link button stays greyed until
// the PIN field reports a text that IsPinValid accepts.
void EmailConnectView::ShowPinPage() {
    HidePages();
    Fields().VerifyPinNode->SetActive(true);
    Fields().PinInputLabel->SetText("");
    Fields().LinkPinButton->SetInteractable(false);
    // Replaces the send page's text, so that ShowError speaks of the PIN from now on.
    _invalidErrorLocKey = "EMAIL_CONNECT_SEND_PIN_INVALID_ERROR";
}

void EmailConnectView::ShowFinishPage() {
    HidePages();
    (_hasLinkedBefore ? Fields().Finish2ndTimeConfirmationNode : Fields().FinishConfirmationNode)
        ->SetActive(true);
}

// A wrong or expired PIN has a text of its own; every other state falls back to the one the
// current page set. INCORRECT_PIN thus reads the same over any page, while INVALID speaks of the
// address on the send page and of the PIN on the PIN page.
void EmailConnectView::ShowError(EVSState state) {
    Fields().ErrorPopUpNode->SetActive(true);
    std::string key = _invalidErrorLocKey;
    if (state == EVSState::INCORRECT_PIN) {
        key = "EMAIL_CONNECT_INCORRECT_PIN_ERROR";
    } else if (state == EVSState::EXPIRED_PIN) {
        key = "EMAIL_CONNECT_EXPIRED_PIN_ERROR";
    }
    Fields().ErrorDescLabel->SetText(_lm->Localize(key));
}

void EmailConnectView::GoToInbox() {
    _dispatchSystem->Dispatch(DEmailConnectViewAction{DEmailConnectViewAction::Type::GoToInbox});
}

void EmailConnectView::Alert(const char* key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key)});
}

void EmailConnectView::UpdateSendButton() {
    Fields().SendEmailButton->SetInteractable(_optInChecked && !_emailAddressInput.empty());
}

void EmailConnectView::SendEmailClicked() {
    // Greyed until it has an address and the box is ticked: the tap says which is missing.
    if (!Fields().SendEmailButton->IsInteractable()) {
        Alert(_emailAddressInput.empty() ? "EMAIL_CONNECT_SEND_NEEDS_EMAIL"
                                         : "EMAIL_CONNECT_SEND_NEEDS_OPT_IN");
        return;
    }
    // The button's state only mirrors the input, so the address itself is checked before it
    // overwrites the one kept in the prefs.
    if (_emailAddressInput.empty()) {
        return;
    }
    // Kept before the dispatch and without waiting for the outcome, so the address is already
    // there when LinkPinClicked looks for it.
    _accountPrefs->SetPlayerString(PlayerPrefsKeys::LAST_SENT_VERIFY_EMAIL, _emailAddressInput);
    _accountPrefs->Save();
    _dispatchSystem->Dispatch(
        DEmailConnectViewAction{DEmailConnectViewAction::Type::SendEmail, _emailAddressInput, ""});
}

void EmailConnectView::LinkPinClicked() {
    if (!Fields().LinkPinButton->IsInteractable()) {
        Alert("EMAIL_CONNECT_LINK_NEEDS_PIN");
        return;
    }
    // Taken from the prefs because the player may have come by the shortcut, with the address
    // field empty.
    const std::string email = _accountPrefs->GetPlayerString(PlayerPrefsKeys::LAST_SENT_VERIFY_EMAIL);
    if (_pinInput.empty() || email.empty()) {
        return;
    }
    _dispatchSystem->Dispatch(
        DEmailConnectViewAction{DEmailConnectViewAction::Type::SendPin, email, _pinInput});
}

// The action names the label that was tapped, so links of other labels are ignored. The id is an
// index into the label's links: with two links, 0 and 1 open and 2 does nothing.
void EmailConnectView::HandleDispatchAction(DTextLinkInputAction action) {
    if (action.Label != Fields().SendEmailPrivacyPolicyLabel ||
        !IsValidIndex(action.Label->LinkIds(), action.LinkId)) {
        return;
    }
    _outsideLinks->Open(action.Label->LinkIds()[action.LinkId]);
}

}  // namespace Taviolo
