/*
 * Registers the marker type, which holds no data or behaviour.
 */
#include "app/kit/components/faded_look.h"

namespace Taviolo {

REGISTER_TYPE(FadedLook);

}  // namespace Taviolo
