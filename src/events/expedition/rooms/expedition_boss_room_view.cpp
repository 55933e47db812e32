/*
 * Draws the boss room popup: picture, health, battle button and a left panel of three tabs.
 * SetData stores the room and the boss, fills the fixed parts and then shows the current tab. The
 * leaderboard and the recommended units are fetched only when their tab is shown, the first
 * through callbacks, the second straight from game data. Rows are bound by index into _leaderboard
 * and _recommendedUnits, so these are filled before the row count is set. Taps on the battle
 * buttons and mutators go out as dispatched actions, while tab changes come in as one.
 */
#include "events/expedition/rooms/expedition_boss_room_view.h"

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/model/battle_unit_ownership.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/rooms/exp_battle_mutator_list_item.h"
#include "events/expedition/rooms/expedition_room_actions.h"
#include "events/expedition/rooms/expedition_room_panels.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "units/model/unit_sorter.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionBossRoomView);

using Category = ExpeditionBossRoomView::LeftPanelTabCategory;

void ExpeditionBossRoomView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.LeftPanelTabGroup->Initialize(WidgetDependencies(), 0);
    fields.LeaderboardScrollRect->Initialize({this, &ExpeditionBossRoomView::BindLeaderboardListItem},
                                             {this, &ExpeditionBossRoomView::InitializeLeaderboardListItem},
                                             -1);
    fields.RecommendedUnitsScrollRect->Initialize(
        {this, &ExpeditionBossRoomView::BindRecommendedUnitListItem},
        {this, &ExpeditionBossRoomView::InitializeRecommendedUnitListItem}, -1);
    // Clicks on this button come back through the cost controller, so the registration has to be
    // undone there in ViewShuttingDown, not by clearing the button's own clicks.
    _costController->Register(fields.BattleButton, {this, &ExpeditionBossRoomView::BattleButtonClicked});
    fields.BattleBusyButton->Clicked.Add({this, &ExpeditionBossRoomView::BattleButtonClickedWhenActive});
    // Last, so that the tab group's own first selection does not reach the view.
    _dispatchSystem->Register(this);
}

void ExpeditionBossRoomView::ViewShuttingDown() {
    // Comes first, so that no tab change reaches the view while its lists are being shut down.
    _dispatchSystem->Unregister(this);
    // A leaderboard that never arrives never lifts the scrim.
    _leaderboardScrim.Release();
    // Both images are unloaded outside the field check, so they are let go even when no fields are
    // bound.
    _bossImageAssetRegistry->Unload();
    _energyCostAssetRegistry->Unload();
    if (HasFields()) {
        auto& fields = Fields();
        fields.LeftPanelTabGroup->Shutdown();
        fields.LeaderboardScrollRect->Shutdown();
        fields.RecommendedUnitsScrollRect->Shutdown();
        _costController->Unregister(fields.BattleButton);
        fields.BattleBusyButton->Clicked.Clear();
        ExpeditionRoomPanels::ClearMutators(fields.MutatorListItemRoot, _expMutators);
    }
    APopupView::ViewShuttingDown();
}

void ExpeditionBossRoomView::TickUpdate() {
    if (HasFields()) {
        Fields().LeaderboardScrollRect->TickUpdate();
        Fields().RecommendedUnitsScrollRect->TickUpdate();
    }
}

