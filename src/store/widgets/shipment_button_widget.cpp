/*
 * Turns a tap into a request to enter the store screen with a shipment context, provided the
 * Shipments feature is unlocked. Initialize must run before a tap, since it resolves the services
 * that Clicked uses; Shutdown undoes the badge registration and the click handler.
 */
#include "store/widgets/shipment_button_widget.h"

#include "app/services/feature_lock_controller.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/controls/lockable_feature.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_actions.h"
#include "framework/views/widget_dependency_container.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ShipmentButtonWidget);

void ShipmentButtonWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _button->Clicked.Add({this, &ShipmentButtonWidget::Clicked});
    _dispatch = dependencies->DispatchSystem();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    if (_badge) {
        _badgingController->RegisterBadge(_badge);
    }
    // The lock mark is set once here, while Clicked asks the controller anew at each tap.
    _lock->SetUnlocked(_featureLockController->IsUnlocked(Gamedata::LockableFeature::Shipments, false));
}

void ShipmentButtonWidget::Clicked() {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Shipments)) {
        return;
    }
    // _shipmentDefId is read at the tap, so SetShipmentDefId takes effect whether it is called
    // before or after Initialize.
    _dispatch->Dispatch(
        DEnterGameStateAction{TypeOf<StoreGameState>(),
                              New<StoreGameState::ShipmentContext>(_shipmentDefId, 0, std::string()), false});
}

void ShipmentButtonWidget::Shutdown() {
    if (_badge && _badgingController) {
        _badgingController->UnregisterBadge(_badge);
    }
    _button->Clicked.Clear();
    _dispatch = nullptr;
}

}  // namespace Taviolo
