/*
 * Registers the tab row's view class, which adds nothing to `ATabView`.
 */
#include "home/activities/player_activity_tab_view.h"

namespace Taviolo {

REGISTER_VIEW(PlayerActivityTabView);

}  // namespace Taviolo