void ExpeditionBossRoomView::SetData(const Message<Serverproto::ExpRoomStub>& room,
                                     const Message<Serverproto::ExpBossRoom>& bossRoom, uint32_t floorDepth) {
    auto& fields = Fields();
    _room = room;
    _bossRoom = bossRoom;
    _floorDepth = floorDepth;
    // A boss without an image path loads nothing and leaves the picture as it is.
    if (!bossRoom->image_path().empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(bossRoom->image_path(), _bossImageAssetRegistry.Get(),
                                                fields.BossImage, 1.0f, nullptr, true);
    }
    ExpeditionRoomPanels::ShowRestriction(
        {fields.RestrictionLabels, fields.NoRestrictionsLabel, fields.AllRestrictionLabels},
        bossRoom->battle_restriction(), *_gamedataDc, *_battleRestrictionUtility);
    fields.BattleRoomLabel->SetText(_lm->Localize(bossRoom->battle_room_str_key()));
    // An id of 0 stands for no recommendation. That, or an id the game data does not know, leaves
    // the title as it is.
    if (bossRoom->recommended_units() != 0) {
        if (const auto* recommendation = _gamedataDc->GetUnitRecommendation(bossRoom->recommended_units())) {
            fields.RecommendedUnitsTitle->SetText(_lm->Localize(Str(recommendation->NameKey())) + ":");
        }
    }
    const auto clicked = [this](const Message<Serverproto::BattleMutator>& mutator) -> Action {
        return {this, [this, mutator] {
                    _dispatchSystem->Dispatch(DExpeditionBossRoomViewAction(
                        DExpeditionBossRoomViewAction::Type::ClickedMutator, mutator));
                }};
    };
    // SetData clears the rows itself, so it can be called again without the mutators of the
    // earlier call staying in the list.
    ExpeditionRoomPanels::ClearMutators(fields.MutatorListItemRoot, _expMutators);
    ExpeditionRoomPanels::ShowMutators(
        {fields.MutatorListItemArchetype, fields.MutatorListItemRoot, fields.NoMutatorsLabel},
        bossRoom->active_mutators(), WidgetDependencies(), clicked, _expMutators);
    // The first call picks the default tab and later calls keep the one the player has open. The
    // panel is set directly, because the tab handler ignores a tab that is already current. With
    // the leaderboard open, another SetData therefore asks for the board again.
    _leftPanelCategory = _leftPanelCategory.value_or(DEFAULT_TAB_CATEGORY);
    SetLeftPanelCategory(*_leftPanelCategory);
    ShowHealth(*bossRoom);
    ShowAvailability(*bossRoom);
}

// The same health_percent value, unscaled, picks the bar's colour and sets its fill.
void ExpeditionBossRoomView::ShowHealth(const Serverproto::ExpBossRoom& bossRoom) {
    auto& fields = Fields();
    fields.BossHealthBar->SetColor(_gamedataDc->GetHealthBarColor(bossRoom.health_percent()));
    fields.BossHealthBar->SetFillAmount(bossRoom.health_percent());
    // While the feature is locked the pips are left untouched. Their size comes from health(), not
    // from the percentage that fills the bar.
    if (_featureLockController->IsUnlocked(Gamedata::LockableFeature::HealthBarPips)) {
        const auto maxHealth = static_cast<uint32_t>(bossRoom.health());
        fields.BossHealthBarPip->SetPipSize(
            _gamedataDc->GetNumOfPipsHealthBar(maxHealth, BattleUnitOwnership::Enemy));
    }
}

void ExpeditionBossRoomView::ShowAvailability(const Serverproto::ExpBossRoom& bossRoom) {
    auto& fields = Fields();
    // Exactly one of the two buttons is active at a time. The busy one only leads to an alert, so
    // the cost below is worked out for the battle button alone.
    fields.BattleButton->GetSceneObject()->SetActive(bossRoom.available_to_join());
    fields.BattleBusyButton->GetSceneObject()->SetActive(!bossRoom.available_to_join());
    if (!bossRoom.available_to_join()) {
        return;
    }
    if (const auto* energy = _gamedataDc->GetInventoryItem(bossRoom.energy_item())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(energy->Icon()), _energyCostAssetRegistry.Get(),
                                                fields.BattleButton->CostImage(), 1.0f, nullptr, true);
        // A negative cost is raised to 0 before the cast, since as an unsigned 64-bit number -5
        // would become 18446744073709551611.
        fields.BattleButton->SetCost(static_cast<uint64_t>(std::max(0, bossRoom.energy_cost())),
                                     energy->Id());
    } else {
        // Without an item to pay with, the cost is switched off, which also removes one set by an
        // earlier call.
        fields.BattleButton->DisableCost();
    }
}

