/*
 * Reports a finished or abandoned raid battle to the server and sends the player on to the next
 * screen. At the end of a battle it builds the request and a progress report while the battle is
 * still at hand; the server's answer then feeds the analytics first and the screens second. Those
 * screens are chained through their contexts: progress, then reward chests if there are some, then
 * the raid's summary. Answers can arrive after the battle has gone, so each exit is guarded by
 * IsBattleGone, while analytics and logging come before that check.
 */
#include "events/raid/battle/raid_battle_end_handler.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/model/telemetry_info.h"
#include "battle/model/battle_records.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "engine/core/clock.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/model/raid_battle_progress_report.h"
#include "events/raid/progress/raid_battle_progress_game_state.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/raid/select/raid_select_game_state.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

namespace {

// Both are held as int64_t, the type in which the failure handler receives its code.
constexpr int64_t RAID_IS_NO_LONGER_AVAILABLE = Serverproto::RaidIsNoLongerAvailable;
constexpr int64_t NO_CLUB = Serverproto::NoClub;

/// The first enemy of a non-sequential raid that stands in that slot.
const Serverproto::UnitBattleState* EnemyAt(const Serverproto::RaidStatus& status, int32_t battleIndex) {
    // The result points into the status passed in, so it must not outlive that message. Null means
    // that no enemy has this index.
    for (const Serverproto::UnitBattleState& enemy : status.nonseq_raid_enemies()) {
        if (enemy.battle_index() == battleIndex) {
            return &enemy;
        }
    }
    return nullptr;
}

}  // namespace

// Gives the report lookups instead of the battle itself. The lambdas hold the battle and the
// player's domain by reference, so they may be called only while both are alive.
Ref<RaidBattleProgressReport> RaidBattleEndHandler::BuildProgressReport(
    const BattleUpdate::BattleEnded& battleEnded, const BattleLib::ABattle& battle,
    const PlayerDomainController& playerDc) {
    const uint8_t localPlayer = battle.PlayerId();
    return RaidBattleProgressReport::FromBattleEnd(
        battleEnded,
        {.PlayerTeamId = battle.PlayerTeamId(),
         .LocalUnit = [&battle,
                       localPlayer](uint32_t entityId) { return battle.GetUnitData(entityId, localPlayer); },
         .Player = [&battle](uint32_t playerId) { return battle.GetPlayer(ByteId(playerId)); },
         .OwnsUnit = [&playerDc](uint64_t definitionId) { return playerDc.GetUnit(definitionId) != nullptr; },
         .OwnsSpell =
             [&playerDc](uint64_t definitionId) { return playerDc.GetSpell(definitionId) != nullptr; }});
}

void RaidBattleEndHandler::RememberBattle() {
    ALocalBattleEndHandler::RememberBattle();
    // Kept because the analytics go through the squad when the server has answered, at which point
    // the battle may no longer be there to ask.
    _squad = _battle->GetLocalPlayerUnits(false);
}

// The final stop after a finished battle and after a quit alike: the raid's details, opened on the
// summary tab.
DGameStateEnvelope RaidBattleEndHandler::SummaryEnvelope() const {
    return {TypeOf<RaidDetailsGameState>(),
            New<RaidDetailsGameState::RaidDetailsTransitionContext>(_context->RaidDefinition,
                                                                    RaidDetailsGameState::Tabs::Summary)};
}

// --- The end

void RaidBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const Outcome outcome = OutcomeOf(*battleEnded);
    const auto request = NewMessage<Serverproto::RaidBattleEndRequest>();
    request->set_raid_id(_context->RaidDefinition->id());
    // Tier, attempt and slot come from the context the battle was started with, not from the
    // battle's own result.
    request->set_tier_index(static_cast<uint32_t>(_context->RaidStatus->currently_active_tier_index()));
    request->set_win(outcome.Win);
    request->set_attempt_id(_context->AttemptId);
    request->set_battle_index(static_cast<uint32_t>(_context->BattleIndex));
    *request->mutable_units() = outcome.Units;
    // Built before the request goes out, since it reads the live battle; the response handler gets
    // the finished report and needs no battle.
    const Ref<RaidBattleProgressReport> report = BuildProgressReport(*battleEnded, *_battle, *_playerDc);
    *request->mutable_activity_results() = outcome.ActivityResults;
    SendBattleEnd(request, report);
}

void RaidBattleEndHandler::SendBattleEnd(const Message<Serverproto::RaidBattleEndRequest>& request,
                                         const Ref<RaidBattleProgressReport>& battleProgressReport) {
    const auto succeeded =
        [this, request, battleProgressReport](const Message<Serverproto::RaidBattleEndResponse>& response) {
            BattleEndSucceeded(request, response, battleProgressReport);
        };
    // Never silenced: the club's progress is told, and its analytics sent, even after the battle has gone.
    _battleService->RaidBattleEnd(
        request, {.success = {this, succeeded}, .failure = {this, &RaidBattleEndHandler::BattleEndFailed}});
}

