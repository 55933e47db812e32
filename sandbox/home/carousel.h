#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// From now on home's carousel also offers two packs of the store. It offers none at first: the tours of
/// home visit every widget that it shows, and a pack's buy buttons come and go as the carousel turns.
void OfferPacksOnTheCarousel(World& world);

}  // namespace Taviolo::Sandbox
