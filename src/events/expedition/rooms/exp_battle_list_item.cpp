/*
 * Fills one row of a battle list from server messages and turns taps on it into dispatched
 * actions. Initialize comes first, because SetData needs the localization, the asset registries
 * and the foe list that it sets up. SetData pairs and sorts the foes, then lets two helpers decide
 * which parts of the row and which button are visible. The row starts no battle itself: it sends
 * the stored index, floor and room along with the action, and a handler elsewhere acts on them.
 * Shutdown takes back the click handlers and unloads the images.
 */
#include "events/expedition/rooms/exp_battle_list_item.h"

#include <algorithm>

#include "engine/text/literal_text.h"
#include "events/expedition/rooms/expedition_room_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/services/cost_controller.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ExpBattleListItem);

void ExpBattleListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>&) {
    _dependencies = dependencies;
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _costController = dependencies->Resolve<CostController>();
    // The energy icon and the player's picture each get a registry of their own, so one can be
    // unloaded without touching the other.
    _energyCostAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _playerProfileImageAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _lm = dependencies->LocManager();
    _unitsScrollView->Initialize({this, &ExpBattleListItem::BindUnitListItem},
                                 {this, &ExpBattleListItem::InitializeUnitListItem}, -1);
    // Taps on this button arrive through the cost controller, while the busy button uses its own
    // Clicked event. Shutdown therefore has to undo the two in different ways.
    _costController->Register(_battleButton, {this, &ExpBattleListItem::BattleButtonClicked});
    _battleBusyButton->Clicked.Add({this, &ExpBattleListItem::BattleButtonClickedWhenActive});
}

void ExpBattleListItem::SetData(const Message<Serverproto::ExpRoomStub>& room,
                                const Message<Serverproto::ExpBattle>& battle, int32_t battleIndex,
                                uint32_t floorDepth, const Message<Serverproto::ExpBattleRoom>& battleRoom) {
    // The room is stored even when there is no battle. In that case the label is hidden and the
    // index, floor and foes stay as they were.
    _battleRoom = battleRoom;
    if (!battle) {
        _enemiesLabel->GetSceneObject()->SetActive(false);
        return;
    }
    _battleIndex = battleIndex;
    _floorDepth = floorDepth;
    _room = room;
    _units.clear();
    // Each preview needs its state; a preview without one is not shown.
    const int count = std::min(battle->unitpreviews_size(), battle->unit_battle_states_size());
    // States and previews belong together by position. With 5 previews and 3 states, count is 3
    // and the last two previews are dropped.
    for (int index = 0; index < count; ++index) {
        _units.push_back({battle->unit_battle_states(index), battle->unitpreviews(index)});
    }
    // Sorting puts the weakest first and the reversal then puts the healthiest on top. Health of
    // 40, 100 (a), 100 (b) and 0 sorts to 0, 40, a, b and ends as b, a, 40, 0, so foes with equal
    // health appear in the reverse of the order they were sent in.
    std::stable_sort(_units.begin(), _units.end(),
                     [](const UnitData& left, const UnitData& right) { return left.CompareTo(right); });
    std::reverse(_units.begin(), _units.end());
    // Set before the data count, because binding a row needs both this and _units. It is null when
    // the battle carries no overrides, and BindUnitListItem then leaves its row alone.
    _unitStatOverride = battle->has_unit_stat_overrides() ? Share(battle->unit_stat_overrides()) : nullptr;
    _unitsScrollView->SetDataCount(static_cast<int>(_units.size()));
    _enemiesLabel->GetSceneObject()->SetActive(true);
    _enemiesLabel->SetText(_lm->Localize(battle->enemy_label_str_key()));
    ShowCompletion(*battle);
    ShowAvailability(*battle);
}

