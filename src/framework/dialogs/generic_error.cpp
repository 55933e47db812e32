#include "framework/dialogs/generic_error.h"

#include "engine/di/container.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/localization/localization_manager.h"

namespace Tessark {
namespace {

constexpr std::string_view GENERIC_ERROR_KEY = "RPC_ERROR_GENERIC";
constexpr std::string_view GENERIC_ERROR_BUTTON_KEY = "DIALOG_OK";

}  // namespace

void ShowGenericError(Container& scope, Action acknowledged) {
    const Ref<ISystemDialogManager> dialogs = scope.Resolve<ISystemDialogManager>();
    if (dialogs->IsAnyDialogShowing()) {
        // Such as the fatal error of a bundle that could not be opened, whose answer starts the game again.
        return;
    }
    const Ref<LocalizationManager> lm = scope.Resolve<LocalizationManager>();
    const auto dialog = New<DialogContext>();
    dialog->Text = lm->Localize(GENERIC_ERROR_KEY);
    dialog->ButtonOneText = lm->Localize(GENERIC_ERROR_BUTTON_KEY);
    dialog->ButtonOneClicked = std::move(acknowledged);
    dialogs->Show(dialog);
}

}  // namespace Tessark
