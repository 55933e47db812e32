/*
 * Shows one unit's state by passing it on to component objects, some of which a bar may lack, and
 * keeps the bar over its unit on screen. The bar is pooled: Reinitialize wipes what the last unit
 * left, then SetBattleUnit binds the next one and sizes the bar. TickUpdate advances decay and the
 * components, while the late update places the bar and hides it behind the camera. Visibility and
 * alpha are separate states that meet in SetVisible. Attached HUD elements are kept by name and
 * belong to the bar, which shuts them down and destroys them on removal.
 */
#include "battle/hud/battle_health_bar.h"

#include <cmath>

#include "app/kit/widgets/generic_bar_pip_component.h"
#include "app/services/feature_lock_controller.h"
#include "battle/hud/battle_health_bar_ability_strength_component.h"
#include "battle/hud/battle_health_bar_damage_react_component.h"
#include "battle/hud/battle_health_bar_health_and_shield_component.h"
#include "battle/hud/battle_hud_element.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBar);
REGISTER_TYPE(StaticBattleHealthBar);

void BattleHealthBar::Initialize() {
    _healthAndShieldComponent->Initialize();
}

void BattleHealthBar::Shutdown() {
    _healthAndShieldComponent->Shutdown();
    RemoveAllHudElements();
}

void BattleHealthBar::Reinitialize() {
    // Without a unit, UpdateScreenPosition returns early, so the bar stays put until
    // SetBattleUnit.
    _battleUnit = nullptr;
    _healthAndShieldComponent->ResetState();
    _damageReactComponent->ResetState();
    if (_buffIconsComponent) {
        _buffIconsComponent->ResetState();
    }
    if (_abilityStrengthComponent) {
        _abilityStrengthComponent->ResetState();
    }
    // The engine attaches these to a unit, not to a bar: a bar taken for another unit must not keep the
    // gauges of the one it served before.
    RemoveAllHudElements();
    _hpDecay = 0;
    // Set before the alpha, because SetCanvasGroupAlpha applies whatever `_visible` holds; the
    // other way round, a bar that was hidden would stay at 0.
    _visible = true;
    SetCanvasGroupAlpha(1.0f);
}

void BattleHealthBar::TickUpdate() {
    // Decay is in health points a second, but the component takes a share of full health. With a
    // decay of 50, a maximum of 1000 and a step of 0.1 s, 5 points are lost, which is 0.005. The
    // check on `_maxHp` keeps the division from being by zero.
    if (_hpDecay != 0 && _maxHp != 0) {
        const float lostHp = Chronos::BattleDeltaTimeS() * static_cast<float>(_hpDecay);
        _healthAndShieldComponent->DecayHealth(lostHp / static_cast<float>(_maxHp));
    }
    _healthAndShieldComponent->UpdateColor();
    _damageReactComponent->TickUpdate();
    // Undoes the 0 that UpdateScreenPosition sets for a unit behind the camera; the late update
    // sets it again if the unit is still there. An alpha set from elsewhere therefore lasts no
    // longer than the next tick, while a bar hidden by SetVisible stays hidden.
    SetCanvasGroupAlpha(1.0f);
    if (_abilityStrengthComponent) {
        _abilityStrengthComponent->TickUpdate();
    }
}

void BattleHealthBar::SetBattleUnit(const Ref<BattleUnit>& unit, uint32_t maxHp) {
    // The unit must not be null, as its owner is read below. Both fields are set first because
    // GetNumOfPips works from them.
    _battleUnit = unit;
    _maxHp = maxHp;
    GetComponent<RectTransform>()->SetSize(unit->Owner() == BattleUnitOwnership::Self ? _ownedSize
                                                                                      : _unOwnedSize);
    if (_healthPipComponent &&
        !_featureLockController->IsDisabled(Gamedata::LockableFeature::HealthBarPips)) {
        _healthPipComponent->SetPipSize(GetNumOfPips());
    }
    _healthAndShieldComponent->SetBattleUnit(unit);
}

