/*
 * Shows the arena's units and spells in two scroll lists, of which one is visible at a time.
 * SetData stores the definitions, refused ids and bonus ids, then sets the row count, and the bind
 * methods fill each row by its index into those members. Unit rows add arena details to the base
 * row: bonus, equalization, an unmet requirement, and a cooldown with its refreshes. Ticks go to
 * the unit list only, and a click on a unit is dispatched again as a request for its details.
 */
#include "events/arena/collection/lta_units_spells_collection_view.h"

#include "battle/services/battle_restriction_utility.h"
#include "events/arena/model/lta_char_equalization_utils.h"
#include "events/model/event_domain_controller.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "units/widgets/spell_list_item.h"

namespace Taviolo {

REGISTER_VIEW(LtaUnitsSpellsCollectionView);
REGISTER_TYPE(LtaUnitInventoryListItem);

// --- Unit rows

void LtaUnitInventoryListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                          Ref<Object> ownerIdentifier) {
    // The base row is set up first and gets the owner, which later tells this list's clicks from
    // those of others.
    UnitInventoryListItem::Initialize(dependencies, std::move(ownerIdentifier));
    _lm = dependencies->LocManager();
    _requirementNotMetLabel->SetText(_lm->Localize("LTA_REQUIREMENT_NOT_MET"));
    // A new row starts without stamina details; binding shows them only for a unit on cooldown.
    _staminaContainer->SetActive(false);
    _staminaCooldownTimerLabel = New<TimerLabel>(_staminaCooldownLabel, dependencies);
    _staminaCooldownTimerLabel->Show(false);
    _noStaminaRefreshesLabel->SetText(_lm->Localize("LTA_NO_REFRESHES"));
    _noStaminaRefreshesContainer->SetActive(false);
}

void LtaUnitInventoryListItem::SetLtaRequirementMet(bool met) {
    // The containers hold the notice for the unmet case, hence the inverted flag: true hides them
    // all.
    for (const Ref<SceneObject>& container : _requirementNotMetContainers) {
        container->SetActive(!met);
    }
}

void LtaUnitInventoryListItem::SetStaminaCooldown(uint64_t cooldownTime, bool refreshCountVisible,
                                                  uint64_t refreshesRemaining, uint64_t totalRefreshCount,
                                                  bool isRefreshed) {
    // The refresh count and the notice that none are left exclude each other, while the
    // out-of-stamina label depends on `isRefreshed` alone. A unit without refreshes that has been
    // refreshed shows the notice but not that label.
    _staminaContainer->SetActive(true);
    _staminaCooldownTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(cooldownTime));
    _staminaCooldownTimerLabel->Show(true);
    _staminaRefreshCountLabel->GetSceneObject()->SetActive(refreshCountVisible);
    _noStaminaRefreshesContainer->SetActive(!refreshCountVisible);
    // The two numbers are read only here, so a caller that hides the count can pass 0 for both.
    if (refreshCountVisible) {
        _staminaRefreshCountLabel->SetText(
            _lm->Localize("LTA_REFRESH_COUNT", refreshesRemaining, totalRefreshCount));
    }
    _outOfStaminaLabel->GetSceneObject()->SetActive(!isRefreshed);
}

void LtaUnitInventoryListItem::HideStamina() {
    _staminaContainer->SetActive(false);
}

void LtaUnitInventoryListItem::TickUpdate() {
    UnitInventoryListItem::TickUpdate();
    // The timer exists only after Initialize, so a tick before that skips it.
    if (_staminaCooldownTimerLabel) {
        _staminaCooldownTimerLabel->TickUpdate();
    }
}

// --- The view

void LtaUnitsSpellsCollectionView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The first callback fills a row for an index, the second prepares a new row. A row may be
    // filled many times, so binding has to set whatever an earlier unit could have left behind.
    fields.UnitListScrollRect->Initialize<LtaUnitInventoryListItem>(
        {this, &LtaUnitsSpellsCollectionView::BindUnitListItem},
        {this, &LtaUnitsSpellsCollectionView::InitializeUnitListItem});
    fields.SpellListScrollRect->Initialize<SpellListItem>(
        {this, &LtaUnitsSpellsCollectionView::BindSpellListItem},
        {this, &LtaUnitsSpellsCollectionView::InitializeSpellListItem});
    // Registered last, so a click is handled only once both lists are set up.
    _dispatchSystem->Register(this);
}

