/*
 * Reports the end of a club expedition battle to the server and leads the player on from the
 * reply. An ordinary end and a quit each build a request, and both go through `SendBattleEnd`,
 * whose reply decides between the room's board and the floor selection. The screens to come are
 * built from the last to the first, each holding the next one, with a chest screen put in between
 * when there is a reward. Analytics are sent on success even if the battle is already gone, while
 * the exits are then skipped.
 */
#include "events/expedition/battle/club_expedition_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/raid/battle/raid_battle_end_handler.h"
#include "events/raid/model/raid_battle_progress_report.h"
#include "events/raid/progress/raid_battle_progress_game_state.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

namespace {

using EndReason = BattleUpdate::BattleEnded::Reason;

}  // namespace

// --- The end

void ClubExpeditionBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const Outcome outcome = OutcomeOf(*battleEnded);
    const auto request = NewMessage<Serverproto::ClubExpeditionBattleEndRequest>();
    request->set_win(outcome.Win);
    request->set_quit(false);
    // The context holds boss data only for a boss room, so its presence is the flag.
    request->set_is_boss(static_cast<bool>(_context->BossRoomData));
    *request->mutable_units() = outcome.Units;
    *request->mutable_activity_results() = outcome.ActivityResults;
    // The report is built now, while the battle is still there to read; the reply may come after
    // it has gone.
    SendBattleEnd(request, battleEnded->reason(), false, GetBattleReport(*battleEnded));
}

Ref<RaidBattleProgressReport> ClubExpeditionBattleEndHandler::GetBattleReport(
    const BattleUpdate::BattleEnded& battleEnded) const {
    // Built as a raid's is: the same report feeds the same progress screen.
    return RaidBattleEndHandler::BuildProgressReport(battleEnded, *_battle, *_playerDc);
}

void ClubExpeditionBattleEndHandler::BattleQuit() {
    const auto request = NewMessage<Serverproto::ClubExpeditionBattleEndRequest>();
    request->set_win(false);
    request->set_quit(true);
    request->set_is_boss(static_cast<bool>(_context->BossRoomData));
    // A quit reports neither units nor activity results and has no progress report, so later steps
    // must accept a null one.
    SendBattleEnd(request, BattleUpdate::BattleEnded::Forfeit, true, nullptr);
}

void ClubExpeditionBattleEndHandler::SendBattleEnd(
    const Message<Serverproto::ClubExpeditionBattleEndRequest>& request, EndReason reason, bool quit,
    const Ref<RaidBattleProgressReport>& report) {
    // Captures the request and the report by value, which keeps both alive until the reply comes.
    const auto succeeded = [this, request, reason, quit,
                            report](const Message<Serverproto::ClubExpeditionBattleEndResponse>& response) {
        BattleEndSucceeded(request, response, reason, quit, report);
    };
    const auto failed = [this](int64_t code) {
        // Done even when the battle has gone, unlike the exit below.
        _stateHistoryTracker->ClearHistory();
        LogError("End club expedition battle call failed, code: {0}", code);
        // Home, as the failure of any battle's end, after the dialog that says why.
        if (!IsBattleGone()) {
            ExitHomeSayingWhy(code);
        }
    };
    // Never silenced: the club's run is told, and its analytics sent, even after the battle has gone.
    _battleService->ClubExpeditionBattleEnd(request,
                                            {.success = {this, succeeded}, .failure = {this, failed}});
}

void ClubExpeditionBattleEndHandler::BattleEndSucceeded(
    const Message<Serverproto::ClubExpeditionBattleEndRequest>& request,
    const Message<Serverproto::ClubExpeditionBattleEndResponse>& response, EndReason reason, bool quit,
    const Ref<RaidBattleProgressReport>& report) {
    // A quit returns to the board whatever status the reply brings, and its analytics use the
    // context's status.
    if (quit) {
        RoomExit(*request, response, reason, quit, report);
        SendBattleCompleteTelemetry(*request, *response, _context->Status.Get());
        return;
    }
    // Prefers the reply's status, so that the logged progress includes what this battle changed.
    // The pointer reaches into `response`, which outlives the call.
    SendBattleCompleteTelemetry(
        *request, *response, response->has_new_status() ? &response->new_status() : _context->Status.Get());
    // A new status in the reply means that a floor was unlocked, so the player goes to the floor
    // selection instead of back to the room.
    if (response->has_new_status()) {
        NewFloorExit(*request, response, reason);
    } else {
        RoomExit(*request, response, reason, quit, report);
    }
}

