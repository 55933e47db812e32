/*
 * Registers the transient scrim view, whose whole behaviour stands in the header.
 */
#include "app/kit/scrims/scrim_view.h"

namespace Taviolo {

REGISTER_VIEW(TransientScrimView);

}  // namespace Taviolo
