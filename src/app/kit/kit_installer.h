#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// For the project container: the system dialogs.
void InstallSystemDialogs(Container& container);

/// For the game container: scrims, backdrop, download overlay and system messages, and the dialog managers
/// and view sequencer controllers of which every owner gets its own.
void InstallKit(Container& container);

}  // namespace Taviolo
