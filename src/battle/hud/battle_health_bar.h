#pragma once

#include <map>
#include <string>

#include "battle/hud/battle_health_bar_buff_icons_component.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_bar_actions.h"
#include "engine/ui/canvas_group.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

class BattleHealthBarAbilityStrengthComponent;
class BattleHealthBarDamageReactComponent;
class BattleHealthBarHealthAndShieldComponent;
class BattleHudElement;
class FeatureLockController;
class GamedataDomainController;
class GenericBarPipComponent;

/// The bar that floats over one unit: its health, shield and turn meter, its affinity and status effects, and
/// whatever elements the engine attaches.
class BattleHealthBar : public Component,
                        public IComponentArchetypePooledItem,
                        public Loggable<LogCategory::Battle> {
public:
    void Initialize() final;
    void Shutdown() final;
    void Reinitialize() final;
    void TickUpdate();

    /// Null until one is set.
    const Ref<BattleUnit>& GetBattleUnit() const { return _battleUnit; }
    void SetBattleUnit(const Ref<BattleUnit>& unit, uint32_t maxHp);
    uint32_t GetNumOfPips() const;

    /// All that the action says of the unit.
    void ShowHealth(const DBattleHealthAction& health);
    void SetHealthAndShieldPercent(float health, float shield, bool setImmediate);
    void SetSpeed(float speed) { _speedFill->SetFillAmount(speed); }
    void SetCcImmune(bool isImmune);
    /// In health points a second of battle time.
    void SetHpDecay(uint32_t hpDecay) { _hpDecay = hpDecay; }
    void SetAllowLowHealthAlert(bool allow);
    void StopLowHealthAlert();

    void SetBuffIconPoolDelegates(BattleHealthBarsView::SpawnBattleBuffIcon spawn,
                                  BattleHealthBarsView::DespawnBattleBuffIcon despawn);
    void SetBuffStatsPoolDelegates(BattleHealthBarsView::SpawnBattleBuffStats spawn,
                                   BattleHealthBarsView::DespawnBattleBuffStats despawn);
    /// Gives the number of effects shown.
    int UpdateBuffIcons(uint32_t maxBuffIconCount, BattleHealthBarBuffIconsComponent::Effects effects,
                        const BattleBuffIconUiData& uiData, LocalizationManager& lm);
    void GetAllCurrentBuffTypes(std::set<uint32_t>& iconTypes) const;
    Ref<RectTransform> GetBuffIconPointAt(uint32_t iconType) const;

    void SetAffinityIcon(const Ref<Sprite>& sprite);
    void SetAbilityStrength(BattleAbilityStrength strength);

    void SetVisible(bool visible);
    /// Takes effect whenever the bar is visible.
    void SetCanvasGroupAlpha(float alpha);

    /// Takes the place of an element of the same name.
    void AttachHudElement(const std::string& elementName, const Ref<SceneObject>& root,
                          const Ref<WidgetDependencyContainer>& dependencies);
    void SetValue(std::string_view valueName, float value);
    void RemoveHudElement(std::string elementName);

protected:
    /// Follows the unit, within the screen.
    virtual void UpdateScreenPosition();

private:
    struct HudElement {
        Ref<SceneObject> RootObject;
        /// Good for as long as the root is.
        std::vector<BattleHudElement*> Components;
    };

    void OnLateUpdate() final { UpdateScreenPosition(); }
    void RemoveAllHudElements();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<FeatureLockController> _featureLockController{this};

    SERIALIZED(Ref<BattleHealthBarHealthAndShieldComponent>, _healthAndShieldComponent);
    SERIALIZED(Ref<BattleHealthBarDamageReactComponent>, _damageReactComponent);
    SERIALIZED_OPTIONAL(Ref<GenericBarPipComponent>, _healthPipComponent);
    SERIALIZED_OPTIONAL(Ref<BattleHealthBarBuffIconsComponent>, _buffIconsComponent);
    SERIALIZED_OPTIONAL(Ref<BattleHealthBarAbilityStrengthComponent>, _abilityStrengthComponent);
    /// For the local player's own units, and for all others.
    SERIALIZED(Vector2, _ownedSize);
    SERIALIZED(Vector2, _unOwnedSize);
    SERIALIZED(Ref<Image>, _speedFill);
    SERIALIZED(Ref<CanvasGroup>, _canvasGroup);

    Ref<BattleUnit> _battleUnit;
    uint32_t _maxHp = 0;
    uint32_t _hpDecay = 0;
    bool _visible = true;
    float _canvasGroupDesiredAlpha = 1.0f;
    std::map<std::string, HudElement> _hudElements;
};

/// A bar that stays where its template has placed it.
class StaticBattleHealthBar final : public BattleHealthBar {
private:
    void UpdateScreenPosition() override {}
};

}  // namespace Taviolo
