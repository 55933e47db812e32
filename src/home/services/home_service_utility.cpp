/*
 * Asks the server for the sections that home shows and passes each one that comes back to the rest
 * of the game as a dispatched action. A full fetch builds its request from the unlocked features
 * and the player's club, and its answer can come in two deliveries, one from the response cache
 * while the call still runs and one from the server later. Both go through the club check, then
 * the store's product query, then the dispatch of sections. The action handlers mostly expire
 * cached sections, so that the next fetch asks for them anew. They also count club changes, by
 * which replies asked under an earlier club are told apart.
 */
#include "home/services/home_service_utility.h"

#include <functional>

#include "app/services/feature_lock_controller.h"
#include "events/arena/model/lta_actions.h"
#include "events/model/event_actions.h"
#include "events/raid/model/raid_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/home_actions.h"
#include "net/services/expedition_service.h"
#include "net/services/home_service.h"
#include "net/services/store_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "pve/tower/model/tower_actions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/club/model/club_actions.h"
#include "social/friends/model/friends_actions.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/inbox/model/inbox_service.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;
using Serverproto::HomeRequest;
using Serverproto::HomeResponse;

// Compared with a strict greater-than: a fetch 9 minutes after the last one skips the newsletter
// count, one 11 minutes after asks for it.
const TimeSpan NEWSLETTER_FETCH_INTERVAL = TimeSpan::FromMinutes(10);

}  // namespace

// Until this has run, no action reaches the handlers below: changes would leave the cached
// sections standing, and club changes would go uncounted.
void HomeServiceUtility::Initialize() {
    _dispatchSystem->Register(this);
}

void HomeServiceUtility::Shutdown() {
    _dispatchSystem->Unregister(this);
}

void HomeServiceUtility::FetchHomeData(Predicate silence, Callback<void(int64_t code)> failed) {
    // Without a player nothing is sent and neither callback runs, so a caller must not wait for
    // `failed` to learn of it.
    if (!_playerDC->Player()) {
        return;
    }
    // Once the next free item is due, a cached store section would still tell of the time before
    // it. With the item due at 12:00, a fetch at 12:05 drops the section and one at 11:55 may use
    // it.
    if (_storeDC->NextFreeStoreItemTime() < Chronos::SyncedRealTimeUtc()) {
        _homeService->ExpireResponseCache("home_store");
    }
    // Kept before the call, because the request does not stay as built: when a delivery reads it,
    // a section answered from the cache is no longer in it.
    const Message<HomeRequest> request = BuildHomeRequest();
    // This fetch asks for all that home shows, so a war that none of its deliveries tells of is over, or
    // not the player's: the war's sign and badges go. The war comes in one delivery at most, the cache's
    // when it held it, else the server's, and the other holds none.
    const bool asksForTheWar = request->has_home_club_war();
    // The club count is copied when the request is made, while `_isAskingHome` is read when a
    // delivery comes. That difference lets the lambda tell both whether the club has changed since
    // and which delivery this is.
    const auto delivered = [this, request, asksForTheWar,
                            clubChanges = _clubChanges](const Message<HomeResponse>& response) {
        const bool isFromTheServer = !_isAskingHome;
        // Say the war was asked for and not cached, so the request still holds it. The cache's
        // delivery compares false with true: the war is in the other one, and its absence here
        // means nothing. The server's compares true with true: if the war is absent here, there is
        // none.
        const bool isWarInTheOther = asksForTheWar && (isFromTheServer != request->has_home_club_war());
        const Message<HomeResponse> told = WithoutAnEarlierClubs(response, clubChanges);
        HomeSuccess(told, request, !told->has_home_club_war() && !isWarInTheOther);
    };
    // Marks deliveries made inside the call as the cache's; those that come after it are the
    // server's. Clearing the flag must directly follow the call, or a server delivery would be
    // taken for a cached one.
    _isAskingHome = true;
    _homeService->Home(request, {.success = {this, delivered}, .failure = failed, .silence = silence});
    _isAskingHome = false;
    SendSideRequests(silence, failed);
}

