/*
 * Gives units on the stage a pooled health bar and keeps it up to date from dispatched actions.
 * _activeHealthBars maps a unit's id to its bar; handlers look the bar up there and do nothing
 * when the unit has none. ViewAssetLoaded has to build the pools before a bar can be spawned, and
 * the bars borrow their effect icons and labels from _buffPools. Extra HUD elements load
 * asynchronously, and _loadingHudElements records which of them are still wanted.
 */
#include "battle/hud/battle_health_bars_view.h"

#include "battle/hud/battle_health_bar.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/graphic.h"
#include "framework/assets/asset_registry.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(BattleHealthBarsView);

void BattleHealthBarsView::TickUpdate() {
    const Ref<Camera> camera = Camera::Main();
    // Without a main camera the distances are measured from the world origin.
    const Vector3 eye = camera ? camera->GetTransform()->Position() : Vector3::Zero();
    const auto distance = [eye](const BattleHealthBar* bar) {
        return (bar->GetBattleUnit()->Position() - eye).LengthSquared();
    };
    _sortedActiveHealthBars.clear();
    for (const auto& [unitId, bar] : _activeHealthBars) {
        bar->TickUpdate();
        // Inserts each bar into a list kept in order from farthest to nearest, so squared
        // distances 9, 25 and 4 end up as 25, 9, 4. The nearest bar gets the highest sibling index
        // and is drawn over the others. Squared lengths give the same order without a square root.
        const auto place =
            std::ranges::upper_bound(_sortedActiveHealthBars, distance(bar.Get()), std::greater(), distance);
        _sortedActiveHealthBars.insert(place, bar.Get());
    }
    int index = 0;
    for (const BattleHealthBar* bar : _sortedActiveHealthBars) {
        bar->GetTransform()->SetSiblingIndex(index++);
    }
}

std::set<uint32_t> BattleHealthBarsView::GetAllCurrentBuffTypes() const {
    std::set<uint32_t> iconTypes;
    for (const auto& [unitId, bar] : _activeHealthBars) {
        bar->GetAllCurrentBuffTypes(iconTypes);
    }
    return iconTypes;
}

Ref<BattleHealthBar> BattleHealthBarsView::FindHealthBar(uint32_t unitId) const {
    return Lists::ValueOr(_activeHealthBars, unitId);
}

void BattleHealthBarsView::ViewAssetLoaded() {
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    // Without constants the limit is 0, so effects show no icons.
    _maxOverheadIconCount = constants != nullptr ? constants->OverheadIconMaxCount() : 0;
    _dispatchSystem->Register(this);
    // Shown and hidden first by an ability's camera, late in a fight.
    DispatchSystem::NumberActionType<DShowHealthBarAction>();
    EngineUtil::SetActive(Fields().HealthBarArchetype, false);
    _healthBarPool = New<ComponentArchetypePool<BattleHealthBar>>(&Scope(), Fields().HealthBarArchetype,
                                                                  INITIAL_HEALTH_BAR_POOL_SIZE);
    _buffPools = New<BattleBuffPools>(&Scope(), Fields().BuffIconTemplate, Fields().BuffStatsTemplate,
                                      GetSceneObject()->GetTransform());
    _buffPools->MakeReady(*Fields().BuffIconUiData, *_lm);
    // The parts of a bar that show only later in a fight, a heal's band or a shield, are built while hidden,
    // with every copy taken out and put back before the fight draws a frame. The canvas is given room for
    // every bar and effect icon at once, each bar in batches of its own (as where bars overlap), so that the
    // first time a fight shows more of them than before draws without allocating.
    DrawRoom bars;
    for (int copy = 0; copy < INITIAL_HEALTH_BAR_POOL_SIZE; ++copy) {
        // The copies stay out until the loop ends, so each Spawn gives a different bar to make
        // ready and measure.
        const Ref<BattleHealthBar> bar = _healthBarPool->Spawn();
        Graphic::MakeReadyWithin(*bar->GetSceneObject());
        bars += RoomToPaint(*bar->GetComponent<RectTransform>());
    }
    _healthBarPool->DespawnAllActiveItems();
    if (const Ref<Canvas>& canvas = Fields().MainCanvas) {
        canvas->Reserve(RoomToPaint(*canvas->GetComponent<RectTransform>()) + bars);
    }
}

