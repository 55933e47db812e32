/*
 * Registers three marker types, which hold no data or behaviour.
 */
#include "app/kit/components/put_away.h"

namespace Taviolo {

REGISTER_TYPE(PutAway);
REGISTER_TYPE(TuckedPastTheEdge);
REGISTER_TYPE(PeeksAtItsEnd);

}  // namespace Taviolo
