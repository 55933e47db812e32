/*
 * Lists the player's units and spells for one tier of a raid, usable ones first, with a filter to
 * change the tier and a countdown to the return of fallen units and used spells. SetData stores
 * the entries of all tiers, and SetTier turns one of them into the two flat lists that the rows
 * are bound from. The filter only needs SetTier, as the data is already here. When the return time
 * comes, the view dispatches a request for fresh data, and its controller answers through SetData
 * and ShowUnitSpellRefreshTimer.
 */
#include "events/raid/details/raid_details_units_view.h"

#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(RaidDetailsUnitsView);

void RaidDetailsUnitsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Each list gets two callbacks: one fills a row for an index, the other gives a row its
    // dependencies and its parent.
    fields.UnitScrollList->Initialize<UnitListItem>(
        {this, &RaidDetailsUnitsView::BindUnit}, {this, [this](const Ref<UnitListItem>& row) {
                                                      row->Initialize(WidgetDependencies(),
                                                                      Ref<Object>(Fields().UnitScrollList));
                                                  }});
    fields.SpellsScrollList->Initialize<SpellListItem>(
        {this, &RaidDetailsUnitsView::BindSpell},
        {this, [this](const Ref<SpellListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(Fields().SpellsScrollList));
         }});
    fields.FilterScrollRect->Initialize<RaidDetailsDetailsFilterListItem>(
        {this, &RaidDetailsUnitsView::BindTier},
        {this, [this](const Ref<RaidDetailsDetailsFilterListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(this));
         }});
    // Each toggle switches its canvas and its heading together, so the heading always matches the
    // list beneath it.
    fields.UnitsToggle->ValueChanged.Add({this, [this](bool on) {
                                              Fields().UnitsCanvas->SetActive(on);
                                              Fields().CurrentUnitsLabel->GetSceneObject()->SetActive(on);
                                          }});
    fields.SpellsToggle->ValueChanged.Add({this, [this](bool on) {
                                               Fields().SpellsCanvas->SetActive(on);
                                               Fields().CurrentSpellsLabel->GetSceneObject()->SetActive(on);
                                           }});
    fields.Scrim->Clicked.Add({this, &RaidDetailsUnitsView::CloseFilter});
    fields.FilterButton->Clicked.Add({this, &RaidDetailsUnitsView::ToggleFilter});
    // The spells' side and the scrim start hidden. The units' side and the filter's container are
    // left as the asset has them.
    fields.SpellsCanvas->SetActive(false);
    fields.Scrim->GetSceneObject()->SetActive(false);
    fields.CurrentSpellsLabel->GetSceneObject()->SetActive(false);
}

void RaidDetailsUnitsView::ViewShuttingDown() {
    // A view can be shut down before its asset has loaded, and then there are no lists or handlers
    // to undo.
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.UnitScrollList->Shutdown();
        fields.SpellsScrollList->Shutdown();
        fields.UnitsToggle->ValueChanged.RemoveAllOf(this);
        fields.SpellsToggle->ValueChanged.RemoveAllOf(this);
        fields.FilterButton->Clicked.RemoveAllOf(this);
        fields.Scrim->Clicked.RemoveAllOf(this);
        fields.FilterScrollRect->Shutdown();
    }
    _unitSpellRefreshTimer = nullptr;
    AStandardView::ViewShuttingDown();
}

void RaidDetailsUnitsView::SetData(std::vector<UnitAndSpellData> data,
                                   const Message<Serverproto::RaidStatus>& raidStatus, int tierIndex) {
    _data = std::move(data);
    _raidStatus = raidStatus;
    SetTier(tierIndex);
    RefreshFilter();
}

