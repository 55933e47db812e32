/*
 * Registers the marker type, which holds no data or behaviour.
 */
#include "app/kit/components/stage_window.h"

namespace Taviolo {

REGISTER_TYPE(StageWindow);

}  // namespace Taviolo
