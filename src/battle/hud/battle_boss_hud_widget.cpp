/*
 * Keeps one boss panel in step with the battle. SetUnit gives the panel its boss and builds a card
 * for each of the boss's abilities; after that, dispatched actions move the bar and the cards, and
 * actions for other units are dropped by comparing them with _unit. That field ties everything
 * together: once ClearUnit has set it to null, the handlers leave the panel as it is until the
 * next SetUnit. Initialize has to run before anything else, as it fetches the services and builds
 * the card pool that the rest relies on.
 */
#include "battle/hud/battle_boss_hud_widget.h"

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_unit_detail_popup_controller.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/texture.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(BattleBossHudWidget);

namespace {

// The one ability that a unit in the CanUseBasic state may still use.
constexpr uint32_t BASIC_ABILITY_ID = 0;

// Hands the card the data it already holds, because a change made inside that data isn't drawn
// until SetAbility runs again.
void Redraw(BattleAbilityCardWidget& card) {
    card.SetAbility(card.AbilityCardData(), nullptr);
}

void EmptyCharge(const Ref<BattleAbilityCardWidget>& card) {
    if (card && card->AbilityCardData()) {
        card->AbilityCardData()->Charge = 0;
        Redraw(*card);
    }
}

}  // namespace

void BattleBossHudWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _characterImageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _assetRegistry = dependencies->Resolve<AssetRegistry>();
    // The bar gets its dependencies injected before its own Initialize runs.
    _bossHealthBar->GetSceneObject()->InjectFrom(*dependencies->DiContainer());
    _bossHealthBar->Initialize();
    _unitCardWidgets = New<ComponentArchetypePool<BattleAbilityCardWidget>>(
        dependencies->DiContainer(), _abilityTemplate, INITIAL_UNIT_CARD_POOL_SIZE);
    _abilityTemplate->GetSceneObject()->SetActive(false);
    _buffPressHandler->OnLongPress.Add({this, &BattleBossHudWidget::BuffsLongPressed});
    SetBuffPressArea(0);
    // Comes last, so that the first action to arrive finds the bar, the pool and the registries in
    // place.
    _dispatch->Register(this);
}

void BattleBossHudWidget::SetBuffIconPoolDelegates(BattleHealthBarsView::SpawnBattleBuffIcon spawn,
                                                   BattleHealthBarsView::DespawnBattleBuffIcon despawn) {
    _bossHealthBar->SetBuffIconPoolDelegates(std::move(spawn), std::move(despawn));
}

void BattleBossHudWidget::SetBuffStatsPoolDelegates(BattleHealthBarsView::SpawnBattleBuffStats spawn,
                                                    BattleHealthBarsView::DespawnBattleBuffStats despawn) {
    _bossHealthBar->SetBuffStatsPoolDelegates(std::move(spawn), std::move(despawn));
}

void BattleBossHudWidget::Shutdown() {
    // Comes first, so that no action reaches the panel while its parts are being taken down.
    _dispatch->Unregister(this);
    _characterImageRegistry->Unload();
    _characterImage->SetTexture(nullptr);
    // Has to come before the pool is destroyed, since the cards go back through it.
    ReturnCards();
    _unitCardWidgets->Destroy();
    _bossHealthBar->Shutdown();
    _buffPressHandler->OnLongPress.Clear();
}

// The unit must not be null; a panel is emptied through ClearUnit. After ClearUnit, even the boss
// shown last counts as new and is set up from the start.
void BattleBossHudWidget::SetUnit(const Ref<BattleUnit>& unit, uint32_t maxHealth) {
    // The panels are handed out again at every new round; the boss they already show keeps its bar, which
    // would otherwise start over at full health until the engine next reports it.
    if (std::exchange(_unit, unit) == unit) {
        return;
    }
    const Message<BattleBootstrap::Unit>& data = unit->UnitData();
    _bossNameTitle->SetText(_lm->Localize(data->name_key()));
    _bossHealthBar->Reinitialize();
    _bossHealthBar->SetBattleUnit(unit, maxHealth);
    _bossHealthBar->SetAllowLowHealthAlert(false);
    // Undoes the dark tint that OnUnitDeath left for the boss before.
    _characterImage->SetColor(_aliveTintColor);
    AssetUtil::LoadTextureAssetIntoRawImage(data->icon(), _characterImageRegistry, _characterImage);
    // The former boss's cards go back first, so the lookup holds only abilities of the new one.
    // AddCard reads _unit, which the exchange above has already set.
    ReturnCards();
    for (const BattleBootstrap::Ability& ability : data->abilities()) {
        AddCard(Share(ability));
    }
}

