/*
 * Fills the arena results screen and keeps it moving. ViewAssetLoaded connects lists, widgets and
 * buttons once, with row callbacks that read member data instead of copies. SetData then stores
 * the result and sets the row counts last, because the rows are bound from what it stored.
 * TickUpdate drives the count-down and keeps the trophies at their anchors. Taps leave the view as
 * dispatched actions, and ViewShuttingDown undoes the connections.
 */
#include "events/arena/results/lta_pvp_battle_results_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/text/literal_text.h"
#include "events/arena/widgets/lta_combat_points_list_item.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaPvpBattleResultsUnitListItem);
REGISTER_VIEW(LtaPvpBattleResultsView);

// Sets up what does not depend on the result. The confirm button is left out, since SetData
// chooses its handler.
void LtaPvpBattleResultsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    for (auto* player : {&fields.LocalPlayer, &fields.OtherPlayer}) {
        // Captured by value in the row callback, so each list keeps its own side after the loop
        // has moved on.
        const bool local = player == &fields.LocalPlayer;
        const Ref<WrappedScrollRect> list = player->UnitScrollView;
        list->Initialize<UnitListItem>(
            {this,
             [this, local](const Ref<UnitListItem>& row, int index) {
                 // List and owner are chosen by the same flag, so a unit is checked against the
                 // deaths of its own player. Both are read at bind time and so follow the latest
                 // SetData.
                 BindUnit(local ? _localPlayerBattleUnitList : _otherPlayerBattleUnitList,
                          local ? _owners.Local : _owners.Other, row, index);
             }},
            {this,
             [this, list](const Ref<UnitListItem>& row) { row->Initialize(WidgetDependencies(), list); }});
    }
    fields.Inventorybutton->Clicked.Add({this, &LtaPvpBattleResultsView::InventoryButtonClicked});
    fields.ChatWidget->Initialize(WidgetDependencies(), Serverproto::ClubChannel);
    // The list's height is the vertical distance between two anchors, whichever is higher: y
    // values of 120 and -380 give 500. The width is kept.
    const float height = std::fabs(fields.CombatPointsScrollSizeTopAnchor->LocalPosition().y -
                                   fields.CombatPointsScrollSizeBottomAnchor->LocalPosition().y);
    const Vector2 size = fields.CombatPointsScrollViewCanvas->SizeDelta();
    fields.CombatPointsScrollViewCanvas->SetSizeDelta({size.x, height});
    fields.CombatPointsScrollView->Initialize<LtaCombatPointsListItem>(
        {this,
         [this](const Ref<LtaCombatPointsListItem>& row, int index) {
             // The negative test must come before the cast to size_t, which would turn -1 into a
             // huge index. A row without valid points is left as it was.
             if (index < 0 || index >= std::ssize(_combatPoints) ||
                 !_combatPoints[static_cast<size_t>(index)]) {
                 return;
             }
             const Serverproto::CombatPoints& points = *_combatPoints[static_cast<size_t>(index)];
             // The item is the one the challenge counts its milestone points in. It is null
             // without a definition or without milestone rewards, and the row is then given null.
             const Gamedata::InventoryItem* item =
                 _ltaLeaderBoardDef && _ltaLeaderBoardDef->has_milestone_rewards()
                     ? _gamedataDc->GetInventoryItem(
                           _ltaLeaderBoardDef->milestone_rewards().milestone_point_item_id(), false)
                     : nullptr;
             row->SetData(points.points(), points.type(), item);
         }},
        {this, [this](const Ref<LtaCombatPointsListItem>& row) {
             // Each row gets a registry of its own, so one row's asset does not take the place of
             // another's.
             row->Initialize(WidgetDependencies()->CreateNewSingleAssetRegistry(), _lm.Get());
         }});
    fields.LeaderBoardProgressWidget->Initialize(WidgetDependencies());
    fields.DailyPvpRewardWidget->Initialize(WidgetDependencies());
    // The view only announces the claim; it does not carry it out or change the widget here.
    fields.DailyPvpRewardWidget->GetButton()->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
    _dispatchSystem->Register(this);
}