void RaidBattleEndHandler::BattleEndSucceeded(const Message<Serverproto::RaidBattleEndRequest>& request,
                                              const Message<Serverproto::RaidBattleEndResponse>& response,
                                              const Ref<RaidBattleProgressReport>& progressReport) {
    // The context still holds the status from before this battle, so this is the starting health;
    // the response carries the one after it.
    const float startHealthPercent = _context->RaidStatus->currenthealth();
    const float endHealthPercent =
        response->has_raid_status() ? response->raid_status().currenthealth() : 0.0f;
    // The experience is known only from the server, so the report is completed here before the
    // progress screen receives it.
    progressReport->XPEarnt = response->earned_milestone_xp();
    SendBattleCompleteTelemetry(false, *request, *response, startHealthPercent, endHealthPercent,
                                *progressReport);
    // From here on the code only moves between screens, which makes no sense once the battle is
    // gone.
    if (IsBattleGone()) {
        return;
    }
    const Serverproto::RaidDefinition& definition = *_context->RaidDefinition;
    // The chain is built back to front. Without rewards the progress screen leads to the summary;
    // with two rewards it leads to the chests, whose own next state is the summary, and the total
    // is 2.
    DGameStateEnvelope nextState = SummaryEnvelope();
    if (!response->pending_rewards().empty()) {
        const auto chests = New<RaidRewardsGameState::TransitionContext>();
        for (const Serverproto::PendingRaidReward& reward : response->pending_rewards()) {
            chests->PendingRewards->push_back(Share(reward));
        }
        chests->NextState = nextState;
        // The raid's id is put among the viewed cinematics only after a win; after a loss with
        // pending rewards the list gets nothing here.
        if (request->win()) {
            chests->PreviouslyViewedCinematics->push_back(definition.id());
        }
        chests->TotalRewards = static_cast<int32_t>(chests->PendingRewards->size());
        chests->ConsumedRewards = 1;
        chests->RaidType = definition.raid_type();
        nextState = {TypeOf<RaidRewardsGameState>(), chests};
    }
    const auto progress = New<RaidBattleProgressGameState::TransitionContext>();
    progress->ProgressReport = progressReport;
    progress->RaidTierStageCount = _context->RaidStatus->current_tier_stages();
    progress->PreviousRaidProgress = startHealthPercent;
    progress->CurrentRaidProgress = endHealthPercent;
    progress->NextState = nextState;
    progress->BossUnits = _context->BossUnits;
    // A non-sequential raid gets a progress bar without the divider.
    progress->DrawProgressBarDivider = definition.raid_type() != Serverproto::NON_SEQUENTIAL;
    progress->XPIcon = definition.raid_xp_icon();
    progress->XPLocString = "RAID_BATTLE_PROGRESS_XP_EARNT";
    progress->XPCount = static_cast<int64_t>(progressReport->XPEarnt);
    _battleHandler->ExitBattle(TypeOf<RaidBattleProgressGameState>(), false, progress);
}

// Clears the history and logs even when the battle has gone; only the exits depend on it. The two
// known codes get an alert and lead back to the raid selection, while another code leaves
// explanation null and goes home with the code.
void RaidBattleEndHandler::BattleEndFailed(int64_t code) {
    // Back from the hub or from home starts afresh.
    _stateHistoryTracker->ClearHistory();
    const char* explanation = nullptr;
    if (code == RAID_IS_NO_LONGER_AVAILABLE) {
        LogInfo("End raid battle. Raid is no longer available.");
        explanation = "RAID_ERR_NO_LONGER_AVAILABLE";
    } else if (code == NO_CLUB) {
        LogError("End raid battle. Player was kicked from club while in battle.");
        explanation = "RAID_ERR_NO_LONGER_CLUB_MEMBER";
    } else {
        LogError("End raid battle call failed, code: {0}", code);
    }
    if (IsBattleGone()) {
        return;
    }
    if (explanation == nullptr) {
        ExitHomeSayingWhy(code);
        return;
    }
    _systemDialogManager->Alert(_lm->Localize(explanation), {this, [this] {
                                                                 // Checked again because the battle may go away while
                                                                 // the alert is open.
                                                                 if (!IsBattleGone()) {
                                                                     _battleHandler->ExitBattle(
                                                                         TypeOf<RaidSelectGameState>(), false,
                                                                         nullptr);
                                                                 }
                                                             }});
}

// --- A quit

void RaidBattleEndHandler::BattleQuit() {
    SendBattleQuit();
}

