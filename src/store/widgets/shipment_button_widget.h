#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "framework/tessark.h"

namespace Tessark {
class ABadgingController;
class Badge;
class DispatchSystem;
namespace UI {
class LockableFeature;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;

/// A shortcut into the shipments, on another screen: locked while the shipments are.
class ShipmentButtonWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    /// 0 opens the first shipment.
    void SetShipmentDefId(uint64_t shipmentDefId) { _shipmentDefId = shipmentDefId; }

private:
    void Clicked();

    Ref<ABadgingController> _badgingController;
    Ref<DispatchSystem> _dispatch;
    Ref<FeatureLockController> _featureLockController;
    uint64_t _shipmentDefId = 0;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED(Ref<LockableFeature>, _lock);
};

}  // namespace Taviolo
