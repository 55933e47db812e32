#pragma once

#include "framework/tessark.h"

namespace Taviolo {

class BootstrapConfig;

/// The framework's services. It applies the configuration's log levels first.
namespace ProjectInstaller {
void InstallBindings(Container& container, const Ref<BootstrapConfig>& config);
}

/// The game's services, in a child of the project's container.
namespace GameInstaller {
void InstallBindings(Container& container);
}

}  // namespace Taviolo
