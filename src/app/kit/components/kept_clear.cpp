/*
 * Registers two marker types, which hold no data or behaviour.
 */
#include "app/kit/components/kept_clear.h"

namespace Taviolo {

REGISTER_TYPE(KeptClear);
REGISTER_TYPE(AlertPlace);

}  // namespace Taviolo
