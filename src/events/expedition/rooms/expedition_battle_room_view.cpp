/*
 * Shows the battles of one room as a scrolling list, ordered by whether they can be joined, beside
 * the room's restriction and mutators. SetData takes the reply, builds the sorted list and sets
 * the row count; the scroll list then calls back to bind each row by its index in that sorted
 * list. Each battle's index in the reply is kept as well, so a row still names the right battle
 * after sorting. Taps on the refresh button and on mutators go out as dispatched actions.
 */
#include "events/expedition/rooms/expedition_battle_room_view.h"

#include <algorithm>

#include "events/expedition/rooms/exp_battle_list_item.h"
#include "events/expedition/rooms/exp_battle_mutator_list_item.h"
#include "events/expedition/rooms/expedition_room_actions.h"
#include "events/expedition/rooms/expedition_room_panels.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionBattleRoomView);

// Completed is tested first, so a battle flagged both completed and available_to_join still gets 2
// and goes to the end of the list.
int32_t ExpeditionBattleRoomView::GetBattlePriorityValue(const Serverproto::ExpBattle& battle) {
    if (battle.completed()) {
        return BATTLE_ROOM_COMPLETED_PRIORITY;
    }
    return battle.available_to_join() ? BATTLE_ROOM_AVAILABLE_PRIORITY : BATTLE_ROOM_NOT_AVAILABLE_PRIORITY;
}

void ExpeditionBattleRoomView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.BattlesScrollRect->Initialize({this, &ExpeditionBattleRoomView::BindBattleListItem},
                                         {this, &ExpeditionBattleRoomView::InitializeBattleListItem}, -1);
    fields.LeftPanelTabGroup->Initialize(WidgetDependencies(), 0);
}

void ExpeditionBattleRoomView::ViewShuttingDown() {
    // With no fields bound there are no widgets to release, but the base shutdown below still has
    // to run.
    if (HasFields()) {
        auto& fields = Fields();
        fields.RefreshBattlesButton->Clicked.Clear();
        fields.BattlesScrollRect->Shutdown();
        fields.LeftPanelTabGroup->Shutdown();
        ClearUiState();
    }
    APopupView::ViewShuttingDown();
}

void ExpeditionBattleRoomView::TickUpdate() {
    if (HasFields()) {
        Fields().BattlesScrollRect->TickUpdate();
    }
}

void ExpeditionBattleRoomView::SetData(const Message<Serverproto::ExpRoomStub>& room,
                                       const Message<Serverproto::ExpBattleRoom>& battleRoom,
                                       uint32_t floorDepth) {
    auto& fields = Fields();
    _room = room;
    _battleRoom = battleRoom;
    _floorDepth = floorDepth;
    // The list and the index map are rebuilt together: the map's keys are the addresses of battles
    // the list holds, so neither may outlive the other.
    _roomBattleList.clear();
    _originalIndex.clear();
    for (int index = 0; index < battleRoom->battles_size(); ++index) {
        const auto battle = Share(battleRoom->battles(index));
        _originalIndex[battle.Get()] = index;
        _roomBattleList.push_back(battle);
    }
    // Stable, so battles of equal priority keep the reply's order. Joinable, completed, joinable,
    // not available at 0 to 3 have priorities 0, 2, 0, 1 and are shown as 0, 2, 3, 1.
    std::stable_sort(_roomBattleList.begin(), _roomBattleList.end(), [](const auto& left, const auto& right) {
        return GetBattlePriorityValue(*left) < GetBattlePriorityValue(*right);
    });
    fields.RefreshBattlesButton->Clicked.Set({this, &ExpeditionBattleRoomView::RefreshBattles});
    fields.BattlesScrollRect->SetDataCount(static_cast<int>(_roomBattleList.size()));
    ExpeditionRoomPanels::ShowRestriction(
        {fields.RestrictionLabels, fields.NoRestrictionsLabel, fields.AllRestrictionLabels},
        battleRoom->battle_restriction(), *_gamedataDc, *_battleRestrictionUtility);
    fields.BattleRoomLabel->SetText(_lm->Localize(battleRoom->battle_room_str_key()));
    // The mutator is captured by value, so each row's handler keeps its own one after this call
    // has returned.
    const auto clicked = [this](const Message<Serverproto::BattleMutator>& mutator) -> Action {
        return {this, [this, mutator] {
                    _dispatchSystem->Dispatch(DExpeditionBattleRoomViewAction(
                        DExpeditionBattleRoomViewAction::Type::ClickedMutator, mutator));
                }};
    };
    ExpeditionRoomPanels::ShowMutators(
        {fields.MutatorListItemArchetype, fields.MutatorListItemRoot, fields.NoMutatorsLabel},
        battleRoom->active_mutators(), WidgetDependencies(), clicked, _expMutators);
}

void ExpeditionBattleRoomView::ClearUiState() {
    ExpeditionRoomPanels::ClearMutators(Fields().MutatorListItemRoot, _expMutators);
}

// The old mutator rows go first, as SetData builds rows for the new room without calling
// ClearUiState itself.
void ExpeditionBattleRoomView::Refresh(const Message<Serverproto::ExpRoomStub>& room,
                                       const Message<Serverproto::ExpBattleRoom>& battleRoom,
                                       uint32_t floorDepth) {
    ClearUiState();
    SetData(room, battleRoom, floorDepth);
}

void ExpeditionBattleRoomView::SetRestrictionLabelsVisible(bool visible) {
    ExpeditionRoomPanels::SetRestrictionLabelsVisible(Fields().AllRestrictionLabels, visible);
}

void ExpeditionBattleRoomView::RefreshBattles() {
    _dispatchSystem->Dispatch(
        DExpeditionBattleRoomViewAction(DExpeditionBattleRoomViewAction::Type::RefreshBattles));
}

void ExpeditionBattleRoomView::InitializeBattleListItem(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto battle = Cast<ExpBattleListItem>(row)) {
        battle->Initialize(WidgetDependencies(), Ref<Object>(Fields().BattlesScrollRect));
    }
}

// A row of another type, or an index past the end of the list, is left as it is.
void ExpeditionBattleRoomView::BindBattleListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto battle = Cast<ExpBattleListItem>(row);
    if (!battle || !IsValidIndex(_roomBattleList, index)) {
        return;
    }
    const auto& shown = _roomBattleList[index];
    // Passes the battle's index in the reply, not the row's. If the reply's battles 0, 2, 3, 1 are
    // shown in that order, row 1 passes 2.
    battle->SetData(_room, shown, _originalIndex.at(shown.Get()), _floorDepth, _battleRoom);
}

}  // namespace Taviolo
