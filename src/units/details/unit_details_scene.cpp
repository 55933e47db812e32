/*
 * Registers the scene type, which adds no behaviour to its feature scene base.
 */
#include "units/details/unit_details_scene.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsScene);

}  // namespace Taviolo
