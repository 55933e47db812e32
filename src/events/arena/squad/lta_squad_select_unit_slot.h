#pragma once

#include "battle/squad/squad_select_slots.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/logging/log.h"

namespace Tessark {
class AccountPrefs;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// An arena squad slot: besides its unit, the unit's rest with its countdown, the refresh that ends it and
/// its price, and the marks of a bonus unit and of one the arena raises to its common stats.
class LtaSquadSelectUnitSlot final : public SquadSelectUnitSlot, public Loggable<LogCategory::Ui> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const SquadSelectScene::WorldSlotMarker& worldSlotMarker, int index, bool enabled,
                    Gamedata::GameMode gameMode, Action finished) override;
    void Shutdown() override;
    void TickUpdate() override;
    void SetPositionToMarkerScreenPoint(Vector3 markerScreenPoint) override;

    /// The arena's own part of the slot's place on the stage.
    void SetLtaWorldSlotMarker(const LtaSquadSelectScene::LtaWorldSlotMarker& marker);
    /// The unit's prices are those of its next refresh; 0 for none.
    void SetLtaData(const Message<Serverproto::LimitedTimeArena>& ltaData, uint64_t staminaRefreshCost,
                    uint64_t gemRefreshCost, bool isBonusUnit);
    void UpdateStaminaUi(const Message<Serverproto::LimitedTimeArena>& ltaData, uint64_t staminaRefreshCost,
                         uint64_t gemRefreshCost);
    void PlayStaminaRefreshVfx();
    void RefreshCooldownWithStaminaPurchase();
    void RefreshCooldownWithGemPurchase(bool firstTimeGemPurchase, uint64_t gemPurchaseCount,
                                        uint64_t staminaRequiredCount);

    const Ref<CostButton>& RefreshStaminaButton() const { return _refreshStaminaButton; }

private:
    void HideStaminaUi();
    void LoadCostIcon(const Gamedata::InventoryItem* item);

    SERIALIZED(Ref<CostButton>, _refreshStaminaButton);
    SERIALIZED(Ref<SceneObject>, _staminaCooldownContainer);
    SERIALIZED(Ref<Label>, _staminaRefreshCountLabel);
    SERIALIZED(Ref<Label>, _staminaCooldownLabel);
    SERIALIZED(Ref<RectTransform>, _bottomRightInfoContainer);
    SERIALIZED(Ref<SceneObject>, _equalizationCalloutContainer);
    SERIALIZED(Ref<SceneObject>, _noStaminaRefreshesContainer);
    SERIALIZED(Ref<SceneObject>, _isBonusContainer);

    Ref<GamedataDomainController> _gameDataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<EventDomainController> _eventDc;
    Ref<SingleAssetRegistry> _staminaCostImageRegistry;
    Ref<TimerLabel> _staminaCooldownTimerLabel;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<AccountPrefs> _accountPrefs;
    Ref<ParticleSystem> _staminaRefreshVfx;
    Vector3 _bottomRightInfoContainerOffset;
};

}  // namespace Taviolo
