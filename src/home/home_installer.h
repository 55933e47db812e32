#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Binds the title screen and the services that all screens share with home.
void InstallHome(Container& container);

}  // namespace Taviolo
