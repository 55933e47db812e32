/*
 * Answers questions about limited-time arenas from two maps, one of definitions and one of the
 * player's statuses, by comparing an arena's times with the synced clock at the moment of the
 * call. No phase is stored, so answers change with time even when no action arrives. Actions that
 * change the maps are followed by DScheduledEventDomainUpdatedAction, which tells listeners to
 * query again. What the player has seen is kept apart, in account preferences keyed by arena and
 * phase: the first-time queries test them, and entering an arena screen writes them.
 */
#include "events/model/event_domain_controller.h"

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "events/model/event_extensions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

namespace {

using Arena = EventDomainController::Arena;

/// For how long after it has reopened an arena is announced as such.
constexpr uint64_t JUST_REOPENED_WINDOW_S = Chronos::HOUR_TO_SECONDS;

/// Strictly between two server times, the later one put off by a buffer.
bool IsNowBetween(uint64_t afterS, uint64_t beforeS, uint64_t beforeBufferS = 0) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    return EventExtensions::ToDateTime(afterS) < now &&
           now < EventExtensions::ToDateTime(beforeS, beforeBufferS);
}

bool IsClosedNow(const Serverproto::ClosedTime& window) {
    return IsNowBetween(window.closed_start_time(), window.closed_end_time());
}

EventDomainController::ClosedRange RangeOf(const Serverproto::ClosedTime* window) {
    if (window == nullptr) {
        return {};
    }
    return {window->closed_start_time(), window->closed_end_time()};
}

// The sort key is passed as a getter, so one helper serves lists ordered by different times:
// arenas with times 100, 300 and 200 come out as 300, 200, 100.
template <class Test>
EventDomainController::Arenas LatestFirst(const EventDomainController& domain, Test isIncluded,
                                          uint64_t (Arena::*time)() const) {
    auto arenas =
        Lists::Filter(domain.LimitedTimeArenas().Values(), [&](const auto& lta) { return isIncluded(*lta); });
    Lists::SortByDescending(arenas, time);
    return arenas;
}

// The preference that marks the arena as seen in a phase; none outside that phase.
using Marker = std::optional<std::string>;

Marker PreviewMarker(const Arena& lta) {
    return EventDomainController::GetIsLtaPreview(lta)
               ? Marker(Format(PlayerPrefsKeys::LTA_PREVIEW_VIEWED, lta.definition_id()))
               : std::nullopt;
}

Marker ActiveMarker(const Arena& lta) {
    return EventDomainController::GetIsLtaActive(lta)
               ? Marker(Format(PlayerPrefsKeys::LTA_ACTIVE_VIEWED, lta.definition_id()))
               : std::nullopt;
}

Marker JustReopenedMarker(const Arena& lta) {
    // Both bounds are the same moment, and the buffer alone gives the span its length: a closure
    // that ends at 5000 matches after 5000 and before 5000 + JUST_REOPENED_WINDOW_S.
    const int index = Lists::FindIndex(lta.closed_times(), [](const auto& window) {
        return IsNowBetween(window.closed_end_time(), window.closed_end_time(), JUST_REOPENED_WINDOW_S);
    });
    if (index < 0) {
        return std::nullopt;
    }
    // The window's index is part of the key, so having seen the reopening after window 0 leaves
    // the one after window 1 unseen. This relies on windows keeping their positions in the list.
    return Format(PlayerPrefsKeys::LTA_JUST_OPENED_FROM_CLOSE_KEY, lta.definition_id(), index);
}

bool IsUnseen(const AccountPrefs& prefs, const Marker& marker) {
    // Outside its phase an arena has no marker, so it is not reported as unseen even if the player
    // never opened it.
    return marker && !prefs.HasPlayerKey(*marker);
}

}  // namespace

Message<Arena> EventDomainController::GetLtaDefinition(uint64_t ltaDefinitionId) const {
    return Lists::ValueOr(_limitedTimeArenas, ltaDefinitionId);
}

Message<Serverproto::LimitedTimeArenaStatus> EventDomainController::GetLtaStatus(
    uint64_t ltaDefinitionId) const {
    // Null covers two cases: no statuses have come yet, or they have and lack this arena.
    return _limitedTimeArenaStatuses ? Lists::ValueOr(*_limitedTimeArenaStatuses, ltaDefinitionId) : nullptr;
}

