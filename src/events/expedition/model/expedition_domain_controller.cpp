/*
 * Holds the client's picture of the running expedition: definition, status, floor progress,
 * used-up units and leaderboards. Dispatched messages fill it and the getters answer from it, so
 * Initialize must register before the first message is sent. Used-up units come both from the
 * server's status and from local deployments, and lapse once their refresh time has passed. Boss
 * leaderboards are cached per room until that floor's layout is loaded again, and an account
 * change empties everything.
 */
#include "events/expedition/model/expedition_domain_controller.h"

#include "engine/core/lists.h"
#include "events/model/event_extensions.h"
#include "events/model/milestone_counts.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "net/services/expedition_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

void ExpeditionDomainController::Initialize() {
    _dispatch->Register(this);
}

void ExpeditionDomainController::Shutdown() {
    _dispatch->Unregister(this);
}

bool ExpeditionDomainController::InActiveExpedition() const {
    if (!_cachedDefinition || !_cachedStatus) {
        return false;
    }
    // A run is known by its end time.
    const int64_t seenRun =
        _accountPrefs->GetPlayerLong(PlayerPrefsKeys::EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID);
    // The preference holds the end time of the last run whose intro was seen, so a stored 500
    // matches only a run that ends at 500 and a new run counts as not yet entered.
    return static_cast<uint64_t>(seenRun) == _cachedDefinition->end_time();
}

int ExpeditionDomainController::GetCountOfExpeditionRewards() const {
    // Past the reward table's expiration nothing can be claimed any more, so the count drops to
    // zero even if milestones were reached.
    if (!_cachedStatus ||
        EventExtensions::HasReached(_cachedStatus->milestone_reward_table().expiration_timestamp())) {
        return 0;
    }
    const auto& milestones = _cachedStatus->milestone_reward_status();
    // Personal milestones are measured by how many of the point item the player holds, so that
    // count is read afresh on each call.
    const int64_t points = _playerDc->GetItemCount(milestones.milestone_point_item_id());
    return MilestoneCounts::ClaimableClub(milestones) +
           MilestoneCounts::ClaimablePersonal(milestones, points);
}

void ExpeditionDomainController::UnitsConsumed(const std::vector<uint64_t>& unitIds) {
    // Units sent once the refresh has passed rest into the next period: the past one must not take them back
    // with it when it is next read.
    ForgetPastRest();
    Lists::Append(_consumedUnits, unitIds);
}

// Not const, because reading may first drop units whose rest is over. The result refers to the
// member itself and changes with the next message, so copy it to keep it.
const std::vector<uint64_t>& ExpeditionDomainController::GetConsumedUnits() {
    ForgetPastRest();
    return _consumedUnits;
}

void ExpeditionDomainController::ForgetPastRest() {
    // Without a refresh time the units stay. The time is reset together with the list, so that one
    // passed refresh clears only once and leaves units added afterwards alone.
    if (_consumedUnitRefreshTime && *_consumedUnitRefreshTime < Chronos::SyncedRealTimeUtc()) {
        _consumedUnits.clear();
        _consumedUnitRefreshTime.reset();
    }
}

Message<Serverproto::ExpFloorProgress> ExpeditionDomainController::GetExpFloorProgress(int floor) const {
    return Lists::ValueOr(_floorProgress, floor);
}

float ExpeditionDomainController::GetExpeditionProgress() const {
    int counted = 0;
    int completed = 0;
    for (const auto& [floor, progress] : _floorProgress) {
        for (const auto& room : progress->rooms()) {
            // Relies on the order of the enum: room types below Battle are left out of the share.
            // Rooms weigh the same whatever their floor, so one completed room out of four counted
            // on two floors gives 0.25.
            if (room.room_type() >= Serverproto::ExpRoomTypes::Battle) {
                ++counted;
                completed += room.visibility() == Serverproto::ExpRoomVisibility::Completed ? 1 : 0;
            }
        }
    }
    // A floor set without rooms to open has made no progress, rather than a share that is not a number.
    return counted > 0 ? static_cast<float>(completed) / static_cast<float>(counted) : 0.0f;
}