// Takes back what ViewAssetLoaded and SetData set up, including the confirm button's handler,
// which only SetData adds. The base class comes last, after the final use of the fields.
void LtaPvpBattleResultsView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.LocalPlayer.UnitScrollView->Shutdown();
    fields.OtherPlayer.UnitScrollView->Shutdown();
    fields.ChatWidget->Shutdown();
    fields.CombatPointsScrollView->Shutdown();
    fields.Inventorybutton->Clicked.RemoveAllOf(this);
    fields.ConfirmButton->Clicked.RemoveAllOf(this);
    fields.DailyPvpRewardWidget->GetButton()->Clicked.RemoveAllOf(this);
    fields.LeaderBoardProgressWidget->Shutdown();
    fields.DailyPvpRewardWidget->Shutdown();
    // These hold the avatar pictures that SetPlayer loaded.
    _localPlayerAvatarImageRegistry->Unload();
    _otherPlayerAvatarImageRegistry->Unload();
    _dispatchSystem->Unregister(this);
    AStandardView::ViewShuttingDown();
}

void LtaPvpBattleResultsView::HandleDispatchAction(DChatPreviewIconWidgetAction action) {
    // Other screens' chat icons may be live under a popup; only this one's tap is ours.
    if (!action.WidgetRef || action.WidgetRef != Fields().ChatWidget) {
        return;
    }
    // Built here and not through Raise, because the controller needs the channel to know which
    // chat to open.
    _dispatchSystem->Dispatch(DLtaPvpBattleResultsViewAction{
        .ActionType = DLtaPvpBattleResultsViewAction::Type::ChatWidget, .ChatChannel = action.Channel});
}

void LtaPvpBattleResultsView::BindUnit(const Context::Units& units, std::optional<uint32_t> owner,
                                       const Ref<UnitListItem>& row, int index) const {
    const auto item = Cast<LtaPvpBattleResultsUnitListItem>(row);
    // A row of another type, an index out of range or a null unit leaves the row untouched.
    if (!item || index < 0 || index >= std::ssize(units) || !units[static_cast<size_t>(index)]) {
        return;
    }
    const BattleBootstrap::Unit& unit = *units[static_cast<size_t>(index)];
    item->SetUnit(unit);
    item->SetHasInput(false);
    // Set for living units too, so that a row which showed a dead unit before loses its mark when
    // it is bound again.
    item->SetDeadState(IsDead(unit.bootstrap_unique_id(), owner));
}

/// A unit's id is unique only within its player's units, so a report counts for the squad of the player it
/// names; a squad whose player is not known takes every report of its units' ids.
bool LtaPvpBattleResultsView::IsDead(uint32_t unitId, std::optional<uint32_t> owner) const {
    // With a report for player 7 and unit 3, unit 3 is dead in the squad of player 7 and alive in
    // that of player 8.
    if (owner) {
        return _deadUnits.contains({*owner, unitId});
    }
    // The set is sorted by player first, so a unit id alone cannot be looked up and the entries
    // are searched one by one.
    return std::ranges::any_of(_deadUnits, [unitId](const auto& dead) { return dead.second == unitId; });
}

void LtaPvpBattleResultsView::SetPlayer(const BattlePlayerWidget& widget,
                                        const Message<Serverproto::PlayerProfileSimple>& player,
                                        const Ref<SingleAssetRegistry>& registry) {
    // Without a profile the labels and the picture keep what they had.
    if (!player) {
        return;
    }
    // Player and club names go in as literal text, unlike the outcome label, whose text comes from
    // a localization key.
    widget.NameLabel->SetText(LiteralText(player->username()));
    widget.ClubLabel->SetText(LiteralText(player->club_name()));
    const Gamedata::InventoryItem* avatar = _gamedataDc->GetInventoryItem(player->avatar_id(), false);
    // An avatar that the game data does not know gives an empty asset name, which avoids reading
    // the icon through a null pointer.
    AssetUtil::LoadTextureAssetIntoRawImage(avatar != nullptr ? Str(avatar->Icon()) : std::string_view(),
                                            registry, widget.PlayerProfileImage);
}

