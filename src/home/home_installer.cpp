#include "home/home_installer.h"

#include "engine/di/container.h"
#include "home/services/title_controller.h"

namespace Taviolo {

void InstallHome(Container& container) {
    container.Bind<TitleController>();
}

}  // namespace Taviolo