// Puts the chest screen in front of `next` when the reply has a reward: the way then runs from the
// results to the chests to the board, and without a reward from the results straight to the board.
DGameStateEnvelope ClubExpeditionBattleEndHandler::WithReward(
    const Serverproto::ClubExpeditionBattleEndResponse& response, DGameStateEnvelope next) const {
    if (!response.has_reward()) {
        return next;
    }
    const auto chests = New<RaidRewardsGameState::TransitionContext>();
    chests->PendingRewards->push_back(Share(response.reward()));
    chests->NextState = std::move(next);
    // One chest, none of it opened yet.
    chests->TotalRewards = 1;
    chests->ConsumedRewards = 0;
    chests->RaidType = Serverproto::STANDARD;
    return {TypeOf<RaidRewardsGameState>(), chests};
}

void ClubExpeditionBattleEndHandler::RoomExit(
    const Serverproto::ClubExpeditionBattleEndRequest& request,
    const Message<Serverproto::ClubExpeditionBattleEndResponse>& response, EndReason reason, bool quit,
    const Ref<RaidBattleProgressReport>& report) {
    // With the battle gone there is nothing to exit, and the player must not be pulled away from
    // another screen.
    if (IsBattleGone()) {
        return;
    }
    const bool delayExit = !quit;
    // The last stop, built first because the screens before it carry it along. The deep link
    // brings the player back to the same room and battle, and says whether the room is now
    // completed.
    const DGameStateEnvelope board{
        TypeOf<ExpeditionBoardGameState>(),
        New<ExpeditionBoardGameState::Context>(
            static_cast<int32_t>(_context->FloorDepth), _context->Definition, _context->Status,
            ExpeditionBoardGameState::Context::RoomDeepLinkContext{_context->RoomData, _context->BattleIndex,
                                                                   response->room_completed()},
            true, false)};
    const DGameStateEnvelope next = WithReward(*response, board);
    const Message<Serverproto::InventoryDelta> delta = response->has_inventory_delta()
                                                           ? Share(response->inventory_delta())
                                                           : Message<Serverproto::InventoryDelta>();
    // A boss fought to its end shows its health bar on the progress screen instead of the usual
    // results; a quit falls through to the results.
    if (_context->BossRoomData && !quit) {
        const auto progress = New<RaidBattleProgressGameState::TransitionContext>();
        // The progress screen gets an empty report rather than a null one.
        progress->ProgressReport = report ? report : New<RaidBattleProgressReport>();
        progress->RaidTierStageCount = 1;
        // The bar runs from the health before the battle to the health in the reply, for example
        // from 80 to 65.
        progress->PreviousRaidProgress = _context->BossRoomData->health_percent();
        progress->CurrentRaidProgress = response->new_health_percent();
        progress->NextState = next;
        progress->BossUnits = {_context->BossRoomData->boss_unit_id()};
        progress->DrawProgressBarDivider = true;
        // 0 stands for no milestone item, either because there is no status or because its table
        // names none.
        const uint64_t pointItemId =
            _context->Status ? _context->Status->milestone_reward_table().milestone_point_item_id() : 0;
        const Gamedata::InventoryItem* pointItem =
            pointItemId != 0 ? _gamedataDc->GetInventoryItem(pointItemId, false) : nullptr;
        const int64_t xp = pointItem != nullptr && delta
                               ? ExpeditionExtensions::GetItemCount(*delta, pointItem->Id()).value_or(0)
                               : 0;
        progress->XPCount = xp;
        // `xp` can differ from 0 only if `pointItem` was found, so it may be dereferenced here
        // without another check.
        if (xp != 0) {
            progress->XPIcon = std::string(Str(pointItem->Icon()));
            progress->XPLocString = std::string(Str(pointItem->NameKey()));
        }
        _battleHandler->ExitBattle(TypeOf<RaidBattleProgressGameState>(), delayExit, progress);
        return;
    }
    _battleHandler->ExitBattle(
        TypeOf<BattleResultsGameState>(), delayExit,
        New<BattleResultsGameState::TransitionContext>(request.win(), reason, delta, next, true));
}