void LtaUnitsSpellsCollectionView::ViewShuttingDown() {
    // Unregistered first, so no click reaches a list that is shutting down. The base class goes
    // last, because the fields are still needed until then.
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    fields.UnitListScrollRect->Shutdown();
    fields.SpellListScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void LtaUnitsSpellsCollectionView::SetData(const UnitDefs& units, const std::set<uint64_t>& ineligibleUnits,
                                           const SpellDefs& spells, UnitsCategory category,
                                           const Gamedata::BattleRestriction* battleRestriction,
                                           const Message<Serverproto::LimitedTimeArena>& arena) {
    // The members are filled before SetDataCount is called, because the rows it leads to read them
    // by index.
    _unitDefinitionList = units;
    _ineligibleUnits = ineligibleUnits;
    _spellDefinitionList = spells;
    _currentCategory = category;
    _ltaData = arena;
    SerializedFields& fields = Fields();
    fields.UnitListCanvas->SetActive(category == UnitsCategory::Units);
    fields.SpellListCanvas->SetActive(category == UnitsCategory::Spells);
    // Rebuilt as the union of all bonus lists: 1, 2 and 2, 5 give 1, 2, 5. Clearing first drops
    // the bonuses of an earlier arena.
    _bonusUnits.clear();
    if (arena) {
        for (const auto& bonus : arena->unit_bonus()) {
            _bonusUnits.insert(bonus.unit_list().begin(), bonus.unit_list().end());
        }
    }
    // The requirement concerns units, so the spell list hides it. The unit list keeps its old row
    // count until a switch back calls SetData again.
    if (category == UnitsCategory::Spells) {
        fields.SpellListScrollRect->SetDataCount(static_cast<int>(_spellDefinitionList.size()));
        fields.RequirementLabel->GetSceneObject()->SetActive(false);
        return;
    }
    fields.UnitListScrollRect->SetDataCount(static_cast<int>(_unitDefinitionList.size()));
    const std::string requirement = GetRequirementString(battleRestriction);
    // An empty text means that there is no requirement to show, so the label is hidden instead of
    // left blank.
    fields.RequirementLabel->GetSceneObject()->SetActive(!requirement.empty());
    if (!requirement.empty()) {
        fields.RequirementLabel->SetText(requirement);
    }
}

/// A description key speaks for the whole restriction; else the unit filter's minimums are listed.
std::string LtaUnitsSpellsCollectionView::GetRequirementString(
    const Gamedata::BattleRestriction* battleRestriction) const {
    if (battleRestriction == nullptr) {
        return {};
    }
    // A key ends the method here, so the filter's values are not added to its text.
    if (const std::string_view key = Str(battleRestriction->DescriptionKey()); !key.empty()) {
        return _lm->Localize(key);
    }
    const Gamedata::UnitFilter* filter = battleRestriction->UnitFilter();
    // Without a filter there are no minimums to name.
    if (filter == nullptr) {
        return {};
    }
    // The parts are appended without separators, so any spacing has to come from the localized
    // texts. Rarity 3, gear tier 0 and level 20 give the prefix, a line break, the text for 3
    // stars and the text for level 20; the tier adds nothing.
    std::string text = _lm->Localize("LTA_REQUIRED_PREFIX") + "\n";
    // One star has a text of its own for the singular; 0 adds no rarity.
    if (filter->Rarity() == 1) {
        text += _lm->Localize("LTA_ONE_STAR_REQUIRED");
    } else if (filter->Rarity() > 1) {
        text += _lm->Localize("LTA_N_STARS_REQUIRED", filter->Rarity());
    }
    if (filter->GearTier() > 0) {
        // A tier without a color string falls back to the text that names only its number.
        if (const auto color = BattleRestrictionUtility::GetGearTierColorString(filter->GearTier())) {
            text += _lm->Localize("LTA_GEAR_LEVEL_N", *color, filter->GearTier());
        } else {
            text += _lm->Localize("LTA_GEAR_LEVEL_DEFAULT", filter->GearTier());
        }
    }
    if (filter->Level() >= 1) {
        text += _lm->Localize("LTA_LEVEL_N", filter->Level());
    }
    return text;
}

void LtaUnitsSpellsCollectionView::TickUpdate() {
    // The unit rows have cooldown timers to advance; while the spells are shown they are hidden
    // and need no ticks.
    if (HasFields() && _currentCategory == UnitsCategory::Units) {
        Fields().UnitListScrollRect->TickUpdate();
    }
}

void LtaUnitsSpellsCollectionView::InitializeUnitListItem(const Ref<LtaUnitInventoryListItem>& row) {
    // The scroll list is passed as the owner, which HandleDispatchAction compares with.
    row->Initialize(WidgetDependencies(), Fields().UnitListScrollRect);
}

void LtaUnitsSpellsCollectionView::BindUnitListItem(const Ref<LtaUnitInventoryListItem>& row, int index) {
    if (!IsValidIndex(_unitDefinitionList, index)) {
        return;
    }
    const Gamedata::Unit* unitDef = _unitDefinitionList[static_cast<size_t>(index)];
    // An id of 0 counts as no unit, and the row is left as it was.
    if (unitDef == nullptr || unitDef->Id() == 0) {
        return;
    }
    const uint64_t unitId = unitDef->Id();
    // An owned unit is shown from the player's own data, any other from its definition. Both
    // branches set the equalization and bonus marks, because the row may still carry those of
    // another unit. A unit that is not owned shows no bonus, even if it is in the bonus set.
    if (const Message<Serverproto::Unit> unit = _playerDC->GetUnit(unitId)) {
        row->SetUnit(unit);
        row->SetEqualizationCallOutVisible(_ltaData &&
                                           LtaCharEqualizationUtils::GetDoesUnitMeetCriteria(
                                               *_gamedataDc, _ltaData->character_equalize_criteria(), *unit));
        row->SetLtaIsBonus(_bonusUnits.contains(unitId));
    } else {
        row->SetUnit(unitDef);
        row->SetEqualizationCallOutVisible(false);
        row->SetLtaIsBonus(false);
    }
    const uint64_t arenaId = _ltaData ? _ltaData->definition_id() : 0;
    // Without arena data the cooldown is 0 and the next test returns, so the code after it can use
    // `_ltaData` unchecked.
    const uint64_t cooldown = _ltaData ? _eventDc->GetUnitCooldownForLtaBattle(arenaId, unitId) : 0;
    // The end itself counts as over: a cooldown until 12:00:00 is gone at exactly 12:00:00.
    if (cooldown == 0 || Chronos::FromServerTimestampS(cooldown) <= Chronos::SyncedRealTimeUtc()) {
        row->HideStamina();
        row->SetLtaRequirementMet(!_ineligibleUnits.contains(unitId));
        return;
    }
    // A running cooldown takes precedence, so the requirement notice is hidden even for a refused
    // unit.
    row->SetLtaRequirementMet(true);
    if (_eventDc->GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId)) {
        // The total is the number of stamina costs in the arena's data: three entries give a total
        // of 3.
        row->SetStaminaCooldown(cooldown, true, _eventDc->GetCurrentUnitRefreshCount(arenaId, unitId),
                                static_cast<uint64_t>(_ltaData->stamina_data().stamina_cost_size()),
                                _eventDc->GetUnitIsRefreshedForLtaBattle(arenaId, unitId));
    } else {
        // Refreshed with the last of its refreshes, a hero is ready for one more battle: not out of stamina.
        row->SetStaminaCooldown(cooldown, false, 0, 0,
                                _eventDc->GetUnitIsRefreshedForLtaBattle(arenaId, unitId));
    }
}