void BattleHealthBarsView::ViewShuttingDown() {
    // Comes first, so that no action can reach the pools once they are destroyed.
    _dispatchSystem->Unregister(this);
    _healthBarPool->Destroy();
    _buffPools->Destroy();
    _activeHealthBars.clear();
    _loadingHudElements.clear();
}

// Understands two forms, both ending in the unit's id: "*health_bar:12" gives the bar of unit 12,
// and "*effect_icon:7:12" gives the icon of effect type 7 on that bar. A number that does not
// parse, a unit without a bar or another form gives null.
Ref<RectTransform> BattleHealthBarsView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    const std::optional<uint8_t> unitId =
        parts.empty() ? std::nullopt : Strings::Parse<uint8_t>(parts.back());
    const Ref<BattleHealthBar> bar = unitId ? FindHealthBar(*unitId) : nullptr;
    if (bar && parts.size() == 2 && parts[0] == "*health_bar") {
        return bar->GetComponent<RectTransform>();
    }
    if (bar && parts.size() == 3 && parts[0] == "*effect_icon") {
        const std::optional<uint8_t> iconType = Strings::Parse<uint8_t>(parts[1]);
        return iconType ? bar->GetBuffIconPointAt(*iconType) : nullptr;
    }
    return nullptr;
}

void BattleHealthBarsView::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action == DBattleUnitsControllerAction::ActionType::Spawn) {
        SpawnHealthBar(action.BattleUnit, action.UnitData, action.MaxHp);
    } else if (action.Action == DBattleUnitsControllerAction::ActionType::Despawn) {
        DespawnHealthBar(*action.BattleUnit);
    }
}

void BattleHealthBarsView::HandleDispatchAction(DBattleHealthAction action) {
    if (const Ref<BattleHealthBar> bar = FindHealthBar(action.UnitId)) {
        bar->ShowHealth(action);
    }
}

void BattleHealthBarsView::HandleDispatchAction(DBattleHpDecayAction action) {
    if (const Ref<BattleHealthBar> bar = FindHealthBar(action.UnitId)) {
        bar->SetHpDecay(action.HpDecay);
    }
}

void BattleHealthBarsView::HandleDispatchAction(DShowHealthBarAction action) {
    const bool visible = action.Visibility == HealthBarVisibility::Visible;
    // The invalid id stands for every active bar instead of one unit.
    if (action.TargetUnitId == INVALID_BYTE_ID) {
        SetAllVisible(visible);
    } else if (const Ref<BattleHealthBar> bar = FindHealthBar(action.TargetUnitId)) {
        bar->SetVisible(visible);
    }
}

void BattleHealthBarsView::HandleDispatchAction(DDisableHealthBarAction action) {
    // The flag outlasts the bar: SpawnHealthBar checks it and refuses the unit from then on.
    action.Unit->HideSmallHealthBar = true;
    DespawnHealthBar(*action.Unit);
}

void BattleHealthBarsView::HandleDispatchAction(DBattleUnitEffectStatusesChangedAction action) {
    if (const Ref<BattleHealthBar> bar = FindHealthBar(action.Unit->Id())) {
        bar->UpdateBuffIcons(_maxOverheadIconCount, action.Unit->Effects(), *Fields().BuffIconUiData, *_lm);
    }
}

void BattleHealthBarsView::HandleDispatchAction(DEmphasizeUnitAbilityStrength action) {
    if (const Ref<BattleHealthBar> bar = FindHealthBar(action.TargetUnitId)) {
        bar->SetAbilityStrength(action.Strength);
    }
}

void BattleHealthBarsView::HandleDispatchAction(DBattleCinematicAction action) {
    SetAllVisible(action.ShowHud);
}

