/*
 * Opens the consent popup and has its view read the consent states again when a status update is
 * dispatched.
 */
#include "app/privacy/privacy_settings_controller.h"

#include "app/privacy/privacy_settings_view.h"

namespace Taviolo {

REGISTER_TYPE(PrivacySettingsController);

void PrivacySettingsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<PrivacySettingsView>({this, [completed](const Ref<PrivacySettingsView>&) { completed(); }});
}

void PrivacySettingsController::HandleDispatchAction(DPrivacySettingsViewAction action) {
    if (action.ActionType != DPrivacySettingsViewAction::Type::UpdateStatus) {
        return;
    }
    // An update may find no view, and none is lost by that: the view refreshes its statuses itself
    // once loaded.
    if (const auto view = GetView<PrivacySettingsView>()) {
        view->RefreshStatuses();
    }
}

}  // namespace Taviolo
