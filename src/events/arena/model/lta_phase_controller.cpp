/*
 * Derives each arena's phase from its data and reports the changes between ticks. Initialize takes
 * the arenas and their starting phases, each TickUpdate compares the present phases with the
 * stored ones and dispatches the differences, and an event update replaces the list of arenas in
 * between. The static cache outlives a single controller and carries reported phases to the next.
 * The LtaPhaseUtils functions then let a receiver query the dispatched changes for one arena.
 */
#include "events/arena/model/lta_phase_controller.h"

#include "engine/core/lists.h"
#include "events/model/event_domain_controller.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

// The order of the checks decides, as the first match wins: a hidden leaderboard, for example, is
// reported before a celebration is even looked for. None is never returned, which leaves it free
// to mark an arena not seen before.
LtaPhaseController::Phase LtaPhaseController::GetPhaseForLta(const Serverproto::LimitedTimeArena& ltaData) {
    if (EventDomainController::GetIsLtaClosed(ltaData)) {
        return Phase::Closed;
    }
    if (EventDomainController::GetIsLtaPreview(ltaData)) {
        return Phase::Preview;
    }
    if (!EventDomainController::GetIsLtaLeaderboardAvailable(ltaData)) {
        return Phase::LeaderBoardHidden;
    }
    if (EventDomainController::GetIsLtaInCelebration(ltaData)) {
        return Phase::Celebration;
    }
    return EventDomainController::GetIsLtaActive(ltaData) ? Phase::Active : Phase::Finished;
}

void LtaPhaseController::Initialize() {
    _currentLimitedTimeArenas = _eventDc->LimitedTimeArenas().Values();
    for (const auto& arena : _currentLimitedTimeArenas) {
        const uint64_t id = arena->definition_id();
        // A cached phase wins over the present one. An arena cached as Active that has finished
        // since then starts as Active here, so the first tick reports the change to Finished.
        _ltaPhases[id] = Lists::ValueOr(*s_ltaPhasesCache, id, GetPhaseForLta(*arena));
    }
    _dispatch->Register(this);
}

void LtaPhaseController::Shutdown() {
    _dispatch->Unregister(this);
}

void LtaPhaseController::TickUpdate() {
    _framePhaseChanges.clear();
    for (const auto& arena : _currentLimitedTimeArenas) {
        const Phase current = GetPhaseForLta(*arena);
        // For an arena that arrived after Initialize, the map lookup creates an entry of None, so
        // its first tick always counts as a change.
        const Phase previous = std::exchange(_ltaPhases[arena->definition_id()], current);
        if (previous != current) {
            (*s_ltaPhasesCache)[arena->definition_id()] = current;
            _framePhaseChanges.push_back({previous, current, arena});
        }
    }
    // Handlers may keep the action's list: it is a copy.
    if (!_framePhaseChanges.empty()) {
        _dispatch->Dispatch(DLtaPhaseElapsedAction{_framePhaseChanges});
    }
}

// Only the list is replaced. The next tick reports new arenas, and the stored phases of arenas
// that are gone remain, so one that returns is compared with its old phase.
void LtaPhaseController::HandleDispatchAction(DScheduledEventDomainUpdatedAction) {
    _currentLimitedTimeArenas = _eventDc->LimitedTimeArenas().Values();
}

namespace {

const LtaPhaseController::LtaPhaseChange* FindChange(
    const std::vector<LtaPhaseController::LtaPhaseChange>& phaseChanges, uint64_t ltaDefinitionId) {
    return Lists::FindOrNull(phaseChanges, [&](const auto& candidate) {
        return candidate.LimitedTimeArena->definition_id() == ltaDefinitionId;
    });
}

}  // namespace

bool LtaPhaseUtils::DidPhaseExpire(const std::vector<LtaPhaseController::LtaPhaseChange>& phaseChanges,
                                   uint64_t ltaDefinitionId, LtaPhaseController::Phase phase) {
    // No entry means that the arena kept its phase in this frame, so the answer is no even if it
    // left the phase in an earlier one.
    const auto* change = FindChange(phaseChanges, ltaDefinitionId);
    return change != nullptr && change->PreviousPhase == phase && change->CurrentPhase != phase;
}

bool LtaPhaseUtils::DidLtaEnd(const std::vector<LtaPhaseController::LtaPhaseChange>& phaseChanges,
                              uint64_t ltaDefinitionId) {
    using Phase = LtaPhaseController::Phase;
    // Only the phase entered counts, not the one left. An arena that goes from Active to Finished
    // and later from Finished to Celebration gives true for both changes, so a receiver must cope
    // with a second yes.
    const auto* change = FindChange(phaseChanges, ltaDefinitionId);
    return change != nullptr &&
           (change->CurrentPhase == Phase::Celebration || change->CurrentPhase == Phase::Finished);
}

}  // namespace Taviolo
