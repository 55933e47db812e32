/*
 * Registers the reveal's scene type, which adds nothing to its base.
 */
#include "store/pack_opening/pack_opening_scene.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningScene);

}  // namespace Taviolo