// On a cache hit done runs at once and rpcCalled does not, so a caller may use rpcCalled to show
// that it is waiting.
void ExpeditionDomainController::GetBossLeaderboard(uint32_t floor, int x, int y, Action rpcCalled,
                                                    LeaderboardHandler done) {
    const BossRoom room{floor, x, y};
    if (const Leaderboard cached = Lists::ValueOr(_cachedBossLeaderboards, room)) {
        done(cached);
        return;
    }
    rpcCalled();
    const auto request = NewMessage<Serverproto::GetExpeditionBossLeaderboardRequest>();
    request->set_floor(static_cast<int32_t>(floor));
    request->set_x(x);
    request->set_y(y);
    const auto keep = [this, room](const auto& response) {
        _cachedBossLeaderboards[room] = ShareAll(response->leaderboard());
    };
    const auto failed = [this](int64_t code) { LogError("Error getting boss leaderboard: {0}", code); };
    // Reads back what keep has stored, so it depends on running after it. When the request failed
    // and nothing is cached, done receives an empty leaderboard, which callers have to expect.
    const auto answer = [this, room, done] { done(Lists::ValueOr(_cachedBossLeaderboards, room)); };
    _expeditionService->GetExpeditionBossLeaderboard(
        request, {.success = {this, keep}, .failure = {this, failed}, .done = {this, answer}});
}

void ExpeditionDomainController::GetLeaderboard(Action rpcCalled, LeaderboardHandler done) {
    if (_cachedLeaderboard) {
        done(_cachedLeaderboard);
    }
    rpcCalled();
    const auto keep = [this](const auto& response) {
        _cachedLeaderboard = ShareAll(response->leaderboard());
    };
    const auto failed = [this](int64_t code) { LogError("Error getting expedition leaderboard: {0}", code); };
    const auto answer = [this, done] { done(_cachedLeaderboard); };
    _expeditionService->GetExpeditionLeaderboard(
        NewMessage<Serverproto::GetExpeditionLeaderboardRequest>(),
        {.success = {this, keep}, .failure = {this, failed}, .done = {this, answer}});
}

void ExpeditionDomainController::HandleDispatchAction(DExpeditionDefinitionLoaded action) {
    _cachedDefinition = action.Definition;
}

void ExpeditionDomainController::HandleDispatchAction(DExpeditionStatusLoaded action) {
    _cachedStatus = action.Status;
    // Sent after the status is stored, so that listeners asking this controller already get the
    // new one.
    _dispatch->Dispatch(DExpeditionStatusLoadedAction{});
}

void ExpeditionDomainController::HandleDispatchAction(DExpeditionProgressLoaded action) {
    // The message replaces the whole set: a floor it does not name loses its progress, and of two
    // entries for one floor the later wins.
    _floorProgress.clear();
    for (const auto& progress : action.Progress) {
        _floorProgress[progress->floor()] = progress;
    }
}

void ExpeditionDomainController::HandleDispatchAction(DExpeditionUnitsStatusChanged action) {
    // The server's list takes the place of the local one instead of adding to it, so a unit
    // already noted on deployment is not listed twice: a local 7 and a server list of 7 and 9
    // leave 7 and 9.
    _consumedUnits.clear();
    if (!action.UnitStatus) {
        return;
    }
    Lists::Append(_consumedUnits, action.UnitStatus->consumed_units());
    if (action.UnitStatus->refresh_time() != 0) {
        _consumedUnitRefreshTime = Chronos::FromServerTimestampS(action.UnitStatus->refresh_time());
    }
}

void ExpeditionDomainController::HandleDispatchAction(DExpeditionUnitsConsumed action) {
    UnitsConsumed(action.Units);
}

void ExpeditionDomainController::HandleDispatchAction(DExpeditionBoardLayoutLoadedAction action) {
    if (!action.Layout) {
        return;
    }
    // Every boss room of that floor is asked again, not only the first one found: a floor may hold several.
    std::erase_if(_cachedBossLeaderboards,
                  [&](const auto& entry) { return entry.first.Floor == action.Layout->floor_num(); });
    // The overall leaderboard is dropped on any floor's layout, since it is not tied to one floor.
    _cachedLeaderboard.reset();
}

// The expedition is the club's of the account signed in: another account taken over on the device has its
// own club, or none, its own used-up units and its own places on the leaderboards.
void ExpeditionDomainController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    // For the same account the cached state still holds and is kept.
    if (!action.AnotherAccountTookOver) {
        return;
    }
    _consumedUnits.clear();
    _consumedUnitRefreshTime.reset();
    _cachedBossLeaderboards.clear();
    _floorProgress.clear();
    _cachedLeaderboard.reset();
    _cachedStatus = nullptr;
    _cachedDefinition = nullptr;
}

}  // namespace Taviolo
