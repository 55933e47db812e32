/*
 * Turns successful battle replies into actions for the rest of the game. A hook typically hands
 * the reply's inventory delta to HandleInventoryDelta, or to HandleBattleStartDelta when listeners
 * must see that it belongs to a battle's start, and some hooks also publish progress, scores or
 * statuses. Hooks that look at isCachedResponse hold back some or all of this when the reply comes
 * from the cache. GetBattleActivityResults goes the other way: it gathers data from a finished
 * battle for a request and uses no state of the object.
 */
#include "net/services/battle_service.h"

#include "battle/model/battle_actions.h"
#include "events/model/event_actions.h"
#include "events/raid/model/raid_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "player/model/player_actions.h"
#include "pve/campaign/model/campaign_actions.h"
#include "social/pvp/model/pvp_actions.h"

namespace Serverproto {

using namespace Taviolo;

void BattleService::PveBattleStartServiceSuccess(const Message<PveBattleStartResponse>& response, bool) {
    // The start is announced before the delta, so listeners handle the inventory change with the
    // battle already marked as started. EventBattleStartServiceSuccess keeps the same order.
    _dispatchSystem->Dispatch(DBattleStartedAction{});
    HandleBattleStartDelta(response->inventory_delta());
}

void BattleService::PveBattleEndServiceSuccess(const Message<PveBattleEndResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // A protobuf getter returns a default record for an unset field, never null. Without this
    // check, a reply that carries no progress would publish an empty one.
    if (response->has_updated_progress()) {
        _dispatchSystem->Dispatch(DCampaignProgressUpdatedAction{Share(response->updated_progress())});
    }
}

void BattleService::MultiplayerBattleResultServiceSuccess(
    const Message<MultiplayerBattleResultResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // The score is optional in the reply; an unset one would otherwise reach listeners as a
    // default score.
    if (response->has_pvp_score()) {
        _dispatchSystem->Dispatch(DPvpScoreUpdateAction{Share(response->pvp_score())});
    }
}

void BattleService::InstantBattleServiceSuccess(const Message<InstantBattleResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // Progress follows the delta as in PveBattleEndServiceSuccess, so an instant battle and a
    // played one reach listeners in the same order.
    if (response->has_updated_progress()) {
        _dispatchSystem->Dispatch(DCampaignProgressUpdatedAction{Share(response->updated_progress())});
    }
}

void BattleService::EventBattleStartServiceSuccess(const Message<EventBattleStartResponse>& response, bool) {
    _dispatchSystem->Dispatch(DBattleStartedAction{});
    HandleBattleStartDelta(response->inventory_delta());
}

void BattleService::EventBattleEndServiceSuccess(const Message<EventBattleEndResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // A reply without a status leaves the known event status alone, instead of passing on a
    // default record.
    if (response->has_updated_status()) {
        UpdateEventStatus(response->updated_status());
    }
}

void BattleService::InstantBattleEventServiceSuccess(const Message<InstantBattleEventResponse>& response,
                                                     bool) {
    HandleInventoryDelta(response->inventory_delta());
    if (response->has_updated_status()) {
        UpdateEventStatus(response->updated_status());
    }
}

void BattleService::InstantBattleAllDailyEventsServiceSuccess(
    const Message<InstantBattleAllDailyEventsResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // All statuses travel in one action. It is sent without a check, so a reply that updates no
    // event still dispatches an empty list.
    _dispatchSystem->Dispatch(DEventStatusesUpdatedAction{ShareAll(response->updated_statuses())});
}

void BattleService::TowerBattleStartServiceSuccess(const Message<TowerBattleStartResponse>&, bool) {
    _dispatchSystem->Dispatch(DBattleStartedAction{});
}

void BattleService::TowerBattleEndServiceSuccess(const Message<TowerBattleEndResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::TowerAutoWinServiceSuccess(const Message<TowerAutoWinResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::ClubDungeonBattleEndServiceSuccess(const Message<ClubDungeonBattleEndResponse>& response,
                                                       bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::KothBattleResultServiceSuccess(const Message<KothBattleResultResponse>& response,
                                                   bool isCachedResponse) {
    // A cached reply was received before, and applying its delta again would count the same change
    // twice.
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

void BattleService::ClubWarBattleResultServiceSuccess(const Message<ClubWarBattleResultResponse>& response,
                                                      bool) {
    // The number is how many entries earned_lc_points has, not the sum of their points. A reply
    // without a delta logs 0, because the getter then returns a default delta.
    LogInfo("Got a club war ended result success response, containing {0} types of lc points",
            response->inventory_delta().earned_lc_points_size());
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::TowerEventBattleStartServiceSuccess(
    const Message<TowerEventBattleStartResponse>& response, bool) {
    HandleBattleStartDelta(response->inventory_delta());
}

void BattleService::TowerEventBattleEndServiceSuccess(const Message<TowerEventBattleEndResponse>& response,
                                                      bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::InstantBattleTowerEventServiceSuccess(
    const Message<InstantBattleTowerEventResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::RaidBattleStartServiceSuccess(const Message<RaidBattleStartResponse>& response, bool) {
    HandleBattleStartDelta(response->inventory_delta());
}

void BattleService::RaidBattleEndServiceSuccess(const Message<RaidBattleEndResponse>& response,
                                                bool isCachedResponse) {
    // A cached reply describes the raid at an earlier moment, so its status could replace a newer
    // one. The same holds for the milestone status below; each of the two is also checked for
    // presence on its own, as a reply may hold one without the other.
    if (!isCachedResponse && response->has_raid_status()) {
        _dispatchSystem->Dispatch(DRaidStatusLoadedAction{Share(response->raid_status())});
    }
    if (!isCachedResponse && response->has_milestone_status()) {
        // The club id stamped on the reply goes along with the status, so listeners can tell which
        // club the milestones belong to.
        _dispatchSystem->Dispatch(DMilestoneRewardStatusFetchedAction{Share(response->milestone_status()),
                                                                      response->stamped_public_club_id()});
    }
    HandleInventoryDelta(response->inventory_delta());
}

void BattleService::RaidBattleQuitServiceSuccess(const Message<RaidBattleQuitResponse>& response,
                                                 bool isCachedResponse) {
    // Quitting passes on the raid status alone; this hook handles no inventory delta.
    if (!isCachedResponse && response->has_raid_status()) {
        _dispatchSystem->Dispatch(DRaidStatusLoadedAction{Share(response->raid_status())});
    }
}

void BattleService::LimitedTimeArenaBattleResultServiceSuccess(
    const Message<LimitedTimeArenaBattleResultResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

void BattleService::ClubExpeditionBattleStartServiceSuccess(
    const Message<ClubExpeditionBattleStartResponse>& response, bool isCachedResponse) {
    // This start hook uses HandleInventoryDelta, so its change does not carry the BattleStart
    // type.
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

void BattleService::ClubExpeditionBattleEndServiceSuccess(
    const Message<ClubExpeditionBattleEndResponse>& response, bool isCachedResponse) {
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

void BattleService::SocialPvpMatchServiceSuccess(const Message<SocialPvpMatchResponse>& response,
                                                 bool isCachedResponse) {
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

// Sends the delta with the type BattleStart, by which listeners can tell it from other inventory
// changes. When Share yields null, nothing is dispatched.
void BattleService::HandleBattleStartDelta(const InventoryDelta& delta) {
    if (const Message<InventoryDelta> present = Share(delta)) {
        _dispatchSystem->Dispatch(DInventoryDeltaAction{present, DInventoryDeltaAction::Type::BattleStart});
    }
}

// Adds one entry per tracker of the chosen player and leaves entries already in the list
// untouched. With playerBattleId 1, a result for player 1 with two trackers and one for player 2
// with three, the list grows by two. If no result matches, it stays as it was. The caller keeps
// ownership of the list and must pass a valid pointer.
void BattleService::GetBattleActivityResults(
    google::protobuf::RepeatedPtrField<BattleActivityResult>* appendList, uint8_t playerBattleId,
    const BattleLib_UpdateResult::BattleEnded& battleEndData) {
    for (const auto& player : battleEndData.player_results()) {
        // The scan goes on after a match, so several results for the same player would all be
        // appended.
        if (player.player_id() != playerBattleId) {
            continue;
        }
        for (const auto& tracker : player.activity_trackers()) {
            BattleActivityResult* result = appendList->Add();
            result->set_battle_player_id(player.player_id());
            result->set_activity_def_id(tracker.activity_id());
            result->set_tracker_def_id(tracker.tracker_id());
            result->set_activity_value(tracker.value());
        }
    }
}

}  // namespace Serverproto
