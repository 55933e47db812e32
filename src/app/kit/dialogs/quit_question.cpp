/*
 * Builds the quit request and hands it to the given manager, whose stack decides whether the
 * question is asked at all.
 */
#include "app/kit/dialogs/quit_question.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "engine/scene/runtime.h"
#include "engine/ui/input.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

void QuitQuestion::Ask(ADialogManager& dialogs, LocalizationManager& texts) {
    if (!dialogs.IsAnyDialogShowing()) {
        AskOverDialog(dialogs, texts);
    }
}

void QuitQuestion::AskOverDialog(ADialogManager& dialogs, LocalizationManager& texts) {
    // Asking twice would stack or restart the same question.
    if (dialogs.IsShowing(ID)) {
        return;
    }
    const auto dialog = New<DialogContext>();
    dialog->Id = ID;
    dialog->Text = texts.Localize("HOME_QUIT_DIALOG_TEXT");
    dialog->ButtonOneText = texts.Localize("HOME_QUIT_DIALOG_CONFIRM");
    dialog->CancelText = texts.Localize("HOME_QUIT_DIALOG_CANCEL");
    dialog->ButtonOneClicked = &Runtime::Quit;
    // Being cancellable also lets the back key close the question: the manager's `TickUpdate`
    // dismisses on that key only when the type is not `None`.
    dialog->CancelType = DialogContext::CancelTypeEnum::ButtonAndScrim;
    dialogs.Show(dialog);
    // The press that asked the question must not answer it as well, whichever ticks first this frame.
    Input::ConsumePress(Key::Escape);
}

}  // namespace Taviolo
