#pragma once

#include "framework/tabs/tab_view.h"

namespace Taviolo {

/// The row of the activity screen's tabs, in the order of `PlayerActivityGameState::Tab`.
class PlayerActivityTabView final : public ATabView {};

}  // namespace Taviolo
