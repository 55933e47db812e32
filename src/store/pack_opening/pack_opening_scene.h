#pragma once

#include "framework/features/feature_scene.h"

namespace Taviolo {

/// The 3D scene behind a reveal.
class PackOpeningScene final : public Tessark::AFeatureScene {};

}  // namespace Taviolo
