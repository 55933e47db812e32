#pragma once

#include "framework/features/feature_scene.h"

namespace Taviolo {

/// The workshop in which a unit tries on its gear.
class UnitGearScene final : public AFeatureScene {};

}  // namespace Taviolo