void RaidDetailsUnitsView::SetTier(int index) {
    SerializedFields& fields = Fields();
    _selectedTierIndex = index;
    // A stored choice from a raid with more tiers than this one lists nothing.
    if (index < 0 || index >= static_cast<int>(_data.size())) {
        _allUnits.clear();
        _allSpells.clear();
        _disallowedUnitStartIndex = 0;
        _disallowedSpellStartIndex = 0;
        fields.UnitScrollList->SetDataCount(0, true);
        fields.SpellsScrollList->SetDataCount(0, true);
        RefreshFilter();
        return;
    }
    const UnitAndSpellData& entry = _data[static_cast<size_t>(index)];
    // Usable rows come first and the barred ones follow, so a single start index tells them apart.
    // With 3 usable and 2 barred units the start index is 3 and the count 5: rows 0 to 2 are
    // eligible, rows 3 and 4 are not.
    _allUnits = entry.Units;
    _disallowedUnitStartIndex = static_cast<int>(entry.Units.size());
    _allUnits.insert(_allUnits.end(), entry.IneligibleUnits.begin(), entry.IneligibleUnits.end());
    fields.UnitScrollList->SetDataCount(static_cast<int>(_allUnits.size()), true);
    _allSpells = entry.Spells;
    _disallowedSpellStartIndex = static_cast<int>(entry.Spells.size());
    _allSpells.insert(_allSpells.end(), entry.IneligibleSpells.begin(), entry.IneligibleSpells.end());
    fields.SpellsScrollList->SetDataCount(static_cast<int>(_allSpells.size()), true);

    // Only usable entries are counted, not the barred ones that are listed after them.
    const std::string units = CountText("RAID_UNIT_REQUIREMENTS_COUNT", entry.Units.size(), ENOUGH_UNITS);
    const std::string spells = CountText("RAID_SPELL_REQUIREMENTS_COUNT", entry.Spells.size(), ENOUGH_SPELLS);
    fields.CurrentUnitsLabel->SetText(_lm->Localize("RAID_UNITS_HEADER", entry.Title, units));
    fields.CurrentSpellsLabel->SetText(_lm->Localize("RAID_UNITS_HEADER", entry.Title, spells));
    RefreshFilter();
}

// Reaching the minimum is enough to pass: 4 units against 5 give the failing color, 5 give the
// passing one. The color goes into the localized text as hex digits, so the translation decides
// which part is tinted.
std::string RaidDetailsUnitsView::CountText(const char* key, size_t count, size_t enough) const {
    const Color& color = count >= enough ? Fields().PassRequirementColor : Fields().FailRequirementColor;
    return _lm->Localize(key, color.ToHexRgb(), count);
}

void RaidDetailsUnitsView::RefreshFilter() {
    Fields().FilterScrollRect->SetDataCount(static_cast<int>(_data.size()), true);
    // Guards the scroll against an index outside the list. With no tiers at all, even the initial
    // index 0 fails the test.
    if (_selectedTierIndex >= 0 && _selectedTierIndex < static_cast<int>(_data.size())) {
        Fields().FilterScrollRect->GoToIndex(_selectedTierIndex);
    }
}

void RaidDetailsUnitsView::ShowUnitSpellRefreshTimer(std::optional<DateTime> nextRefreshTime, bool show) {
    SerializedFields& fields = Fields();
    // A time already past would ask for the raid again at every frame, while the server has not yet
    // brought the units back.
    if (nextRefreshTime && show && *nextRefreshTime > Chronos::SyncedRealTimeUtc()) {
        fields.UnitSpellRefreshContainer->SetActive(true);
        // A new timer replaces the one before it, so repeated calls never leave two countdowns
        // writing to the same label.
        _unitSpellRefreshTimer = New<TimerLabel>(fields.UnitSpellRefreshTimer, _lm);
        _unitSpellRefreshTimer->SetExpireTimeUtc(*nextRefreshTime);
        _unitSpellRefreshTimer->TickUpdate();
        return;
    }
    // Reached when there is no time, nothing to bring back, or a time already past. The old timer
    // must go too, or TickUpdate would let it expire and ask again.
    _unitSpellRefreshTimer = nullptr;
    fields.UnitSpellRefreshContainer->SetActive(false);
    // A return that passed while the tab was not shown, as with the summary in front, is asked for now, as
    // the countdown would have asked at its end.
    if (nextRefreshTime && show && _pastReturnAsked != nextRefreshTime) {
        // Recorded before the dispatch, so an answer that comes back during it finds the time
        // already marked. Say the countdown ends at 12:00 and the reply still names 12:00: this
        // asks once more, and if the next reply says 12:00 again the times match and the asking
        // stops. A later return time counts as new.
        _pastReturnAsked = nextRefreshTime;
        _dispatchSystem->Dispatch(DRaidUnitsRefreshedAction{});
    }
}

