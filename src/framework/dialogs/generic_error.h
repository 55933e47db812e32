#pragma once

#include "framework/tessark.h"

namespace Engine {
class Container;
}

namespace Tessark {

/// Tells the player in a system dialog that something went wrong that they can only try again, and runs
/// `acknowledged` once they have read it. For a load that a screen cannot do without and that has no other
/// way on: the screens go back the way the player came.
void ShowGenericError(Container& scope, Action acknowledged);

}  // namespace Tessark
