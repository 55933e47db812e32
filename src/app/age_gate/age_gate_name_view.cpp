/*
 * Reports each change of the name and the accept tap with the field's current text, and leaves the
 * verdict to the handler, which answers through ShowValidity.
 */
#include "app/age_gate/age_gate_name_view.h"

#include "app/kit/input/refused_input.h"
#include "player/model/player_extensions.h"

namespace Taviolo {

REGISTER_VIEW(AgeGateNameView);

void AgeGateNameView::ViewAssetLoaded() {
    using enum DAgeGateNameViewAction::Type;
    InputLabel& input = *Fields().UsernameInput;
    Fields().AcceptButton->Clicked.Add({this, [this] { Report(Submitted); }});
    input.ValueChanged.Add({this, [this] { Report(Entered); }});
    input.SetCharacterLimit(PlayerExtensions::MAX_USERNAME_LENGTH);
    // Judges the added character by the field's font alone; the text so far and the position are
    // ignored.
    const auto validate = [this](const std::string&, int, char32_t added) {
        return PlayerExtensions::UsernameInputValidator(Fields().UsernameInput->GetFont(), added);
    };
    input.ValidateInput = {this, validate};
    RefusedInput::Tell(input, this, _dispatchSystem, _lm, &PlayerExtensions::UsernameRefusalKey);
    // Accept stays disabled until a handler calls this with true.
    ShowValidity(false);
}

void AgeGateNameView::ShowValidity(bool isValid) {
    Fields().UsernameWarning->SetActive(!isValid);
    Fields().AcceptButton->SetInteractable(isValid);
}

void AgeGateNameView::Report(DAgeGateNameViewAction::Type type) {
    _dispatchSystem->Dispatch(DAgeGateNameViewAction{type, Fields().UsernameInput->Text()});
}

}  // namespace Taviolo
