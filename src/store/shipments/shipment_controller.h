#pragma once

#include "framework/features/feature_controller.h"

namespace Taviolo {

/// Runs the store's shipment tab, in place of the store controller. It reads the selection of a
/// `StoreGameState::ShipmentContext`.
class ShipmentController : public AFeatureController {};

}  // namespace Taviolo
