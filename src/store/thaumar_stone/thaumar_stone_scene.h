#pragma once

#include "framework/features/feature_scene.h"

namespace Taviolo {

/// The showroom in which a unit tries on its stones.
class ThaumarStoneScene final : public AFeatureScene {};

}  // namespace Taviolo
