#pragma once

#include "framework/features/feature_scene.h"

namespace Taviolo {

/// The room in which a unit's model stands on the unit screens.
class UnitDetailsScene final : public AFeatureScene {};

}  // namespace Taviolo
