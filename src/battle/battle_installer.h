#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Binds what outlasts a battle. Each battle binds the rest in a container of its own.
void InstallBattle(Container& container);

}  // namespace Taviolo
