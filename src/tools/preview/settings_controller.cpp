/*
 * Loads the settings panel hidden, to be shown by its menu toggle, and reports finished once the
 * panel has loaded.
 */
#include "tools/preview/settings_controller.h"

#include "tools/preview/settings_view.h"

namespace Tessark::Vossel {

void SettingsController::Initialize(Action finished,
                                    [[maybe_unused]] const Ref<SceneObject>& previewContainer) {
    LoadView<SettingsView>({this, [finished](const Ref<SettingsView>&) { finished(); }}, false);
}

}  // namespace Tessark::Vossel
