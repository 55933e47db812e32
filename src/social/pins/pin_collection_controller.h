#pragma once

#include "framework/features/feature_controller.h"

namespace Taviolo {

/// The Pins tab of the collection.
class PinCollectionController : public AFeatureController {};

}  // namespace Taviolo
