/*
 * Keeps a copy of the squads and the mode it is given, and lets the scroll list ask for rows as it
 * needs them. SetSquadRoster stores that state and sets the row count; BindRow reads the state
 * back to fill a row with a squad or as an empty slot. A flip of the filter switch changes nothing
 * here by itself: it goes out as an action, and the list changes when SetSquadRoster is called
 * again.
 */
#include "social/club_war/roster/club_war_squad_roster_popup_view.h"

#include "app/kit/tween_util.h"
#include "player/model/player_domain_controller.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/roster/club_war_roster_rules.h"
#include "social/club_war/roster/club_war_squad_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarSquadRosterPopupView);

namespace {

// A value that matches no case also falls out of the switch and ends as None.
ClubWarRosterRules::Mode RowMode(ClubWarSquadRosterPopupView::ActionMode mode) {
    switch (mode) {
        case ClubWarSquadRosterPopupView::ActionMode::Assign:
            return ClubWarRosterRules::Mode::Assign;
        case ClubWarSquadRosterPopupView::ActionMode::Edit:
            return ClubWarRosterRules::Mode::Edit;
        case ClubWarSquadRosterPopupView::ActionMode::None:
            break;
    }
    return ClubWarRosterRules::Mode::None;
}

}  // namespace

void ClubWarSquadRosterPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    _showSequence = TweenUtil::CreatePopInSequence(fields.WindowRoot);
    fields.SquadsScrollRect->Initialize<ClubWarSquadListItem>(
        {this, &ClubWarSquadRosterPopupView::BindRow}, {this, &ClubWarSquadRosterPopupView::InitializeRow});
    fields.FilterToggle->Initialize(true, {this, &ClubWarSquadRosterPopupView::FilterToggleChanged},
                                    _lm.Get());
}

void ClubWarSquadRosterPopupView::ViewShuttingDown() {
    KillTween(_showSequence);
    _showSequence = nullptr;
    // The list and the toggle are initialized in ViewAssetLoaded, so there is nothing to shut down
    // without the fields.
    if (HasFields()) {
        Fields().SquadsScrollRect->Shutdown();
        Fields().FilterToggle->Shutdown();
    }
    _squads.clear();
    APopupView::ViewShuttingDown();
}

void ClubWarSquadRosterPopupView::ViewShown() {
    APopupView::ViewShown();
    // The sequence is built once, when the asset loads, and restarted here each time the popup is
    // shown.
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void ClubWarSquadRosterPopupView::FilterToggleChanged(bool) {
    _dispatchSystem->Dispatch(DClubWarSquadRosterPopupViewAction{});
}

void ClubWarSquadRosterPopupView::SetSquadRoster(
    bool filterOn, const std::vector<Message<Serverproto::ClubWarSquad>>& squads, ActionMode actionMode) {
    // Mode and squads are stored before the row count is set, since BindRow reads both for any row
    // bound from then on.
    _actionMode = actionMode;
    _squads = squads;
    // With the filter off, a player with 2 squads and a maximum of 5 gets 5 rows: rows 0 and 1
    // hold squads, rows 2 to 4 are empty slots.
    const int rows = filterOn ? static_cast<int>(_squads.size()) : _clubWarDc->MaxDefenseCommited();
    Fields().SquadsScrollRect->SetDataCount(rows, true);
    Fields().FilterToggle->SetToggleIsOn(filterOn, false);
    Fields().FilterToggle->GetSceneObject()->SetActive(_clubWarDc->AllowViewAllClubSquads());
}

void ClubWarSquadRosterPopupView::SetHeader(const std::string& text) {
    Fields().HeaderLabel->SetText(text);
}

void ClubWarSquadRosterPopupView::InitializeRow(const Ref<ClubWarSquadListItem>& row) {
    row->Initialize(WidgetDependencies(), this);
}

void ClubWarSquadRosterPopupView::BindRow(const Ref<ClubWarSquadListItem>& row, int index) {
    using ActionType = DClubWarSquadListItemAction::ActionType;
    // The row count may come from the commit maximum and not from the list, so an index past the
    // last squad is normal.
    if (index >= 0 && static_cast<size_t>(index) < _squads.size()) {
        const Serverproto::ClubWarSquad& squad = *_squads[static_cast<size_t>(index)];
        row->SetSquadData(squad);
        const auto [one, two] = ClubWarRosterRules::SquadButtons(RowMode(_actionMode), squad,
                                                                 _playerDc->Record().id(), *_clubWarDc);
        row->ConfigureButtons(one, two);
        return;
    }
    row->SetEmpty();
    // The flag is read while binding, so a change through SetAllowCreateSquad reaches a row only
    // when it is next bound.
    row->ConfigureButtons(_allowCreateSquad ? ActionType::Edit : ActionType::None);
}

}  // namespace Taviolo
