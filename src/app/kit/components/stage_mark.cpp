/*
 * Registers the marker type, which holds no data or behaviour.
 */
#include "app/kit/components/stage_mark.h"

namespace Taviolo {

REGISTER_TYPE(StageMark);

}  // namespace Taviolo