// The cards stay on the panel with no charge, and the name and portrait aren't touched. _unit must
// be set before UpdateImpairmentStatus or AddCard can run again.
void BattleBossHudWidget::ClearUnit() {
    std::ranges::for_each(_unitCardWidgets->ActiveItems(), EmptyCharge);
    _bossHealthBar->SetHealthAndShieldPercent(0.0f, 0.0f, false);
    _bossHealthBar->SetSpeed(0.0f);
    _bossHealthBar->StopLowHealthAlert();
    SetBuffPressArea(0);
    _unit = nullptr;
}

void BattleBossHudWidget::UpdateBuffIcons(BattleHealthBarBuffIconsComponent::Effects effects,
                                          const BattleBuffIconUiData& uiData, LocalizationManager& lm) {
    SetBuffPressArea(_bossHealthBar->UpdateBuffIcons(_maxBuffIconCount, effects, uiData, lm));
}

void BattleBossHudWidget::HandleDispatchAction(DBattleHealthAction action) {
    if (Shows(action.UnitId)) {
        ShowHealth(action);
    }
}

// Doesn't compare unit ids, so a caller from outside must pass a record of the unit shown. A
// record that comes when the boss is no longer alive leaves the bar alone.
void BattleBossHudWidget::ShowHealth(const DBattleHealthAction& health) {
    if (_unit && _unit->IsAlive()) {
        _bossHealthBar->ShowHealth(health);
    }
}

void BattleBossHudWidget::HandleDispatchAction(DBattleHpDecayAction action) {
    if (Shows(action.UnitId)) {
        _bossHealthBar->SetHpDecay(action.HpDecay);
    }
}

void BattleBossHudWidget::HandleDispatchAction(DBattleEnemyHandUpdateAction action) {
    if (!_unit || !GetSceneObject()->IsActiveSelf() || action.Hand->player_id() != _unit->PlayerId()) {
        return;
    }
    for (const BattleUpdate::AbilityCard& dealt : action.Hand->hand()) {
        // A hand is matched by player, and its cards name their own source unit, so each card is
        // checked against this boss as well. Cards whose icons are still loading are passed over.
        if (const auto card = FindCard(dealt.ability_id()); card && Shows(dealt.source_id())) {
            BattleAbilityCardData& data = *card->AbilityCardData();
            // Keeps the ability, the secondary ability and the id that the card has, and replaces
            // only what was dealt.
            data.SetData(_unit, data.Ability(), data.SecondaryAbility, data.BattleAbilityId, dealt);
            Redraw(*card);
        }
    }
}

void BattleBossHudWidget::HandleDispatchAction(DBattleCastStatusAction action) {
    // The lookup knows abilities by id alone, so the source is checked too; otherwise another
    // unit's cast of the same ability id would empty this boss's card.
    if (action.ActionType == DBattleCastStatusAction::Type::Start && Shows(action.BattleAbilityId.SourceId) &&
        action.EndReason == BattleUpdate::CastEnd::Finished) {
        EmptyCharge(FindCard(action.BattleAbilityId.AbilityId));
    }
}

void BattleBossHudWidget::HandleDispatchAction(DBattleUnitEffectStatusesChangedAction action) {
    if (_unit && action.Unit == _unit) {
        UpdateImpairmentStatus();
    }
}