void LtaPvpBattleResultsView::SetData(bool won, bool draw,
                                      const Message<Serverproto::LimitedTimeArena>& arena,
                                      const Message<Serverproto::PlayerProfileSimple>& localPlayer,
                                      const Message<Serverproto::PlayerProfileSimple>& otherPlayer,
                                      const Context::Units& localUnits, const Context::Units& otherUnits,
                                      const Context::DeathReports& deadReport,
                                      const Context::Points& combatPoints, bool playerMadeTopPlacement,
                                      const SquadOwners& owners) {
    SerializedFields& fields = Fields();
    // A draw takes precedence: with both won and draw set, the label, the trophies and the world
    // root are those of a draw.
    fields.ResultsLabel->SetText(_lm->Localize(draw  ? "BATTLE_RESULTS_DRAW"
                                               : won ? "BATTLE_RESULTS_VICTORY"
                                                     : "BATTLE_RESULTS_DEFEAT"));
    const bool victory = won && !draw;
    _trophies = victory ? fields.VictoryTrophies : draw ? fields.DrawTrophies : fields.DefeatTrophies;
    _hasResult = true;
    // The three conditions exclude each other and cover all cases, so exactly one root is active
    // after each call.
    fields.VictoryWorldRoot->SetActive(victory);
    fields.DrawWorldRoot->SetActive(draw);
    fields.DefeatWorldRoot->SetActive(!won && !draw);

    // Copied, because rows are bound after this call has returned and must not depend on the
    // caller's vectors.
    _localPlayerBattleUnitList = localUnits;
    _otherPlayerBattleUnitList = otherUnits;
    _owners = owners;
    // Emptied first so that a second call does not keep the dead of an earlier result. Repeated
    // reports of one unit merge in the set.
    _deadUnits.clear();
    for (const auto& report : deadReport) {
        if (report) {
            _deadUnits.insert({report->player_id(), report->entity_id()});
        }
    }
    _combatPoints = combatPoints;
    SetPlayer(fields.LocalPlayer, localPlayer, _localPlayerAvatarImageRegistry.Get());
    SetPlayer(fields.OtherPlayer, otherPlayer, _otherPlayerAvatarImageRegistry.Get());
    // The counts come after units, owners and deaths, since setting a count can cause rows to be
    // bound from them.
    fields.LocalPlayer.UnitScrollView->SetDataCount(static_cast<int>(localUnits.size()));
    fields.OtherPlayer.UnitScrollView->SetDataCount(static_cast<int>(otherUnits.size()));

    // Without an arena this is false, so the label for an ended arena stays hidden.
    const bool celebration = arena && EventDomainController::GetIsLtaInCelebration(*arena);
    for (const auto& label : fields.AllLtaEndsInLabels) {
        label->SetActive(!celebration);
    }
    fields.LtaHasEndedLabel->GetSceneObject()->SetActive(celebration);
    if (!celebration && arena) {
        // The timer runs only while TickUpdate passes ticks on to it. The server's end time is
        // converted before it is set.
        _endsInTimerlabel = New<TimerLabel>(fields.LtaEndsInTimeLabel, WidgetDependencies());
        _endsInTimerlabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(arena->end_time()));
    }

    // SetData may run again, and without this one tap would raise an action for each earlier call.
    fields.ConfirmButton->Clicked.RemoveAllOf(this);
    // Both conditions are needed: a top placement in an arena that is still running leads to the
    // lobby like any other result.
    if (playerMadeTopPlacement && celebration) {
        fields.ConfirmButtonLabel->SetText(_lm->Localize("LTA_PVP_BATTLE_RESULTS_NEXT"));
        fields.ConfirmButton->Clicked.Add({this, &LtaPvpBattleResultsView::ClickedPlayerHadTopPlacement});
    } else {
        fields.ConfirmButtonLabel->SetText(_lm->Localize("LTA_PVP_BATTLE_RESULTS_LOBBY"));
        fields.ConfirmButton->Clicked.Add({this, &LtaPvpBattleResultsView::ClickedGoToLobby});
    }

    // Cleared first so that no definition of an earlier arena survives when there is no arena or
    // no match. The first match wins.
    _ltaLeaderBoardDef = nullptr;
    if (arena) {
        for (const auto& definition : _leaderboardDc->GetDefinitions()) {
            if (definition && definition->definition_id() == arena->leaderboard_challenge_definition()) {
                _ltaLeaderBoardDef = definition;
                break;
            }
        }
    }
    // Set only now because binding a points row reads the definition found above.
    fields.CombatPointsScrollView->SetDataCount(static_cast<int>(_combatPoints.size()));
    fields.LeaderBoardProgressWidget->SetData(arena);
}