void BattleHealthBarsView::HandleDispatchAction(DBattleMsgAction<BattleUpdate::HudElementData> action) {
    const uint32_t unitId = action.Msg->unit_id();
    const Ref<BattleHealthBar> bar = FindHealthBar(unitId);
    // The element is looked up only if the unit has a bar, so a null here covers both a missing
    // bar and an unknown element.
    const Gamedata::HudElement* element = bar ? _gamedataDC->GetHudElement(action.Msg->id()) : nullptr;
    if (element == nullptr) {
        return;
    }
    const std::string assetId(Str(element->AssetId()));
    const std::pair<uint32_t, std::string> key{unitId, assetId};
    if (!action.Msg->spawn()) {
        // An element taken off while it still loads must not turn up once it has loaded.
        _loadingHudElements.erase(key);
        // Handles an element that has already been attached, while the erase above handles one
        // still loading.
        bar->RemoveHudElement(assetId);
        return;
    }
    // Recorded before the request, so that the callback finds the key even if the asset is
    // delivered at once.
    _loadingHudElements.insert(key);
    const auto attach = [this, key](const Ref<AssetHandle>& handle) {
        const auto& [unitId, assetId] = key;
        // The bar is looked up again by id instead of being captured, because the one found above
        // may have gone back to the pool during the load. If the key is gone, the element was
        // taken off or its unit lost its bar, and the result is not wanted.
        const Ref<BattleHealthBar> owner =
            _loadingHudElements.erase(key) != 0 ? FindHealthBar(unitId) : nullptr;
        const Ref<SceneObject> root = handle->GetAsset<SceneObject>();
        if (owner && root) {
            owner->AttachHudElement(assetId, root, WidgetDependencies());
        } else {
            // No bar takes the element over, so its handle is released here. This also covers an
            // asset that holds no scene object.
            _assetRegistry->UnloadHandle(handle);
        }
    };
    _assetRegistry->GetAsset(assetId, false, {this, attach});
}

void BattleHealthBarsView::HandleDispatchAction(DBattleMsgAction<BattleUpdate::HudElementValueData> action) {
    if (const Ref<BattleHealthBar> bar = FindHealthBar(action.Msg->unit_id())) {
        bar->SetValue(action.Msg->var_name(), action.Msg->value());
    }
}

void BattleHealthBarsView::SpawnHealthBar(const Ref<BattleUnit>& unit,
                                          const Message<BattleBootstrap::Unit>& unitData, uint32_t maxHp) {
    // These refusals come before the despawn below, so a bar the unit already has stays as it is.
    if (!unitData || unitData->no_health_bar() || unit->HideSmallHealthBar) {
        return;
    }
    // A unit has at most one bar. Without this, the assignment at the end would overwrite the
    // map's entry and the old bar would never be returned to the pool.
    DespawnHealthBar(*unit);
    // The bar's alert tween, built when the pool made the bar, is only paused between units, so a bar taken
    // again is not initialized anew.
    const Ref<BattleHealthBar> bar = _healthBarPool->Spawn();
    // The delegates are bound to this view's pools and have to be in place before the bar is asked
    // to show effects.
    bar->SetBuffIconPoolDelegates({_buffPools, &BattleBuffPools::SpawnBuffIconComponent},
                                  {_buffPools, &BattleBuffPools::DespawnBuffIconComponent});
    bar->SetBuffStatsPoolDelegates({_buffPools, &BattleBuffPools::SpawnBuffStatsComponent},
                                   {_buffPools, &BattleBuffPools::DespawnBuffStatsComponent});
    bar->SetBattleUnit(unit, maxHp);
    // Units of the spawned-add type get no affinity icon from here, nor do those whose categories
    // yield no affinity.
    if (unitData->unit_type() != static_cast<uint32_t>(Gamedata::UnitType::SpawnedAdd)) {
        if (const Gamedata::UnitCategory* affinity = _gamedataDC->GetUnitAffinity(unitData->category_ids())) {
            bar->SetAffinityIcon(Fields().AffinitySpriteLookup->GetSprite(Str(affinity->Icon())));
        }
    }
    // Entered last, so that handlers find the bar only once it is set up.
    _activeHealthBars[unit->Id()] = bar;
}

// Can be called for a unit without a bar; its pending loads are then all there is to drop.
void BattleHealthBarsView::DespawnHealthBar(const BattleUnit& unit) {
    // What is still on its way for the unit is not for the next one that the engine gives its id.
    std::erase_if(_loadingHudElements, [&](const auto& loading) { return loading.first == unit.Id(); });
    if (const Ref<BattleHealthBar> bar = FindHealthBar(unit.Id())) {
        // The local reference keeps the bar alive until it is both back in the pool and out of the
        // map.
        _healthBarPool->Despawn(bar);
        _activeHealthBars.erase(unit.Id());
    }
}

void BattleHealthBarsView::SetAllVisible(bool visible) {
    for (const auto& [unitId, bar] : _activeHealthBars) {
        bar->SetVisible(visible);
    }
}

}  // namespace Taviolo