void RaidDetailsUnitsView::TickUpdate() {
    if (!_unitSpellRefreshTimer) {
        return;
    }
    _unitSpellRefreshTimer->TickUpdate();
    if (_unitSpellRefreshTimer->HasExpired()) {
        // Cleared before the dispatch, so the expiry is reported once, and a new timer set by a
        // handler during the dispatch is not wiped out afterwards.
        _unitSpellRefreshTimer = nullptr;
        Fields().UnitSpellRefreshContainer->SetActive(false);
        _dispatchSystem->Dispatch(DRaidUnitsRefreshedAction{});
    }
}

void RaidDetailsUnitsView::ToggleFilter() {
    SerializedFields& fields = Fields();
    // The container's own active flag is the only record of whether the filter is open. The scrim
    // is switched along with it, and a tap on it closes the filter.
    if (fields.FilterContainer->IsActiveSelf()) {
        CloseFilter();
        return;
    }
    fields.FilterContainer->SetActive(true);
    fields.Scrim->GetSceneObject()->SetActive(true);
}

void RaidDetailsUnitsView::CloseFilter() {
    Fields().FilterContainer->SetActive(false);
    Fields().Scrim->GetSceneObject()->SetActive(false);
}

void RaidDetailsUnitsView::BindUnit(const Ref<UnitListItem>& row, int index) {
    const Message<Serverproto::Unit>& unit = At(_allUnits, index);
    row->SetUnit(unit);
    row->SetEligible(index < _disallowedUnitStartIndex);
    // The selected index can lie outside the data, so it is checked before use. Entries for tiers
    // that are not running hold null here.
    const Ref<Taviolo::PersistedPlayerBattleUnits> carried =
        _selectedTierIndex >= 0 && _selectedTierIndex < static_cast<int>(_data.size())
            ? _data[static_cast<size_t>(_selectedTierIndex)].PersistedPlayerBattleUnits
            : nullptr;
    const float health = carried ? carried->GetHealthPercent(unit->definition_id()) : 1.0f;
    // Only a unit below full health gets a health display. At 1.0, or with nothing carried, it is
    // hidden explicitly, because the row may have shown another unit before.
    if (carried && health < 1.0f) {
        row->ShowHealth(carried->IsAlive(unit->definition_id()), health,
                        static_cast<uint32_t>(unit->health()), false);
    } else {
        row->HideHealth();
    }
}

void RaidDetailsUnitsView::BindSpell(const Ref<SpellListItem>& row, int index) {
    row->SetSpell(At(_allSpells, index));
    row->SetEligible(index < _disallowedSpellStartIndex);
}

void RaidDetailsUnitsView::BindTier(const Ref<RaidDetailsDetailsFilterListItem>& row, int index) {
    // The running tier and the selected tier are separate marks: with tier 2 running and tier 0
    // picked in the filter, row 2 is active and row 0 is highlighted. Without a status no row is
    // active.
    const bool active = _raidStatus && index == _raidStatus->currently_active_tier_index();
    row->SetDataWithLocalizedTitle(index, index == _selectedTierIndex, active, At(_data, index).Title);
    row->SetHighlighted(index == _selectedTierIndex);
}

}  // namespace Taviolo
