#pragma once

#include <map>

#include "battle/hud/battle_health_bar.h"
#include "engine/ui/raw_image.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark {
class AssetRegistry;
}

namespace Taviolo {

class BattleAbilityCardWidget;
class PressEventHandler;

/// A boss's panel: its name and portrait, its health and status effects, and how far its abilities have
/// charged. Once the boss has fallen, the name and a darkened portrait stay.
class BattleBossHudWidget final
    : public Component,
      public Handles<DBattleHealthAction, DBattleHpDecayAction, DBattleEnemyHandUpdateAction,
                     DBattleCastStatusAction, DBattleUnitEffectStatusesChangedAction,
                     DBattleUnitsControllerAction> {
public:
    enum class Alignment { Left, Right };

    static constexpr int INITIAL_UNIT_CARD_POOL_SIZE = 3;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    // Forwarded to the bar.
    void SetBuffIconPoolDelegates(BattleHealthBarsView::SpawnBattleBuffIcon spawn,
                                  BattleHealthBarsView::DespawnBattleBuffIcon despawn);
    void SetBuffStatsPoolDelegates(BattleHealthBarsView::SpawnBattleBuffStats spawn,
                                   BattleHealthBarsView::DespawnBattleBuffStats despawn);
    void Shutdown();
    void TickUpdate() { _bossHealthBar->TickUpdate(); }
    void Show(bool show) { GetSceneObject()->SetActive(show); }

    /// Does nothing for the unit that it shows already.
    void SetUnit(const Ref<BattleUnit>& unit, uint32_t maxHealth);
    void ClearUnit();
    /// The unit's health, shield, speed and crowd-control immunity as a health record tells them.
    void ShowHealth(const DBattleHealthAction& health);
    void UpdateBuffIcons(BattleHealthBarBuffIconsComponent::Effects effects,
                         const BattleBuffIconUiData& uiData, LocalizationManager& lm);

private:
    void HandleDispatchAction(DBattleHealthAction action) override;
    void HandleDispatchAction(DBattleHpDecayAction action) override;
    void HandleDispatchAction(DBattleEnemyHandUpdateAction action) override;
    void HandleDispatchAction(DBattleCastStatusAction action) override;
    void HandleDispatchAction(DBattleUnitEffectStatusesChangedAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;

    bool Shows(uint32_t unitId) const;
    void AddCard(const Message<BattleBootstrap::Ability>& ability);
    void ReturnCards();
    /// Null also while the card's icon is loading.
    Ref<BattleAbilityCardWidget> FindCard(uint32_t abilityId) const;
    void UpdateImpairmentStatus();
    void OnUnitDeath();
    void SetBuffPressArea(int buffCount);
    void BuffsLongPressed();

    SERIALIZED(Ref<BattleHealthBar>, _bossHealthBar);
    SERIALIZED(Ref<Label>, _bossNameTitle);
    SERIALIZED(Ref<RawImage>, _characterImage);
    SERIALIZED(Ref<BattleAbilityCardWidget>, _abilityTemplate);
    SERIALIZED(Alignment, _alignment);
    SERIALIZED(Color, _aliveTintColor, Color::White());
    SERIALIZED(Color, _deadTintColor, Color::Gray());
    SERIALIZED(uint32_t, _maxBuffIconCount);
    SERIALIZED(Ref<RectTransform>, _buffLongPressRect);
    SERIALIZED(float, _buffAreaWidthPerBuff, 70.0f);
    SERIALIZED(Ref<PressEventHandler>, _buffPressHandler);

    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<SingleAssetRegistry> _characterImageRegistry;
    Ref<AssetRegistry> _assetRegistry;
    Ref<ComponentArchetypePool<BattleAbilityCardWidget>> _unitCardWidgets;
    /// By ability id.
    std::map<uint32_t, Ref<BattleAbilityCardWidget>> _widgetLookup;
    /// Null while no living boss is shown.
    Ref<BattleUnit> _unit;
};

}  // namespace Taviolo
