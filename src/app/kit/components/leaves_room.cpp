/*
 * Registers a mark whose one field is an optional reference.
 */
#include "app/kit/components/leaves_room.h"

namespace Taviolo {

REGISTER_TYPE(LeavesRoom);

}  // namespace Taviolo
