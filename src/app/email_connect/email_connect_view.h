/*
 * Declares the view of the e-mail popup and the action by which it reports what the player did.
 * Its owner sets the starting state and whether an address was linked before, then picks the page
 * to show. The view sends actions back through the dispatch system and never changes the link
 * state itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/controls/input_label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/text_link_input_handler.h"
#include "framework/popups/popup_view.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Engine {
class Toggle;
}

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class OutsideLinks;

// SendEmail fills only Email, SendPin fills both Email and Pin, and GoToInbox leaves both empty.
struct DEmailConnectViewAction {
    enum class Type { SendEmail, SendPin, GoToInbox };

    Type ActionType{};
    std::string Email{};
    std::string Pin{};
};

/// The pages of e-mail connect: the address and the opt-in, the PIN, the finish, and an error over them.
class EmailConnectView final : public APopupView, public Handles<DTextLinkInputAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, SendEmailNode);
        SERIALIZED(Ref<LabelButton>, SendEmailButton);
        SERIALIZED(Ref<InputLabel>, EmailInputLabel);
        SERIALIZED(Ref<Toggle>, OptInToggle);
        SERIALIZED(Ref<Label>, SendEmailPrivacyPolicyLabel);
        SERIALIZED(Ref<Label>, SendEmailHeaderLabel);
        SERIALIZED(Ref<Label>, SendEmailDescLabel);
        SERIALIZED(Ref<LabelButton>, EnterPinShortcutButton);
        SERIALIZED(Ref<SceneObject>, VerifyPinNode);
        SERIALIZED(Ref<Button>, LinkPinButton);
        SERIALIZED(Ref<InputLabel>, PinInputLabel);
        SERIALIZED(Ref<Button>, ResendPinButton);
        SERIALIZED(Ref<SceneObject>, ErrorPopUpNode);
        SERIALIZED(Ref<Label>, ErrorDescLabel);
        SERIALIZED(Ref<Button>, ErrorConfirmButton);
        SERIALIZED(Ref<Button>, ErrorCloseButton);
        SERIALIZED(Ref<SceneObject>, FinishConfirmationNode);
        SERIALIZED(Ref<Button>, FinishConfirmOKButton);
        SERIALIZED(Ref<SceneObject>, Finish2ndTimeConfirmationNode);
    };

    // A lower bound only: longer PINs pass too.
    static constexpr uint16_t MIN_PIN_CODE_LENGTH = 6;

    /// Only digits, and at least `MIN_PIN_CODE_LENGTH` of them.
    static bool IsPinValid(const std::string& pin);

    // Set it before ShowSendPage, which picks the header by it: VERIFIED means that an address is
    // being changed, not added.
    EVSState InitialEvsState = EVSState::INVALID;

    // Decides which finish page ShowFinishPage opens and whether the send page shows its
    // description.
    void SetHasLinkedBefore(bool hasLinkedBefore) { _hasLinkedBefore = hasLinkedBefore; }
    void ShowSendPage();
    void ShowPinPage();
    void ShowFinishPage();
    // Show a page first: it sets the text used for states that have none of their own.
    void ShowError(EVSState state);
    /// For the finish pages' buttons.
    void GoToInbox();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DTextLinkInputAction action) override;

    void HidePages();
    void UpdateSendButton();
    void SendEmailClicked();
    void LinkPinClicked();
    /// Tells why a greyed button cannot act, in an alert.
    void Alert(const char* key);

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<OutsideLinks> _outsideLinks{this};
    std::string _emailAddressInput;
    bool _optInChecked = false;
    bool _hasLinkedBefore = false;
    std::string _pinInput;
    // The error text of the page shown last, replaced by ShowSendPage and ShowPinPage.
    std::string _invalidErrorLocKey;
};

}  // namespace Taviolo