void ClubExpeditionBattleEndHandler::NewFloorExit(
    const Serverproto::ClubExpeditionBattleEndRequest& request,
    const Message<Serverproto::ClubExpeditionBattleEndResponse>& response, EndReason reason) {
    if (IsBattleGone()) {
        return;
    }
    // No status is passed on, only the definition and the highest unlocked floor from the reply.
    const DGameStateEnvelope floors{TypeOf<ExpeditionFloorSelectGameState>(),
                                    New<ExpeditionFloorSelectGameState::FloorUnlockedContext>(
                                        _context->Definition, Message<Serverproto::ExpeditionStatus>(),
                                        response->new_status().highest_unlocked_floor())};
    const Message<Serverproto::InventoryDelta> delta = response->has_inventory_delta()
                                                           ? Share(response->inventory_delta())
                                                           : Message<Serverproto::InventoryDelta>();
    // The delay is fixed here, where `RoomExit` derives it: a quit never comes this way.
    _battleHandler->ExitBattle(TypeOf<BattleResultsGameState>(), DELAY_AFTER_END,
                               New<BattleResultsGameState::TransitionContext>(
                                   request.win(), reason, delta, WithReward(*response, floors), true));
}

// --- Analytics

void ClubExpeditionBattleEndHandler::SendBattleCompleteTelemetry(
    const Serverproto::ClubExpeditionBattleEndRequest& request,
    const Serverproto::ClubExpeditionBattleEndResponse& response,
    const Serverproto::ExpeditionStatus* status) {
    const Ref<TelemetryInfo> info = _context->TelemetryInfo;
    // Without telemetry info neither the battle event nor the point event is sent.
    if (!info) {
        return;
    }
    // Both balances are read once, so the battle event and the point event below report the same
    // figures.
    const int64_t premium = _playerDc->GetItemCount(_gamedataDc->CurrencyIds().Premium());
    const int64_t grind = _playerDc->GetItemCount(_gamedataDc->CurrencyIds().Grind());
    AnalyticsData extra;
    extra.insert_or_assign("PLAY_SPEED", Any(PlaySpeedIndex()));
    extra.insert_or_assign("HC_BAL", Any(premium));
    extra.insert_or_assign("SC_BAL", Any(grind));
    // Without a status the list stays empty and the progress is 0, but both keys are still sent.
    std::vector<float> floors;
    if (status) {
        floors.assign(status->floor_progress().begin(), status->floor_progress().end());
    }
    extra.insert_or_assign("FLOOR_PROGRESS", Any(floors));
    extra.insert_or_assign("EXPEDITION_PROGRESS",
                           Any(status ? ExpeditionExtensions::ExpeditionProgress(*status) : 0.0f));
    LogBattleCompleted(*info, request.win(), request.quit(), _context->BattleIndex, std::move(extra));
    const Message<Serverproto::InventoryDelta> delta = response.has_inventory_delta()
                                                           ? Share(response.inventory_delta())
                                                           : Message<Serverproto::InventoryDelta>();
    LogBattleDelta(*info, delta);
    // The item is taken from the context's status, even when `status` is the new one from the
    // reply.
    const uint64_t pointItemId =
        _context->Status ? _context->Status->milestone_reward_table().milestone_point_item_id() : 0;
    if (pointItemId == 0 || !delta) {
        return;
    }
    // The count is optional here, where `RoomExit` falls back to 0: without a count for the item
    // no point event is sent at all.
    const std::optional<int64_t> earned = ExpeditionExtensions::GetItemCount(*delta, pointItemId);
    if (!earned) {
        return;
    }
    // Works on a copy, so that the keys added for this event don't end up in the shared base data.
    AnalyticsData data = info->BaseData;
    data.insert_or_assign("ITEM", Any(pointItemId));
    data.insert_or_assign("HC_BAL", Any(premium));
    data.insert_or_assign("SC_BAL", Any(grind));
    data.insert_or_assign("TC_BAL", Any(_playerDc->GetItemCount(pointItemId)));
    _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                .Name = info->Name,
                                                .St1 = "ECO",
                                                .St2 = "XP_SOURCE",
                                                .St3 = info->St3,
                                                .Val = *earned,
                                                .Data = std::move(data)});
}

}  // namespace Taviolo
