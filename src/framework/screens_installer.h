#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// For the project container: the input system and the view controller.
void InstallViews(Container& container);

/// For the game container: popups, the back history, press feedback and the app's focus and pause actions.
/// The app adds its own `GameStateMachine` and `GameStateRoles`.
void InstallScreens(Container& container);

}  // namespace Tessark