// With no unit set, the count is the one for an enemy's bar.
uint32_t BattleHealthBar::GetNumOfPips() const {
    return _gamedataDC->GetNumOfPipsHealthBar(
        _maxHp, _battleUnit ? _battleUnit->Owner() : BattleUnitOwnership::Enemy);
}

void BattleHealthBar::ShowHealth(const DBattleHealthAction& health) {
    SetHealthAndShieldPercent(health.HealthPercent, health.ShieldPercent, health.ApplyImmediate);
    SetSpeed(health.SpeedBarPercent);
    SetCcImmune(health.IsCcImmune);
}

void BattleHealthBar::SetHealthAndShieldPercent(float health, float shield, bool setImmediate) {
    _healthAndShieldComponent->SetHealthAndShieldPercent(health, shield, false, setImmediate);
}

void BattleHealthBar::SetCcImmune(bool isImmune) {
    _healthAndShieldComponent->SetCcImmune(isImmune);
}

void BattleHealthBar::SetAllowLowHealthAlert(bool allow) {
    _healthAndShieldComponent->SetAllowLowHealthAlert(allow);
}

void BattleHealthBar::StopLowHealthAlert() {
    _healthAndShieldComponent->StopLowHealthAlert();
}

void BattleHealthBar::SetBuffIconPoolDelegates(BattleHealthBarsView::SpawnBattleBuffIcon spawn,
                                               BattleHealthBarsView::DespawnBattleBuffIcon despawn) {
    if (_buffIconsComponent) {
        _buffIconsComponent->SetBuffIconPoolDelegates(std::move(spawn), std::move(despawn));
    }
}

void BattleHealthBar::SetBuffStatsPoolDelegates(BattleHealthBarsView::SpawnBattleBuffStats spawn,
                                                BattleHealthBarsView::DespawnBattleBuffStats despawn) {
    if (_buffIconsComponent) {
        _buffIconsComponent->SetBuffStatsPoolDelegates(std::move(spawn), std::move(despawn));
    }
}

int BattleHealthBar::UpdateBuffIcons(uint32_t maxBuffIconCount,
                                     BattleHealthBarBuffIconsComponent::Effects effects,
                                     const BattleBuffIconUiData& uiData, LocalizationManager& lm) {
    // A bar without the icons component reports 0 effects shown.
    return _buffIconsComponent ? _buffIconsComponent->UpdateBuffIcons(maxBuffIconCount, effects, uiData, lm)
                               : 0;
}

void BattleHealthBar::GetAllCurrentBuffTypes(std::set<uint32_t>& iconTypes) const {
    if (_buffIconsComponent) {
        _buffIconsComponent->GetAllCurrentBuffTypes(iconTypes);
    }
}

Ref<RectTransform> BattleHealthBar::GetBuffIconPointAt(uint32_t iconType) const {
    return _buffIconsComponent ? _buffIconsComponent->GetBuffIconPointAt(iconType) : nullptr;
}

void BattleHealthBar::SetAffinityIcon(const Ref<Sprite>& sprite) {
    if (_abilityStrengthComponent) {
        _abilityStrengthComponent->SetAffinityIcon(sprite);
    }
}

void BattleHealthBar::SetAbilityStrength(BattleAbilityStrength strength) {
    if (_abilityStrengthComponent) {
        _abilityStrengthComponent->SetAbilityStrength(strength);
    }
}

void BattleHealthBar::SetVisible(bool visible) {
    _visible = visible;
    // Hiding leaves the desired alpha alone. If the alpha is set to 0.5 while the bar is hidden,
    // the canvas stays at 0, and SetVisible(true) then brings it to 0.5.
    _canvasGroup->SetAlpha(visible ? _canvasGroupDesiredAlpha : 0.0f);
}

void BattleHealthBar::SetCanvasGroupAlpha(float alpha) {
    _canvasGroupDesiredAlpha = alpha;
    SetVisible(_visible);
}