void LtaPvpBattleResultsView::SetPvpTakeoverData(
    const Message<Serverproto::PvpTakeoverResultResponse>& result) {
    // A missing result is passed on as an empty asset name.
    Fields().DailyPvpRewardWidget->SetPvpRewardAsset(result ? result->pvp_pack_asset() : std::string());
}

void LtaPvpBattleResultsView::TickUpdate() {
    if (_endsInTimerlabel) {
        _endsInTimerlabel->TickUpdate();
    }
    // Before SetData there are no trophies to place, and without loaded fields there are no
    // anchors to read.
    if (_hasResult && HasFields()) {
        AnchorTrophy(_trophies, _trophies.RightTrophy, Fields().RightTrophyAnchor);
        AnchorTrophy(_trophies, _trophies.LeftTrophy, Fields().LeftTrophyAnchor);
    }
}

// Puts a trophy of the 3D scene where a UI anchor is on the screen. The anchor gives x and y and
// the trophy keeps its own z: an anchor at (300, 200) and a trophy at z 5 ask the camera for the
// world point of (300, 200, 5). A missing camera, trophy or anchor leaves the trophy in place.
void LtaPvpBattleResultsView::AnchorTrophy(const BattleResultTrophies& trophies,
                                           const Ref<SceneObject>& trophy,
                                           const Ref<RectTransform>& anchor) const {
    if (!trophies.TrophyCamera || !trophy || !anchor) {
        return;
    }
    const Vector3 at = anchor->Position();
    const Ref<Transform> transform = trophy->GetTransform();
    transform->SetPosition(trophies.TrophyCamera->ScreenToWorldPoint({at.x, at.y, transform->Position().z}));
}

// For actions that carry nothing but their type.
void LtaPvpBattleResultsView::Raise(DLtaPvpBattleResultsViewAction::Type type) {
    _dispatchSystem->Dispatch(DLtaPvpBattleResultsViewAction{.ActionType = type});
}

void LtaPvpBattleResultsView::ClickedGoToLobby() {
    Raise(DLtaPvpBattleResultsViewAction::Type::Lobby);
}

void LtaPvpBattleResultsView::ClickedPlayerHadTopPlacement() {
    Raise(DLtaPvpBattleResultsViewAction::Type::PlayerHasTopPlacement);
}

void LtaPvpBattleResultsView::InventoryButtonClicked() {
    Raise(DLtaPvpBattleResultsViewAction::Type::Inventory);
}

// The controller answers by looking up the arena's challenge and opening its milestones if there
// is one.
void LtaPvpBattleResultsView::MilestonesClicked() {
    Raise(DLtaPvpBattleResultsViewAction::Type::Milestones);
}

}  // namespace Taviolo