// The daily events' battles, the support that club mates ask and the hill's attacks start again with the
// day, and the battle choice names a new bonus loot once the last one is over. Only those are asked: the
// other sections, and the player's record, are left to the screens that judge the day's turn by their own
// read.
void HomeServiceUtility::FetchDaySections(Predicate silence, Callback<void(int64_t code)> failed,
                                          bool dayTurned, bool bonusLootEnded) {
    if (!_playerDC->Player()) {
        return;
    }
    // Serves as a list of what the player may ask for now. A section goes into the real request
    // only if it is here too, so a player without a club does not ask for donations even when the
    // day has turned.
    const Message<HomeRequest> everything = BuildHomeRequest();
    const auto request = NewMessage<HomeRequest>();
    // Calling the mutable accessor is enough to ask, since it creates the empty section and so
    // marks it as present. The cached copy has to go before the request is sent, or yesterday's
    // answer could be given again.
    const auto askAgain = [&](auto asked, auto section, const char* cached) {
        if (std::invoke(asked, *everything)) {
            std::invoke(section, *request);
            _homeService->ExpireResponseCache(cached);
        }
    };
    if (dayTurned) {
        askAgain(&HomeRequest::has_home_daily_events, &HomeRequest::mutable_home_daily_events,
                 "home_daily_events");
        askAgain(&HomeRequest::has_home_club_donations, &HomeRequest::mutable_home_club_donations,
                 "home_club_donations");
        askAgain(&HomeRequest::has_home_koth, &HomeRequest::mutable_home_koth, "home_koth");
    }
    if (bonusLootEnded) {
        askAgain(&HomeRequest::has_home_battle_select, &HomeRequest::mutable_home_battle_select,
                 "home_battle_select");
    }
    // A section that is present takes up bytes even when empty, for its tag and length, so a size
    // of zero means that none was added. This happens when neither flag is set, or when the day
    // turned but none of its three sections is open to the player.
    if (request->ByteSizeLong() == 0) {
        return;
    }
    const auto delivered = [this, request,
                            clubChanges = _clubChanges](const Message<HomeResponse>& response) {
        // The two-argument form is used because the war is not asked here: its absence from this
        // reply must not take the war's sign away.
        HomeSuccess(WithoutAnEarlierClubs(response, clubChanges), request);
    };
    _homeService->Home(request, {.success = {this, delivered}, .failure = failed, .silence = silence});
}

