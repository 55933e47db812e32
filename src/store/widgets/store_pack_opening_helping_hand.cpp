/*
 * Restarts the optional fade at each enable, so a reused hand never stays at its faded-in end.
 */
#include "store/widgets/store_pack_opening_helping_hand.h"

#include "engine/animation/tween_animation.h"

namespace Taviolo {

REGISTER_TYPE(StorePackOpeningHelpingHand);

void StorePackOpeningHelpingHand::OnEnable() {
    if (_fadeTween) {
        _fadeTween->Restart();
    }
}

}  // namespace Taviolo