// The foes are listed only while the battle is unfinished. A finished one may come without a
// player, and then the winner's part is hidden and nothing in it is filled.
void ExpBattleListItem::ShowCompletion(const Serverproto::ExpBattle& battle) {
    _battleComplete->SetActive(battle.completed());
    _battleIncomplete->SetActive(!battle.completed());
    _unitsScrollView->GetSceneObject()->SetActive(!battle.completed());
    if (!battle.completed()) {
        return;
    }
    _completedPlayerRoot->SetActive(battle.has_completed_player());
    if (!battle.has_completed_player()) {
        return;
    }
    const auto& player = battle.completed_player();
    // A user name is shown exactly as it is, not looked up as a localization key.
    _completedPlayerLabel->SetText(LiteralText(player.username()));
    // 0 is a player without an avatar.
    const auto* avatar =
        player.avatar_id() != 0 ? _gamedataDc->GetInventoryItem(player.avatar_id()) : nullptr;
    // An id that the game data does not know hides the picture just as 0 does, so a row that is
    // filled again does not keep the previous player's face.
    _completedPlayerProfileImage->GetSceneObject()->SetActive(avatar != nullptr);
    if (avatar != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(avatar->Icon()), _playerProfileImageAssetRegistry,
                                                _completedPlayerProfileImage, 1.0f, nullptr, true);
    }
}

// Being joinable decides first: such a battle shows the join button and its cost. One that is not
// joinable shows the busy button if unfinished, and no button if completed.
void ExpBattleListItem::ShowAvailability(const Serverproto::ExpBattle& battle) {
    _battleButton->GetSceneObject()->SetActive(battle.available_to_join());
    // A battle that has been won is not being fought: it offers neither button.
    _battleBusyButton->GetSceneObject()->SetActive(!battle.available_to_join() && !battle.completed());
    if (!battle.available_to_join()) {
        return;
    }
    // The item may be unknown to the game data; the button then shows no cost instead of one
    // without an icon.
    if (const auto* energy = _gamedataDc->GetInventoryItem(_battleRoom->energy_item())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(energy->Icon()), _energyCostAssetRegistry,
                                                _battleButton->CostImage(), 1.0f, nullptr, true);
        // The clamp must come before the cast: a cost of -1 turned straight into an unsigned
        // 64-bit number would be 18446744073709551615.
        _battleButton->SetCost(static_cast<uint64_t>(std::max(0, _battleRoom->energy_cost())), energy->Id());
    } else {
        _battleButton->DisableCost();
    }
}

// The foe list is nested inside this row and gets its ticks through it.
void ExpBattleListItem::TickUpdate() {
    _unitsScrollView->TickUpdate();
}

void ExpBattleListItem::InitializeUnitListItem(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto unit = Cast<UnitListItem>(row)) {
        unit->Initialize(_dependencies, Ref<Object>(_unitsScrollView));
        // The foes are shown, not picked: no one answers a tap on their rows, so they take none.
        unit->SetHasInput(false);
        unit->EnableInput(false);
    }
}

// A row of another type, a battle without overrides or an index outside _units leaves the row
// unchanged.
void ExpBattleListItem::BindUnitListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto unit = Cast<UnitListItem>(row);
    if (!unit || !_unitStatOverride || !IsValidIndex(_units, index)) {
        return;
    }
    const UnitData& data = _units[index];
    // The preview says which foe it is; the battle state adds whether it is alive and how much
    // health remains.
    unit->SetUnit(data.Preview, *_unitStatOverride,
                  UnitListItem::EnemyHealth{data.BattleState.is_alive(), data.BattleState.health_percent()});
}

// Sends the values stored by the last SetData, so the receiver need not find this row or its
// battle again.
void ExpBattleListItem::BattleButtonClicked() {
    _dependencies->DispatchSystem()->Dispatch(DExpeditionBattleRoomViewAction(
        DExpeditionBattleRoomViewAction::Type::JoinBattle, _battleIndex, _floorDepth, _room, _battleRoom));
}

void ExpBattleListItem::BattleButtonClickedWhenActive() {
    _dependencies->DispatchSystem()->Dispatch(
        DExpeditionBattleRoomViewAction(DExpeditionBattleRoomViewAction::Type::BattleIsActive));
}

// Counterpart of Initialize: the handlers are bound to this object, so they have to go before it
// does.
void ExpBattleListItem::Shutdown() {
    _unitsScrollView->Shutdown();
    _costController->Unregister(_battleButton);
    _battleBusyButton->Clicked.Clear();
    _energyCostAssetRegistry->Unload();
    _playerProfileImageAssetRegistry->Unload();
}

}  // namespace Taviolo