// Runs with each full fetch, beside the home request and not after its answer. `failed` is shared
// by the home, stamp and expedition requests, so it can run more than once for one fetch.
void HomeServiceUtility::SendSideRequests(const Predicate& silence,
                                          const Callback<void(int64_t code)>& failed) {
    if (_gamedataDC->IsShowStampsFeature()) {
        _storeService->StampStatus(NewMessage<Serverproto::StampStatuRequest>(),
                                   {.failure = failed, .silence = silence});
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    if (_featureLockController->IsUnlocked(Feature::Newsletter, false) &&
        now - _lastNewsletterFetch > NEWSLETTER_FETCH_INTERVAL) {
        _inboxService->FetchUnreadNewsletterMessageCount();
        // Set when the count is asked for, not when it arrives, so a fetch that fails also waits
        // out the interval before the next try.
        _lastNewsletterFetch = now;
    }
    if (_featureLockController->IsUnlocked(Feature::Expeditions, false)) {
        const auto succeeded = [](const auto&) {
            Log::Info(LogCategory::Ui, " Got the expedition response ");
        };
        // Wraps the caller's callback to log the code first. The caller may have given none, hence
        // the test before the call.
        const auto notRead = [failed](int64_t code) {
            Log::Error(LogCategory::Ui, "Error getting expedition status, {0}", code);
            if (failed) {
                failed(code);
            }
        };
        _expeditionService->GetExpeditionStatus(
            NewMessage<Serverproto::ExpeditionStatusRequest>(),
            {.success = {this, succeeded}, .failure = {this, notRead}, .silence = silence});
    }
}

// Each mutable accessor called here adds an empty section, and its presence is the whole question.
// Nothing is cached between calls, so a feature unlocked or a club joined since the last fetch
// counts at once.
Message<HomeRequest> HomeServiceUtility::BuildHomeRequest() {
    const auto request = NewMessage<HomeRequest>();
    const auto askIf = [&](Feature feature, auto section) {
        if (_featureLockController->IsUnlocked(feature, false)) {
            std::invoke(section, *request);
        }
    };
    askIf(Feature::DailyEvents, &HomeRequest::mutable_home_daily_events);
    askIf(Feature::ScheduledEvents, &HomeRequest::mutable_home_scheduled_events);
    askIf(Feature::Tower, &HomeRequest::mutable_home_tower_status);
    // These depend on membership, not on a feature lock, except the war, which needs both. Invites
    // are asked for outside this block, since a player without a club can have them too.
    if (PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        request->mutable_home_club_dungeon_status();
        request->mutable_home_club_donations();
        askIf(Feature::ClubWar, &HomeRequest::mutable_home_club_war);
        request->mutable_home_club_inventory_request();
    }
    askIf(Feature::Clubs, &HomeRequest::mutable_home_club_invites);
    askIf(Feature::Store, &HomeRequest::mutable_home_store);
    askIf(Feature::Inbox, &HomeRequest::mutable_home_inbox);
    askIf(Feature::Pvp, &HomeRequest::mutable_home_player_activity);
    askIf(Feature::Koth, &HomeRequest::mutable_home_koth);
    askIf(Feature::Friends, &HomeRequest::mutable_home_friends);
    askIf(Feature::Raids, &HomeRequest::mutable_home_raid_statuses_request);
    askIf(Feature::Raids, &HomeRequest::mutable_home_raid_pending_rewards_request);
    askIf(Feature::LimitedTimeArena, &HomeRequest::mutable_home_lta_status_request);
    request->mutable_home_battle_select();
    request->mutable_home_pvp();
    return request;
}

void HomeServiceUtility::HomeSuccess(const Message<HomeResponse>& response,
                                     const Message<HomeRequest>& request) {
    HomeSuccess(response, request, false);
}

// `request` must be the one this response answers, as it stands after the call: a missing arena
// section there means that the status came from the cache. This is worked out now because the
// sections may be sent later.
void HomeServiceUtility::HomeSuccess(const Message<HomeResponse>& response,
                                     const Message<HomeRequest>& request, bool isWarToldNone) {
    const bool isLtaStatusCached = !request->has_home_lta_status_request();
    const Action dispatch{this, [this, response, isLtaStatusCached, isWarToldNone] {
                              DispatchSections(response, isLtaStatusCached, isWarToldNone);
                          }};
    // With a store in the response, all sections wait for the product query to run the action, not
    // just the store's. Without one they go out at once. Reading through an absent `home_store` is
    // harmless, as protobuf then gives a default instance.
    if (response->home_store().has_store()) {
        _kelvoSdkController->QueryIapProductsFromStoreResponse(Share(response->home_store().store()),
                                                               dispatch);
    } else {
        dispatch();
    }
}

// A reply asked while the player was in another club, or in none, tells of that club: its war, its
// requests and its inventory are not the player's now, and home shows none of them.
Message<HomeResponse> HomeServiceUtility::WithoutAnEarlierClubs(const Message<HomeResponse>& response,
                                                                uint64_t clubChangesAsked) {
    // The counts differ as soon as the club has changed between asking and answering. Asked at 3
    // and answered at 4, the reply loses its club sections; at 3 and 3 it is passed on as it is.
    if (clubChangesAsked == _clubChanges) {
        return response;
    }
    // Cleared on a copy, so that other holders of the same response still see it whole. Invites
    // stay in, being addressed to the player and not to the club that was left.
    const Message<HomeResponse> current = CopyMessage(*response);
    current->clear_home_club_dungeon_status();
    current->clear_home_club_donations();
    current->clear_home_club_war();
    current->clear_home_club_inventory_response();
    return current;
}

// A section that is absent sends nothing, which leaves listeners with what they last heard. This
// lets a partial reply, such as the cache's or the day's, pass through here without wiping the
// rest. The war is the exception.
void HomeServiceUtility::DispatchSections(const Message<HomeResponse>& response, bool isLtaStatusCached,
                                          bool isWarToldNone) {
    const auto send = [this](const auto& action) { _dispatchSystem->Dispatch(action); };

    if (const auto& daily = response->home_daily_events(); response->has_home_daily_events()) {
        send(DHomeDailyEventsResponse{daily.available_battles(), daily.total_battles()});
    }
    if (const auto& events = response->home_scheduled_events(); response->has_home_scheduled_events()) {
        send(DHomeScheduledEventsResponse{
            ShareAll(events.event_groups()), ShareAll(events.scheduled_events()),
            ShareAll(events.tower_events()), ShareAll(events.milestone_reward_statuses()),
            ShareAll(events.leaderboard_challenge_definitions()), ShareAll(events.limited_time_arenas())});
    }
    if (const auto& tower = response->home_tower_status(); response->has_home_tower_status()) {
        // Set before the action goes out, so a listener that looks at the tower while handling it
        // finds the new one. A status without an id clears the old tower.
        _lastKnownTowerId = tower.has_tower_id() ? Share(tower.tower_id()) : nullptr;
        send(DHomeTowerStatusResponse{tower.current_node(), tower.total_nodes()});
    }
    if (const auto& raids = response->home_raid_statuses_response();
        response->has_home_raid_statuses_response()) {
        send(DHomeRaidsStatusResponse{ShareAll(raids.raid_definitions()), ShareAll(raids.raid_statuses())});
        send(DRaidsTiersStatusLoadedAction{ShareAll(raids.raid_tiers_statuses())});
    }
    if (response->has_home_raid_pending_rewards_response()) {
        send(DHomeRaidPendingRewardsResponse{
            ShareAll(response->home_raid_pending_rewards_response().pending_rewards())});
    }
    if (const auto& club = response->home_club_donations(); response->has_home_club_donations()) {
        send(DHomeClubDonationsResponse{club.item_donations_remaining(),
                                        Chronos::FromServerTimestampS(club.item_donations_reset_timestamp()),
                                        ShareAll(club.item_requests()),
                                        Chronos::FromServerTimestampS(club.next_item_request_timestamp()),
                                        ShareAll(club.support_requests())});
    }
    if (response->has_home_club_invites()) {
        send(DHomeClubInvitesResponse{ShareAll(response->home_club_invites().invites())});
    }
    if (const auto& store = response->home_store(); response->has_home_store()) {
        send(DHomeStoreResponse{store.num_available_free_items(),
                                store.has_store() ? Share(store.store()) : nullptr,
                                store.has_rv_free_pack_item() ? Share(store.rv_free_pack_item()) : nullptr});
        send(DNextFreeStoreItemTimeChangeAction{store.next_free_item_timestamp()});
    }
    if (response->has_home_inbox()) {
        send(DUnreadMessagesResponse{InboxMessageType::Inbox,
                                     static_cast<uint32_t>(response->home_inbox().unread_count())});
    }
    if (response->has_home_koth()) {
        send(DHomeKothResponse{Share(response->home_koth())});
        send(DPlayerKothRankChangedAction{response->home_koth().current_rank()});
    }
    if (response->has_home_club_war()) {
        send(DHomeClubWarResponse{Share(response->home_club_war())});
    } else if (isWarToldNone) {
        // The empty action takes down a war shown earlier. It is sent when a full fetch has shown
        // that neither delivery holds one, or when the war was cut from the reply because the club
        // changed.
        send(DHomeClubWarResponse{});
    }
    if (response->has_home_pvp()) {
        send(DHomePvpResponse{Share(response->home_pvp())});
    }
    if (response->has_home_friends()) {
        send(DFriendsListFetchedAction{ShareAll(response->home_friends().friends())});
    }
    if (response->has_home_battle_select()) {
        send(DHomeBattleSelectResponse{Share(response->home_battle_select())});
    }
    if (response->has_home_club_inventory_response()) {
        send(DClubItemInventoryFetchedAction{ShareAll(response->home_club_inventory_response().inventory())});
    }
    if (response->has_home_lta_status_response()) {
        send(DLtaStatusUpdatedAction{ShareAll(response->home_lta_status_response().lta_statuses()),
                                     isLtaStatusCached});
    }
    // Comes last, so that whoever waits for it has all sections of this response. It follows each
    // delivery, even an empty one, and can therefore come twice for one fetch.
    send(DHomeResponseProcessed{});
}

void HomeServiceUtility::ClubDungeonReloaded() {
    _homeService->ExpireResponseCache("home_club_dungeon_status");
}

void HomeServiceUtility::HandleDispatchAction(DBuyStoreItemInventoryDeltaAction) {
    _homeService->ExpireResponseCache("home_store");
}

void HomeServiceUtility::HandleDispatchAction(DTowerMapRefreshedAction) {
    _homeService->ExpireResponseCache("home_tower_status");
}

void HomeServiceUtility::HandleDispatchAction(DInboxViewAction action) {
    // Opening a message can change the unread count that the section carries; the view's other
    // actions leave the cached count in place.
    if (action.ActionType == DInboxViewAction::Type::OpenMessage) {
        _homeService->ExpireResponseCache("home_inbox");
    }
}

void HomeServiceUtility::HandleDispatchAction(DClubItemDonatedAction) {
    _homeService->ExpireResponseCache("home_club_donations");
}

void HomeServiceUtility::HandleDispatchAction(DClubItemRequestedAction) {
    _homeService->ExpireResponseCache("home_club_donations");
}

void HomeServiceUtility::HandleDispatchAction(DClubSupportRequestChangedAction action) {
    if (action.ActionType == DClubSupportRequestChangedAction::Type::Remove ||
        action.ActionType == DClubSupportRequestChangedAction::Type::RemoveAll) {
        _homeService->ExpireResponseCache("home_club_donations");
    }
}

// The war and the inventory of the club that was left go as well: kept until their own expiry, they would
// show that club's to a player who has just joined another.
void HomeServiceUtility::HandleDispatchAction(DPlayerClubChangedAction) {
    // The count deals with replies still on their way, the expiries below with those already
    // cached. Both are needed: without the count, a late reply would bring back the old club's
    // sections after its cache was dropped.
    ++_clubChanges;
    _homeService->ExpireResponseCache("home_club_invites");
    _homeService->ExpireResponseCache("home_club_donations");
    _homeService->ExpireResponseCache("home_club_dungeon_status");
    _homeService->ExpireResponseCache("home_club_war");
    _homeService->ExpireResponseCache("home_club_inventory");
}

void HomeServiceUtility::HandleDispatchAction(DClubInviteAcceptedAction) {
    _homeService->ExpireResponseCache("home_club_invites");
}

void HomeServiceUtility::HandleDispatchAction(DClubInviteRejectedAction) {
    _homeService->ExpireResponseCache("home_club_invites");
}

void HomeServiceUtility::HandleDispatchAction(DGetClubInvitesResponse) {
    _homeService->ExpireResponseCache("home_club_invites");
}

void HomeServiceUtility::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    // Both conditions matter: a placement that failed, or that pays another reward, leaves the
    // dungeon's cached status as it was.
    if (action.Success && action.RewardType == Serverproto::KelvoSdkRewardType::ClubDungeonAttemptsBonus) {
        _homeService->ExpireResponseCache("home_club_dungeon_status");
    }
}

void HomeServiceUtility::HandleDispatchAction(DEventTierListItemAction) {
    _homeService->ExpireResponseCache("home_daily_events");
}

void HomeServiceUtility::HandleDispatchAction(DFriendListModifyAction) {
    _homeService->ExpireResponseCache("home_friends");
}

void HomeServiceUtility::HandleDispatchAction(DStampStatusAction) {
    _homeService->ExpireResponseCache("home_stamp_status");
}

// What was learnt of the account before is not the new account's: its tower would stand in the scene, and
// its newsletter count would be kept for the new one until the interval ran out.
void HomeServiceUtility::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (action.PlayerAccountChanged) {
        _lastKnownTowerId = nullptr;
        // The earliest date makes the time since the last fetch longer than the interval, so the
        // next full fetch asks for the new account's count if newsletters are unlocked.
        _lastNewsletterFetch = DateTime::Min();
    }
}

}  // namespace Taviolo
