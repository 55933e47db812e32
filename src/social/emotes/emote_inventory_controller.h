#pragma once

#include "framework/features/feature_controller.h"

namespace Taviolo {

/// The Emotes tab of the collection.
class EmoteInventoryController : public AFeatureController {};

}  // namespace Taviolo