void BattleBossHudWidget::HandleDispatchAction(DBattleUnitsControllerAction action) {
    using enum DBattleUnitsControllerAction::ActionType;
    if (_unit && action.BattleUnit == _unit && (action.Action == Despawn || action.Action == Release)) {
        // The reset comes before OnUnitDeath, so that the zeros which ClearUnit writes to the bar
        // are what remains.
        _bossHealthBar->Reinitialize();
        OnUnitDeath();
    }
}

bool BattleBossHudWidget::Shows(uint32_t unitId) const {
    return _unit && _unit->Id() == unitId;
}

void BattleBossHudWidget::AddCard(const Message<BattleBootstrap::Ability>& ability) {
    const Ref<BattleAbilityCardWidget> card = _unitCardWidgets->Spawn();
    card->GetTransform()->SetSiblingIndex(static_cast<int>(ability->sort_order()));
    // Ability ids must differ within one boss: a second card with the same id would take the first
    // one's place here, and the first would get no more updates.
    _widgetLookup[ability->id()] = card;

    BattleUpdate::AbilityCard initial;
    initial.set_mana_cost(ability->initial_mana());
    const auto data = New<BattleAbilityCardData>();
    data->SetData(_unit, ability, nullptr, {AbilitySourceType::Unit, _unit->Id(), ByteId(ability->id())},
                  initial);
    // Captures the card and its data by value, as the icon may arrive after AddCard has returned.
    const auto show = [card, data](const Ref<AssetHandle>& icon) {
        data->PrimaryAbilityIcon = icon->GetAsset<Texture>();
        card->SetAbility(data, nullptr);
    };
    // The card is dealt once its icon is in; until then the sign stands where the icon goes, and not the icon
    // of the card that the pooled widget showed before.
    card->GetAbilityCardWidget()->SetAbilityIcon(nullptr, true);
    _assetRegistry->GetAsset(ability->icon(), false, {this, show});
}

void BattleBossHudWidget::ReturnCards() {
    _assetRegistry->Unload();
    _widgetLookup.clear();
    _unitCardWidgets->DespawnAllActiveItems();
}

Ref<BattleAbilityCardWidget> BattleBossHudWidget::FindCard(uint32_t abilityId) const {
    const Ref<BattleAbilityCardWidget> card = Lists::ValueOr(_widgetLookup, abilityId);
    return card && card->AbilityCardData() ? card : nullptr;
}

// Needs a unit, which the caller checks.
void BattleBossHudWidget::UpdateImpairmentStatus() {
    using enum BattleUnit::AbilityUsageState;
    const BattleUnit::AbilityUsageState usage = _unit->CanUseAbilities();
    for (const auto& [abilityId, card] : _widgetLookup) {
        if (const Ref<BattleAbilityCardData>& data = card->AbilityCardData()) {
            // With CanUseBasic, ability 0 stays usable while ability 5, say, is silenced; with
            // CanUseNone both are silenced. In other states neither is, which also lifts an
            // earlier silence.
            const bool isSilenced =
                usage == CanUseNone || (usage == CanUseBasic && abilityId != BASIC_ABILITY_ID);
            data->ImpairmentStatus =
                isSilenced ? AbilityImpairmentStatus::Silenced : AbilityImpairmentStatus::None;
            Redraw(*card);
        }
    }
}

void BattleBossHudWidget::OnUnitDeath() {
    _characterImage->SetColor(_deadTintColor);
    ClearUnit();
}

// The area grows with the icons: at the default of 70 per icon, three icons make it 210 wide, and
// none leaves it no width to press.
void BattleBossHudWidget::SetBuffPressArea(int buffCount) {
    _buffLongPressRect->SetWidth(_buffAreaWidthPerBuff * static_cast<float>(buffCount));
}

void BattleBossHudWidget::BuffsLongPressed() {
    if (!_unit) {
        return;
    }
    using Popup = BattleUnitDetailPopupController;
    // The popup takes the anchor opposite to the panel's own side.
    const auto anchor = _alignment == Alignment::Left ? Popup::AnchorPos::Right : Popup::AnchorPos::Left;
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<Popup>(), New<Popup::Context>(anchor, _unit)});
}

}  // namespace Taviolo