bool EventDomainController::GetHasPlayerJoinedLta(uint64_t ltaDefinitionId) const {
    const auto status = GetLtaStatus(ltaDefinitionId);
    return status && status->entry_fee_paid();
}

bool EventDomainController::GetHasUnclaimedLtaRewards(uint64_t ltaDefinitionId) const {
    const auto status = GetLtaStatus(ltaDefinitionId);
    return status && !Lists::All(status->pending_rewards(),
                                 &Serverproto::LimitedTimeArenaPendingReward::reward_claimed);
}

void EventDomainController::UpdateLtaPendingRewardStatus(uint64_t ltaDefinitionId,
                                                         const std::string& rewardId,
                                                         Serverproto::LeaderboardChallengeType type) {
    const auto status = GetLtaStatus(ltaDefinitionId);
    if (!status) {
        return;
    }
    // Edits the held record in place, so whoever got it from GetLtaStatus sees the claim too. Id
    // and type must both match. Nothing is dispatched, so listeners are not told.
    for (auto& reward : *status->mutable_pending_rewards()) {
        if (reward.reward_id() == rewardId && reward.type() == type) {
            reward.set_reward_claimed(true);
        }
    }
}

EventDomainController::Arenas EventDomainController::GetActiveLtas(bool excludeClosed) const {
    const auto isIncluded = [&](const Arena& lta) {
        return GetIsLtaActive(lta) && !(excludeClosed && GetIsLtaClosed(lta));
    };
    return LatestFirst(*this, isIncluded, &Arena::end_time);
}

EventDomainController::Arenas EventDomainController::GetCelebrationLtas() const {
    return LatestFirst(*this, &GetIsLtaInCelebration, &Arena::celebration_end_time);
}

EventDomainController::Arenas EventDomainController::GetPreviewLtas() const {
    return LatestFirst(*this, &GetIsLtaPreview, &Arena::start_time);
}

bool EventDomainController::GetIsLtaPreview(const Arena& lta) {
    return Chronos::SyncedRealTimeUtc() < EventExtensions::ToDateTime(lta.start_time());
}

bool EventDomainController::GetIsLtaActive(const Arena& lta) {
    return IsNowBetween(lta.start_time(), lta.end_time());
}

bool EventDomainController::GetIsLtaInCelebration(const Arena& lta) {
    return IsNowBetween(lta.end_time(), lta.celebration_end_time());
}

bool EventDomainController::GetIsLtaClosed(const Arena& lta) {
    // Closed is a state within the active phase, not a phase of its own: a closed arena is still
    // active, which is why GetActiveLtas has to exclude it separately.
    return GetIsLtaActive(lta) && Lists::Any(lta.closed_times(), &IsClosedNow);
}

bool EventDomainController::GetCanShowLta(const Arena& lta) {
    return GetIsLtaPreview(lta) || GetIsLtaActive(lta) || GetIsLtaInCelebration(lta);
}

bool EventDomainController::GetIsLtaLeaderboardAvailable(const Arena& lta) {
    // Standings are withheld from the hidden start until the end: with a hidden start of 800 and
    // an end of 1000, the answer is false at 900 and true again at 1001. The end of the
    // celebration does not matter here.
    return !GetIsLtaPreview(lta) && !IsNowBetween(lta.hidden_start_time(), lta.end_time());
}

EventDomainController::ClosedRange EventDomainController::GetLtaClosedTimeRange(const Arena& lta) {
    // Unlike GetIsLtaClosed, this does not ask whether the arena is active; it looks at the
    // windows alone.
    return RangeOf(Lists::FindOrNull(lta.closed_times(), &IsClosedNow));
}

EventDomainController::ClosedRange EventDomainController::GetNextLtaClosedTimeRange(const Arena& lta) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto noticeS = static_cast<double>(lta.show_closing_time_threshold_seconds());
    return RangeOf(Lists::FindOrNull(lta.closed_times(), [&](const auto& window) {
        // With a notice of 600 seconds and the time at 1000, a window starting at 1500 is 500 away
        // and qualifies, while one at 1700 is too far off. One that has already started gives zero
        // or less and is left to GetLtaClosedTimeRange.
        const double untilS = (EventExtensions::ToDateTime(window.closed_start_time()) - now).TotalSeconds();
        return untilS > 0 && untilS <= noticeS;
    }));
}