// Turns on the panel of the given category and turns off the other two, then loads the data of
// that tab only.
void ExpeditionBossRoomView::SetLeftPanelCategory(Category category) {
    auto& fields = Fields();
    fields.BattleRestrictionAndMutatorsLeftPanelNode->SetActive(category ==
                                                                Category::BattleRestrictionsAndMutators);
    fields.LeaderboardLeftPanelNode->SetActive(category == Category::Leaderboard);
    fields.RecommendedUnitsPanel->SetActive(category == Category::RecommendedUnits);
    // Returns before the empty-board node is hidden below, because ShowLeaderboard's reply decides
    // whether that node shows.
    if (category == Category::Leaderboard) {
        ShowLeaderboard();
        return;
    }
    // The empty-board node is switched separately from the leaderboard panel, so the other two
    // tabs have to turn it off themselves.
    fields.EmptyLeaderboardNode->SetActive(false);
    if (category == Category::RecommendedUnits) {
        ShowRecommendedUnits();
    }
}

void ExpeditionBossRoomView::ShowLeaderboard() {
    // The request needs the room's x and y, so before SetData there is nothing to ask for.
    if (!_room) {
        return;
    }
    // The scrim is taken in this callback, not right away, so it is held only once the domain
    // controller reports the request.
    const auto requested = [this] { _leaderboardScrim.Take(_dispatchSystem.Get()); };
    // Three outcomes: a board of 3 entries gives 3 rows and no note, an empty board gives 0 rows
    // and the note, and no board gives 0 rows, no note and the alert.
    const auto arrived = [this](const ExpeditionDomainController::Leaderboard& leaderboard) {
        _leaderboardScrim.Release();
        // Stored before the row count is set, because binding a row reads it.
        _leaderboard = leaderboard;
        // No board at all is one that could not be read: it tells nothing of who has fought the warden, so
        // the tab says that it could not be loaded rather than call the board empty, and shows no rows of an
        // earlier read. Left blank, as the popup's own rules would have it, the tab would say nothing.
        Fields().EmptyLeaderboardNode->SetActive(leaderboard && leaderboard->empty());
        Fields().LeaderboardScrollRect->SetDataCount(leaderboard ? static_cast<int>(leaderboard->size()) : 0);
        if (!leaderboard) {
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("EXP_BOSS_ROOM_LEADERBOARD_ERROR"),
                                                       DAlertTextViewConfig::Negative});
        }
    };
    _expeditionDc->GetBossLeaderboard(_floorDepth, _room->x(), _room->y(), {this, requested},
                                      {this, arrived});
}

// Starts from the units that can be obtained and keeps those the recommendation's own restriction
// allows. That restriction is separate from the battle restriction shown on the first tab.
void ExpeditionBossRoomView::ShowRecommendedUnits() {
    const auto* recommendation =
        _bossRoom ? _gamedataDc->GetUnitRecommendation(_bossRoom->recommended_units()) : nullptr;
    if (recommendation == nullptr) {
        return;
    }
    // A restriction id of 0 means none, and is passed to the evaluator as null.
    const Gamedata::BattleRestriction* restriction =
        recommendation->UnitRestriction() != 0
            ? _gamedataDc->GetBattleRestriction(recommendation->UnitRestriction())
            : nullptr;
    const auto& obtainable = _gamedataDc->GetObtainableUnitDefinitions();
    _recommendedUnits = BattleRestrictionEvaluator::GetAllowedUnitDefs(
        std::vector<const Gamedata::Unit*>(obtainable.begin(), obtainable.end()), restriction, *_unitSorter);
    // The player's units are looked up before the count is set, because binding a row reads
    // _ourUnits to tell owned units from the rest.
    LoadOurUnitData();
    Fields().RecommendedUnitsScrollRect->SetDataCount(static_cast<int>(_recommendedUnits.size()));
}