void LtaUnitsSpellsCollectionView::InitializeSpellListItem(const Ref<SpellListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().SpellListScrollRect);
}

void LtaUnitsSpellsCollectionView::BindSpellListItem(const Ref<SpellListItem>& row, int index) {
    if (!IsValidIndex(_spellDefinitionList, index)) {
        return;
    }
    const Gamedata::Spell* spellDef = _spellDefinitionList[static_cast<size_t>(index)];
    if (spellDef == nullptr) {
        return;
    }
    // As with units, the player's own spell is preferred, and the definition stands in for one not
    // owned.
    if (const Message<Serverproto::Spell> spell = _playerDC->GetSpell(spellDef->Id())) {
        row->SetSpell(spell);
    } else {
        row->SetSpell(spellDef);
    }
}

void LtaUnitsSpellsCollectionView::HandleDispatchAction(DUnitListItemAction action) {
    // Only clicks from this view's unit list are passed on. The collection controller handles the
    // new action and opens the unit's details.
    if (HasFields() && action.Type == DUnitListItemAction::ActionType::Clicked &&
        action.OwnerIdentifier == Fields().UnitListScrollRect) {
        _dispatchSystem->Dispatch(DUnitInventoryViewUnitAction{action.UnitDefinitionId});
    }
}

}  // namespace Taviolo
