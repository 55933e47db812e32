/*
 * Registers the kit's classes with the dependency container, in two groups so that the system
 * dialogs can be installed apart from the rest.
 */
#include "app/kit/kit_installer.h"

#include "app/kit/backdrop/backdrop_controller.h"
#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/downloads/download_overlay_controller.h"
#include "app/kit/input/kept_drafts.h"
#include "app/kit/outside_links.h"
#include "app/kit/scrims/scrim_controller.h"
#include "app/kit/sequences/view_sequencer_controller.h"
#include "app/kit/system_message_util.h"
#include "engine/di/container.h"

namespace Taviolo {

void InstallSystemDialogs(Container& container) {
    container.Bind<SystemDialogManager>().AlsoAs<ISystemDialogManager>();
}

void InstallKit(Container& container) {
    container.Bind<ScrimController>();
    container.Bind<BackdropController>();
    container.Bind<DownloadOverlayController>();
    container.Bind<SystemMessageUtil>();
    // Shared, unlike the transient bindings below: the drafts live in the instance, so a second
    // one would not know what was typed through the first.
    container.Bind<KeptDrafts>();
    container.Bind<OutsideLinks>();
    // Transient, so that one owner's dialogs or sequences do not mix with another's.
    container.Bind<DialogManager>().Transient();
    container.Bind<ViewSequencerController>().Transient();
}

}  // namespace Taviolo