// Rebuilt from _recommendedUnits each time, so it covers just the units listed. A unit the player
// does not have gets no entry, and binding relies on that gap.
void ExpeditionBossRoomView::LoadOurUnitData() {
    _ourUnits.clear();
    for (const Gamedata::Unit* definition : _recommendedUnits) {
        if (definition == nullptr) {
            continue;
        }
        if (const auto unit = _playerDc->GetUnit(definition->Id())) {
            _ourUnits[unit->definition_id()] = unit;
        }
    }
}

void ExpeditionBossRoomView::HandleDispatchAction(DUiTabGroupAction action) {
    // With no tab stored yet, the current one counts as 0, so an index of 0 arriving before
    // SetData is ignored.
    const int current = _leftPanelCategory ? static_cast<int>(*_leftPanelCategory) : 0;
    // A tap on the open tab is dropped, which avoids asking for the leaderboard again. The range
    // test has to come before the cast to the enum: with the leaderboard open, index 1 is ignored,
    // 2 switches to the recommended units, and 3 is out of range.
    if (action.Index == current || action.Index < 0 ||
        action.Index > static_cast<int>(Category::RecommendedUnits)) {
        return;
    }
    _leftPanelCategory = static_cast<Category>(action.Index);
    SetLeftPanelCategory(*_leftPanelCategory);
}

void ExpeditionBossRoomView::SetRestrictionLabelsVisible(bool visible) {
    ExpeditionRoomPanels::SetRestrictionLabelsVisible(Fields().AllRestrictionLabels, visible);
}

void ExpeditionBossRoomView::InitializeLeaderboardListItem(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto entry = Cast<ExpLeaderboardListItem>(row)) {
        entry->Initialize(WidgetDependencies(), Ref<Object>(Fields().LeaderboardScrollRect));
    }
}

void ExpeditionBossRoomView::BindLeaderboardListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto entry = Cast<ExpLeaderboardListItem>(row);
    // The board is tested as well as the index, because it has no value until a reply has come and
    // after one that could not be read.
    if (entry && _leaderboard && IsValidIndex(*_leaderboard, index)) {
        entry->SetData(*(*_leaderboard)[index]);
    }
}

void ExpeditionBossRoomView::InitializeRecommendedUnitListItem(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto unit = Cast<UnitListItem>(row)) {
        // The controller opens unit details only for clicks whose owner is this same scroll list.
        unit->Initialize(WidgetDependencies(), Ref<Object>(Fields().RecommendedUnitsScrollRect));
    }
}

void ExpeditionBossRoomView::BindRecommendedUnitListItem(const Ref<WrappedScrollRectListItem>& row,
                                                         int index) {
    const auto unit = Cast<UnitListItem>(row);
    // Null definitions are passed over here just as in LoadOurUnitData. The row keeps its place in
    // the count but is not filled.
    if (!unit || !IsValidIndex(_recommendedUnits, index) || _recommendedUnits[index] == nullptr) {
        return;
    }
    const Gamedata::Unit* definition = _recommendedUnits[index];
    const auto owned = _ourUnits.find(definition->Id());
    // An owned unit is shown from the player's own data, any other from its bare definition and
    // marked dead. Both branches set the dead flag, so a row bound again to another unit does not
    // keep the earlier mark.
    if (owned != _ourUnits.end()) {
        unit->SetUnit(owned->second);
        unit->SetDead(false);
    } else {
        unit->SetUnit(definition);
        unit->SetDead(true);
    }
}

// The boss room has a single battle, hence index 0. The controller joins with this index and floor
// but takes the room from its own context.
void ExpeditionBossRoomView::BattleButtonClicked() {
    _dispatchSystem->Dispatch(DExpeditionBossRoomViewAction(DExpeditionBossRoomViewAction::Type::JoinBattle,
                                                            0, _floorDepth, _room));
}

// Joins nothing: the controller answers this action with the busy alert.
void ExpeditionBossRoomView::BattleButtonClickedWhenActive() {
    _dispatchSystem->Dispatch(
        DExpeditionBossRoomViewAction(DExpeditionBossRoomViewAction::Type::BattleIsActive));
}

}  // namespace Taviolo
