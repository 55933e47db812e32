#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/controls/input_label.h"
#include "framework/popups/popup_view.h"

namespace Tessark {
class Procrastinator;
}

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

struct DAccountLinkViewAction {
    enum class Type { GenerateCode, EnterCode, VerifyCode, Cancel };

    Type ActionType{};
    std::string Code{};
};

/// The windows of an account link, one at a time, over the first page's choice between giving and taking a
/// code.
class AccountLinkView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, GenerateCodeButton);
        SERIALIZED(Ref<Button>, EnterCodeButton);
        SERIALIZED(std::vector<Ref<Button>>, CancelButtons);
        SERIALIZED(Ref<SceneObject>, GenerateCodeWindow);
        SERIALIZED(Ref<Label>, GeneratedCodeLabel);
        SERIALIZED(Ref<Label>, GeneratedCodeTimeLabel);
        SERIALIZED(Ref<SceneObject>, EnterCodeWindow);
        SERIALIZED(Ref<InputLabel>, EnterCodeInputField);
        SERIALIZED(Ref<Button>, EnterCodeSubmitButton);
        SERIALIZED(Ref<Button>, CancelEnterCodeButton);
        SERIALIZED(Ref<SceneObject>, GenerateVerifyCodeWindow);
        SERIALIZED(Ref<Label>, GeneratedVerificationCodeLabel);
        SERIALIZED(Ref<Label>, GeneratedVerificationCodeTimeLabel);
        SERIALIZED(Ref<SceneObject>, VerifyCodeInputWindow);
        SERIALIZED(Ref<InputLabel>, EnterVerificationCodeInputField);
        SERIALIZED(Ref<Label>, GeneratedCodeTimerLabelForVerifyWindow);
        SERIALIZED(Ref<Button>, VerifyCodeSubmitButton);
        SERIALIZED(Ref<SceneObject>, PrimaryAccountCompletionWindow);
        SERIALIZED(Ref<Button>, PrimaryAccountCompletionButton);
        SERIALIZED(Ref<SceneObject>, SecondaryAccountCompletionWindow);
        SERIALIZED(Ref<Button>, SecondaryAccountCompletionButton);
    };

    /// The first page shows while they are all hidden.
    void HideAllWindows();
    void ShowGeneratedCode(const std::string& code, DateTime expiry);
    void ShowVerificationCode(const std::string& code, DateTime expiry);
    void ShowVerifyCodeInput();
    void ShowPrimaryCompletion();
    void ShowSecondaryCompletion();
    void TickUpdate();

    /// The windows on which the back key does nothing.
    bool IsBackIgnored() const;
    /// The back key: cancels on the next frame from a shown code, leaves the code input, and otherwise
    /// closes.
    void HandleBack();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ShowOnly(const Ref<SceneObject>& window);
    void Report(DAccountLinkViewAction::Type type, std::string code = {});

    Inject<Procrastinator> _procrastinator{this};
    Ref<TimerLabel> _generatedCodeTimer;
    Ref<TimerLabel> _verificationCodeTimer;
    Ref<TimerLabel> _generatedCodeTimerForVerifyWindow;
};

}  // namespace Taviolo
