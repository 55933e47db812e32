/*
 * Registers the home services with the container it is given, each under its own class. The
 * contextual message controller is also exposed as IContextualMessageController, so a consumer can
 * ask for the interface without naming the class that implements it.
 */
#include "home/home_installer.h"

#include "engine/di/container.h"
#include "home/services/alert_text_controller.h"
#include "home/services/contextual_message_conditions.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/home_service_utility.h"
#include "home/services/hud_controller.h"
#include "home/services/title_controller.h"
#include "home/services/toast_controller.h"

namespace Taviolo {

void InstallHome(Container& container) {
    container.Bind<TitleController>();
    container.Bind<HomeServiceUtility>();
    container.Bind<ContextualMessageController>().AlsoAs<IContextualMessageController>();
    container.Bind<ContextualMessageConditions>();
    container.Bind<HudController>();
    container.Bind<AlertTextController>();
    container.Bind<ToastController>();
}

}  // namespace Taviolo
