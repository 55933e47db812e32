/*
 * Turns button clicks into dispatched actions and shows at most one of six windows at a time. The
 * windows' active flags are this view's only record of the step the player is on, and both
 * back-key methods read them. Opening or leaving the code input is settled here, while steps that
 * need an answer go out through Report and come back as calls to the public Show methods.
 */
#include "app/account_link/account_link_view.h"

#include "engine/scene/scene_object.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/procrastinator.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

class InitialGameState;

REGISTER_VIEW(AccountLinkView);

void AccountLinkView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    using enum DAccountLinkViewAction::Type;
    SerializedFields& fields = Fields();
    fields.GenerateCodeButton->Clicked.Add({this, [this] { Report(GenerateCode); }});
    fields.EnterCodeButton->Clicked.Add({this, [this] { ShowOnly(Fields().EnterCodeWindow); }});
    fields.EnterCodeSubmitButton->Clicked.Add(
        {this, [this] { Report(EnterCode, Fields().EnterCodeInputField->Text()); }});
    // Dispatches nothing: up to a submit, the entry window has reported nothing that would need
    // cancelling.
    fields.CancelEnterCodeButton->Clicked.Add({this, &AccountLinkView::HideAllWindows});
    fields.VerifyCodeSubmitButton->Clicked.Add(
        {this, [this] { Report(VerifyCode, Fields().EnterVerificationCodeInputField->Text()); }});
    fields.PrimaryAccountCompletionButton->Clicked.Add({this, &AccountLinkView::ClosePopupView});
    fields.SecondaryAccountCompletionButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DEnterGameStateAction{TypeOf<InitialGameState>()}); }});
    for (const Ref<Button>& button : fields.CancelButtons) {
        button->Clicked.Add({this, [this] { Report(Cancel); }});
    }
    // The Show methods use these timers without a null check, so they may be called only once this
    // has run. TickUpdate does check, and may run sooner.
    _generatedCodeTimer = New<TimerLabel>(fields.GeneratedCodeTimeLabel, _lm);
    _verificationCodeTimer = New<TimerLabel>(fields.GeneratedVerificationCodeTimeLabel, _lm);
    _generatedCodeTimerForVerifyWindow = New<TimerLabel>(fields.GeneratedCodeTimerLabelForVerifyWindow, _lm);
    HideAllWindows();
}

void AccountLinkView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    // Clear drops every handler of a button, so a button that gets a handler in ViewAssetLoaded
    // needs a place in this list too.
    for (const Ref<Button>& button :
         {fields.GenerateCodeButton, fields.EnterCodeButton, fields.EnterCodeSubmitButton,
          fields.CancelEnterCodeButton, fields.VerifyCodeSubmitButton, fields.PrimaryAccountCompletionButton,
          fields.SecondaryAccountCompletionButton}) {
        button->Clicked.Clear();
    }
    for (const Ref<Button>& button : fields.CancelButtons) {
        button->Clicked.Clear();
    }
    APopupView::ViewShuttingDown();
}

void AccountLinkView::TickUpdate() {
    for (const Ref<TimerLabel>& timer :
         {_generatedCodeTimer, _verificationCodeTimer, _generatedCodeTimerForVerifyWindow}) {
        if (timer) {
            timer->TickUpdate();
        }
    }
}

void AccountLinkView::HideAllWindows() {
    ShowOnly(nullptr);
}

void AccountLinkView::ShowOnly(const Ref<SceneObject>& window) {
    SerializedFields& fields = Fields();
    for (const Ref<SceneObject>& each :
         {fields.GenerateCodeWindow, fields.EnterCodeWindow, fields.GenerateVerifyCodeWindow,
          fields.VerifyCodeInputWindow, fields.PrimaryAccountCompletionWindow,
          fields.SecondaryAccountCompletionWindow}) {
        // With EnterCodeWindow passed in, the comparison is true once and false five times. With
        // nullptr it is false for all six, which is how HideAllWindows works.
        each->SetActive(each == window);
    }
}

void AccountLinkView::ShowGeneratedCode(const std::string& code, DateTime expiry) {
    ShowOnly(Fields().GenerateCodeWindow);
    Fields().GeneratedCodeLabel->SetText(code);
    _generatedCodeTimer->SetExpireTimeUtc(expiry);
    // The same link code goes on counting down in the verify window. ShowVerifyCodeInput sets no
    // time itself, so that label relies on this call having come first.
    _generatedCodeTimerForVerifyWindow->SetExpireTimeUtc(expiry);
}

void AccountLinkView::ShowVerificationCode(const std::string& code, DateTime expiry) {
    ShowOnly(Fields().GenerateVerifyCodeWindow);
    Fields().GeneratedVerificationCodeLabel->SetText(code);
    _verificationCodeTimer->SetExpireTimeUtc(expiry);
}

void AccountLinkView::ShowVerifyCodeInput() {
    ShowOnly(Fields().VerifyCodeInputWindow);
}

void AccountLinkView::ShowPrimaryCompletion() {
    ShowOnly(Fields().PrimaryAccountCompletionWindow);
}

void AccountLinkView::ShowSecondaryCompletion() {
    ShowOnly(Fields().SecondaryAccountCompletionWindow);
}

// What is left is the first page, the shown link code and the code input, the three cases that
// HandleBack tells apart.
bool AccountLinkView::IsBackIgnored() const {
    const SerializedFields& fields = Fields();
    return fields.GenerateVerifyCodeWindow->IsActiveSelf() || fields.VerifyCodeInputWindow->IsActiveSelf() ||
           fields.PrimaryAccountCompletionWindow->IsActiveSelf() ||
           fields.SecondaryAccountCompletionWindow->IsActiveSelf();
}

// Does not ask IsBackIgnored itself, so the caller must do that first: on a completion window, for
// instance, the last branch would close the popup.
void AccountLinkView::HandleBack() {
    if (Fields().GenerateCodeWindow->IsActiveSelf()) {
        _procrastinator->Delay({this, [this] { Report(DAccountLinkViewAction::Type::Cancel); }});
    } else if (Fields().EnterCodeWindow->IsActiveSelf()) {
        HideAllWindows();
    } else {
        ClosePopupView();
    }
}

// Only the two submit buttons pass a code; GenerateCode and Cancel go out with an empty one.
void AccountLinkView::Report(DAccountLinkViewAction::Type type, std::string code) {
    _dispatchSystem->Dispatch(DAccountLinkViewAction{type, std::move(code)});
}

}  // namespace Taviolo