// Only the attempt id is sent: no units, no progress report and no battle analytics. Success shows
// the results screen as a forfeit and continues to the summary; failure goes home with the code,
// without the special cases of BattleEndFailed.
void RaidBattleEndHandler::SendBattleQuit() {
    const auto request = NewMessage<Serverproto::RaidBattleQuitRequest>();
    request->set_attempt_id(_context->AttemptId);
    const auto succeeded = [this](const Message<Serverproto::RaidBattleQuitResponse>&) {
        if (IsBattleGone()) {
            return;
        }
        _battleHandler->ExitBattle(
            TypeOf<BattleResultsGameState>(), false,
            New<BattleResultsGameState::TransitionContext>(false, BattleUpdate::BattleEnded::Forfeit, nullptr,
                                                           SummaryEnvelope(), true));
    };
    const auto failed = [this](int64_t code) {
        if (!IsBattleGone()) {
            ExitHomeSayingWhy(code);
        }
    };
    _battleService->RaidBattleQuit(request, {.success = {this, succeeded}, .failure = {this, failed}});
}

// --- Analytics

void RaidBattleEndHandler::SendBattleCompleteTelemetry(bool quit,
                                                       const Serverproto::RaidBattleEndRequest& request,
                                                       const Serverproto::RaidBattleEndResponse& response,
                                                       float startHealthPercent, float endHealthPercent,
                                                       const RaidBattleProgressReport& progressReport) {
    // Without telemetry info nothing below is sent, and the user attributes at the end are left
    // alone too.
    const Ref<TelemetryInfo> info = _context->TelemetryInfo;
    if (!info) {
        return;
    }
    AnalyticsData extra;
    // These are the raid-wide values, which stay for sequential raids and when the fought slot has
    // no enemy in the old status.
    extra.insert_or_assign("RAID_UPDATE_START", Any(startHealthPercent));
    extra.insert_or_assign("RAID_UPDATE_END", Any(endHealthPercent));
    if (_context->RaidDefinition->raid_type() == Serverproto::NON_SEQUENTIAL) {
        // In a non-sequential raid the fought enemy's health replaces the raid's. If slot 2 stood
        // at 80 and the new status has it at 35, the event carries 80 and 35, whatever the raid's
        // overall health is.
        if (const auto* before = EnemyAt(*_context->RaidStatus, _context->BattleIndex)) {
            extra.insert_or_assign("RAID_UPDATE_START", Any(before->health_percent()));
            // No status in the response counts as zero health, in line with the end value chosen
            // in BattleEndSucceeded.
            if (!response.has_raid_status()) {
                extra.insert_or_assign("RAID_UPDATE_END", Any(int32_t{0}));
            } else {
                const auto* after = EnemyAt(response.raid_status(), _context->BattleIndex);
                // An enemy absent from the new status is reported with its old health, so start
                // and end are then equal.
                extra.insert_or_assign("RAID_UPDATE_END",
                                       Any((after != nullptr ? after : before)->health_percent()));
            }
        }
    }
    if (!_context->BossUnits.empty()) {
        extra.insert_or_assign("ITEM", Any(_context->BossUnits.front()));
    }
    extra.insert_or_assign("ITEM_CATEGORY", Any(std::string("Boss")));
    LogBattleCompleted(*info, request.win(), quit, _context->BattleIndex, std::move(extra));

    // One event for each squad unit that the player owns; units without an owned record, such as
    // ones lent for the battle, would have no data to send and are skipped.
    for (const auto& unit : _squad) {
        const auto owned = _playerDc->GetUnit(unit->definition_id());
        if (!owned) {
            continue;
        }
        AnalyticsData unitData = Serverproto::ToTelemetryData(*owned);
        unitData.insert_or_assign("COLOR",
                                  Any(_gamedataDc->GetUnitAffinityCategoryId(unit->definition_id())));
        // Three ids are in play: the definition id finds the owned unit, the persistent id its
        // battle result, and the bootstrap id its damage. A fallen unit scores 0 whatever health
        // its result names, and a unit without a result gets no HEALTH_SCORE at all.
        for (const Serverproto::UnitBattleResult& result : request.units()) {
            if (result.persistent_id() == unit->persistent_id()) {
                unitData.insert_or_assign("HEALTH_SCORE",
                                          Any(result.is_alive() ? result.health_percent() : 0.0f));
                break;
            }
        }
        _dispatch->Dispatch(DKelvoSdkLogEventAction{
            .ReferenceId = info->RefId,
            .Name = info->Name,
            .St1 = "PROG",
            .St2 = "CHARACTER_HEALTH",
            .St3 = info->St3,
            .Val = static_cast<int64_t>(progressReport.GetUnitDamage(unit->bootstrap_unique_id())),
            .Data = std::move(unitData)});
    }
    LogBattleDelta(*info, Share(response.inventory_delta()));
    // Only a win raises the counter, by one; the participation time below is set after a loss as
    // well.
    if (request.win()) {
        _kelvoSdk->IncrementUserAttribute("RAID_PROG", int32_t{1});
    }
    _kelvoSdk->SetUserAttribute("PARTICIPATED_RAID", Clock::UtcNow());
}

}  // namespace Taviolo