void BattleHealthBar::AttachHudElement(const std::string& elementName, const Ref<SceneObject>& root,
                                       const Ref<WidgetDependencyContainer>& dependencies) {
    // The old element has to go first: overwriting its map entry would drop it without Shutdown or
    // Destroy.
    RemoveHudElement(elementName);
    const Ref<RectTransform> rect = root->GetComponent<RectTransform>();
    rect->SetParent(GetTransform());
    // Zero offsets and unit scale fit the element to its anchors within the bar, whatever
    // placement it had before. The root needs a RectTransform, which is used unchecked.
    rect->SetOffsets({}, {});
    rect->SetLocalScale(Vector3::One());
    const HudElement& element =
        _hudElements[elementName] = {root, root->GetComponentsInChildren<BattleHudElement>()};
    for (BattleHudElement* component : element.Components) {
        component->Initialize(dependencies);
    }
}

void BattleHealthBar::SetValue(std::string_view valueName, float value) {
    LogInfo("{0} -> {1}", valueName, value);
    // Elements whose root was destroyed elsewhere are dropped first, since their component
    // pointers no longer hold. The value then goes to all components that remain, with no
    // filtering by name here.
    std::erase_if(_hudElements, [](const auto& entry) { return !entry.second.RootObject; });
    for (const auto& [name, element] : _hudElements) {
        for (BattleHudElement* component : element.Components) {
            component->SetValue(valueName, value);
        }
    }
}

// Takes the name by value because RemoveAllHudElements passes the entry's own key, which dies with
// the entry.
void BattleHealthBar::RemoveHudElement(std::string elementName) {
    // The entry leaves the map before its components shut down, so they can no longer be reached
    // through it. If the root is already gone, the entry is just discarded and its pointers are
    // not touched.
    const auto entry = _hudElements.extract(elementName);
    if (!entry || !entry.mapped().RootObject) {
        return;
    }
    for (BattleHudElement* component : entry.mapped().Components) {
        component->Shutdown();
    }
    entry.mapped().RootObject->Destroy();
}

void BattleHealthBar::RemoveAllHudElements() {
    // Reads the first entry afresh each time round, as the call erases it. That also holds for an
    // entry with a dead root, so the loop ends.
    while (!_hudElements.empty()) {
        RemoveHudElement(_hudElements.begin()->first);
    }
}

void BattleHealthBar::UpdateScreenPosition() {
    const Ref<Camera> camera = Camera::Main();
    if (!_battleUnit || !camera) {
        return;
    }
    Vector3 point = camera->WorldToScreenPoint(_battleUnit->GetHealthBarPosition());
    // A negative depth means the unit is behind the camera, where the projected x and y are of no
    // use for placing the bar.
    if (point.z < 0.0f) {
        SetCanvasGroupAlpha(0.0f);
        return;
    }
    // Replaces x alone; the height still comes from the health bar position.
    if (const Ref<Transform> horizontalRef = _battleUnit->GetHealthBarHorizontalRef()) {
        point.x = camera->WorldToScreenPoint(horizontalRef->Position()).x;
    }
    const RectTransform& rect = *GetComponent<RectTransform>();
    // Half the bar's size on screen, used as a margin for its centre. For a bar 200 wide in an
    // area 1000 wide, x is held between 100 and 900, so 30 becomes 100 and 950 becomes 900. If the
    // area is narrower than the bar, the lower limit wins.
    const Vector2 half = rect.Size() * rect.WorldScale().XY() / 2.0f;
    // On whole pixels, as its marks are: a bar that follows its unit then keeps them where they are within
    // it, and the canvas only moves it.
    const Vector2 place = Max(half, Min(point.XY(), Screen::SafeArea().Size() - half));
    GetTransform()->SetPosition(Vector3(std::round(place.x), std::round(place.y), 0.0f));
}

}  // namespace Taviolo