bool EventDomainController::GetIsLtaActiveFirstTimeSeen(const Arena& lta) const {
    return IsUnseen(*_accountPrefs, ActiveMarker(lta));
}

bool EventDomainController::GetIsLtaPreviewFirstTimeSeen(const Arena& lta) const {
    return IsUnseen(*_accountPrefs, PreviewMarker(lta));
}

bool EventDomainController::GetIsLtaJustFinishedBeingClosed(const Arena& lta) const {
    return IsUnseen(*_accountPrefs, JustReopenedMarker(lta));
}

void EventDomainController::MarkLtaSeen(const Arena& lta) {
    // Phases can overlap: an active arena may also have just reopened, and one visit then marks
    // both. Markers outside their phase are empty and skipped, so visiting a preview does not use
    // up the later active announcement.
    for (const Marker& marker : {JustReopenedMarker(lta), PreviewMarker(lta), ActiveMarker(lta)}) {
        if (IsUnseen(*_accountPrefs, marker)) {
            _accountPrefs->SetPlayerBool(*marker, true);
        }
    }
    _accountPrefs->SaveIfDirty();
}

void EventDomainController::ReplaceArenas(const Arenas& arenas) {
    // Arenas missing from the new list are dropped. Nothing is dispatched here, so the caller has
    // to announce the change.
    _limitedTimeArenas.clear();
    for (const auto& arena : arenas) {
        _limitedTimeArenas.insert_or_assign(arena->definition_id(), arena);
    }
}

void EventDomainController::HandleDispatchAction(DLtaDataUpdatedAction action) {
    ReplaceArenas(action.LimitedTimeArenas);
    _dispatch->Dispatch(DScheduledEventDomainUpdatedAction{});
}

void EventDomainController::HandleDispatchAction(DLtaStatusUpdatedAction action) {
    // Cached statuses only fill the gap before the first ones arrive; later they could overwrite
    // newer data, such as an entry fee just paid.
    if (_limitedTimeArenaStatuses && action.IsCached) {
        return;
    }
    // Starts from an empty map, so an arena that the action does not list loses its status.
    ArenaStatuses& statuses = _limitedTimeArenaStatuses.emplace();
    for (const auto& status : action.LimitedTimeArenasStatuses) {
        statuses[status->definition_id()] = status;
    }
    _dispatch->Dispatch(DScheduledEventDomainUpdatedAction{});
}

void EventDomainController::HandleDispatchAction(DLtaRegistrationUpdatedAction action) {
    // A join that lands before the first statuses have come still counts, or the lobby would ask for the
    // entry fee a second time.
    ArenaStatuses& statuses =
        _limitedTimeArenaStatuses ? *_limitedTimeArenaStatuses : _limitedTimeArenaStatuses.emplace();
    // Looking up an unknown arena inserts a null entry, which must be filled before the fee is
    // set. An existing status keeps its pending rewards and other fields.
    auto& status = statuses[action.ArenaDefinitionId];
    if (!status) {
        status = NewMessage<Serverproto::LimitedTimeArenaStatus>();
        status->set_definition_id(action.ArenaDefinitionId);
    }
    status->set_entry_fee_paid(true);
    _dispatch->Dispatch(DScheduledEventDomainUpdatedAction{});
}

void EventDomainController::HandleDispatchAction(DLtaPvpLobbyViewAction action) {
    if (action.ActionType == DLtaPvpLobbyViewAction::Type::Enter) {
        MarkLtaSeen(*action.LimitedTimeArena);
    }
}

void EventDomainController::HandleDispatchAction(DLtaPreviewEventViewAction action) {
    if (action.ActionType == DLtaPreviewEventViewAction::Type::Enter) {
        MarkLtaSeen(*action.LimitedTimeArena);
    }
}

void EventDomainController::HandleDispatchAction(DLtaCelebrateEventViewAction action) {
    if (action.ActionType == DLtaCelebrateEventViewAction::Type::Enter) {
        // The celebration has no marker of its own, and the preview and active ones are empty by
        // then, so this can only record a recent reopening.
        MarkLtaSeen(*action.LimitedTimeArena);
    }
}

}  // namespace Taviolo
