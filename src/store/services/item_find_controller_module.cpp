/*
 * Finds out where the player can get an item and leads them there. A look-up's reply is filtered
 * against the events and campaigns that are open, sorted in place, filed into store packs and
 * counted; the view then asks for its rows by index, and each index is resolved by walking the
 * same run of segments that the counts describe. Taps on the rows come back as dispatched actions,
 * whose handlers check the feature's lock and enter a game state, open a popup or send a request.
 * The last reply, its item id and the counts are shared by all of this, so they have to change
 * together. The guard and the event lists are set up in Initialize, which has to run before a
 * look-up.
 */
#include "store/services/item_find_controller_module.h"

#include <algorithm>
#include <map>

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_translator.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/model/event_contexts.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/scheduled_event_game_state.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/util/collections_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "net/services/campaign_service.h"
#include "net/services/event_service.h"
#include "net/services/expedition_service.h"
#include "net/services/item_find_service.h"
#include "net/services/store_service.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "pve/campaign/model/campaign_model.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "store/details/store_item_details_controller.h"
#include "store/model/item_find_activity_places.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/screen/store_game_state.h"
#include "store/widgets/item_find_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ItemFindControllerModule);

namespace {

using Feature = Gamedata::LockableFeature;

/// The rows of a list that one reply filled, which the protocol counts in an int.
template <class Rows>
int RowCount(const Rows& rows) {
    return static_cast<int>(rows.size());
}

// Goes to the store with a purchase begun here, as the place it came from.
constexpr std::string_view ITEM_FIND_TELEMETRY_LOCATION = "ITEM_FIND";
// The first part of a point-at id that names one battle by address; the id has four numbers after
// it.
constexpr std::string_view CAMPAIGN_POINT_AT = "*campaign";
// The first part of a point-at id that names an item; the row is then the first campaign battle
// that can still give it.
constexpr std::string_view CAMPAIGN_REWARD_POINT_AT = "*campaign_reward";

// Gives -1, 0 or 1. The values are unsigned, so a subtraction would wrap round: 3 - 5 would come
// out huge and positive, where this gives -1.
int Compare(uint64_t a, uint64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Map first, then node, then battle: map 1, node 4, battle 0 comes after map 1, node 2, battle 5,
// because the nodes already decide it. The campaign id takes no part, so battles of two campaigns
// at the same address compare equal.
int CompareAddress(const Serverproto::CampaignIdentifier& a, const Serverproto::CampaignIdentifier& b) {
    if (const int map = Compare(a.map_index(), b.map_index()); map != 0) {
        return map;
    }
    if (const int node = Compare(a.node_index(), b.node_index()); node != 0) {
        return node;
    }
    return Compare(a.battle_index(), b.battle_index());
}

// Empty while the constants or their currency ids are not there, so a caller can tell "not known"
// from an id.
std::optional<uint64_t> PremiumCurrencyId(const Gamedata::Constants* constants) {
    if (!constants || !constants->CurrencyIds()) {
        return std::nullopt;
    }
    return constants->CurrencyIds()->Premium();
}

// The entries that stay keep their order among themselves. The partition moves the others to the
// tail, and one erase cuts that tail off, which spares the shifting that an erase per entry would
// cost.
template <class Entries, class Keep>
void KeepOnly(Entries& entries, Keep keep) {
    auto kept = std::stable_partition(entries.begin(), entries.end(), keep);
    entries.erase(kept, entries.end());
}

// Goes by the item id alone; the counts of a range do not matter here.
bool RangesHoldItem(const google::protobuf::RepeatedPtrField<Serverproto::ItemCountRange>& ranges,
                    uint64_t itemId) {
    return Lists::Any(ranges, [&](const auto& range) { return range.item_id() == itemId; });
}

}  // namespace

ItemFindControllerModule::ItemFindControllerModule() = default;

void ItemFindControllerModule::Initialize(Action finished) {
    // A shipment bought here or a club mate's attempts claimed whose answer never came show as the server has
    // them once the club's help has been read and the item looked up again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& read) {
                         _clubServiceUtility->GetPlayerClubSupportStatus(
                             Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT,
                             {this, [this, read] { FindAgain(read); }});
                     }});
    // The events and the club's help are read before `finished` runs, so that the first look-up
    // has event lists to filter its reply against. With empty lists FilterEvents would drop the
    // events of a reply.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(AnonymousJob::Work{this, [this](Action done) { FetchDailyEvents(done); }});
    jobs->Add(AnonymousJob::Work{this, [this](Action done) { FetchScheduledEvents(done); }});
    jobs->Add(AnonymousJob::Work{this, [this](Action done) {
                                     _clubServiceUtility->GetPlayerClubSupportStatus(
                                         Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT, done);
                                 }});
    jobs->Execute(std::move(finished));
    // Actions reach the handlers from here on. The guard that some of them ask exists by then.
    _dispatchSystem->Register(this);
}

// The second half of the guard's read, run after the club's help has come in. It tells the guard
// through `read` whether the server's state could be fetched. On success the rows are rebuilt
// through ItemFound before the guard hears of it.
void ItemFindControllerModule::FindAgain(const Callback<void(bool)>& read) {
    // Before the first look-up there is no item to look up again.
    if (_itemId == 0) {
        read(true);
        return;
    }
    auto request = NewMessage<Serverproto::ItemFindRequest>();
    request->set_item_id(_itemId);
    _itemFindService->ItemFind(request, {.success = {this,
                                                     [this, read](const auto& response) {
                                                         ItemFound(_itemId, response);
                                                         read(true);
                                                     }},
                                         .failure = {this, [read](int64_t) { read(false); }},
                                         .silence = {this, &ItemFindControllerModule::IsShutdown}});
}

// Fills the list that daily events of a reply are checked against and their rows are drawn from.
// While the feature is locked no call is made: the list is emptied and `finished` runs at once, so
// that Initialize does not wait for an answer that was never asked for.
void ItemFindControllerModule::FetchDailyEvents(Action finished) {
    if (!_featureLockController->IsUnlocked(Feature::DailyEvents, false)) {
        _dailyEvents.clear();
        finished();
        return;
    }
    _eventService->GetDailyEvents(
        NewMessage<Serverproto::GetDailyEventsRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::GetDailyEventsResponse>& response) {
                         _dailyEvents = ShareAll(response->daily_events());
                     }},
         .failure = {this,
                     [this](int64_t) {
                         // With an empty list FilterEvents keeps no daily event, so the look-up
                         // goes on without such rows instead of failing as a whole.
                         _dailyEvents.clear();
                         LogError("Failed to get daily events");
                     }},
         .done = finished});
}

// Works as FetchDailyEvents does, for the scheduled events, except that a failure's code also goes
// to the guard.
void ItemFindControllerModule::FetchScheduledEvents(Action finished) {
    if (!_featureLockController->IsUnlocked(Feature::ScheduledEvents, false)) {
        _scheduledEvents.clear();
        finished();
        return;
    }
    _eventService->GetScheduledEvents(
        NewMessage<Serverproto::GetScheduledEventsRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::GetScheduledEventsResponse>& response) {
                         _scheduledEvents = ShareAll(response->scheduled_events());
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         _scheduledEvents.clear();
                         LogError("Failed to get scheduled events");
                         // The schedule's reply says once what the server granted of a milestone table that
                         // ran out.
                         _guard->Failed(code);
                     }},
         .done = finished});
}

void ItemFindControllerModule::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // Calls still under way carry IsShutdown as their `silence`, so their answers do not run
    // against a module that has let go of its view.
    _isShutdown = true;
    // The guard is made in Initialize, so there is none if the module is shut down before that.
    if (_guard) {
        _guard->Shutdown();
    }
    _dispatchSystem->Unregister(this);
    _view = nullptr;
}

// A null view detaches the module; later look-ups then still update its state but show nothing. A
// view set after a look-up gets no rows from here: it is told of them by the next look-up.
void ItemFindControllerModule::SetItemFindListView(const Ref<IItemFindListView>& view) {
    _view = view;
    if (!_view) {
        return;
    }
    // The view's list keeps these, and the module keeps the view.
    _view->SetListItemBindDataDelegate({Weak{this}, &ItemFindControllerModule::BindItemFindListItem});
    _view->SetTutorialPointAtLookup({Weak{this}, &ItemFindControllerModule::GetDynamicPointAtObject});
}

// Looks an item up and rebuilds the rows from the answer. The id travels with the callbacks and is
// stored by ItemFound, so after a failure the module still holds the reply, the counts and the id
// of the last look-up that succeeded, and FindAgain repeats that one.
void ItemFindControllerModule::FindItem(uint64_t itemId, Action completed) {
    auto request = NewMessage<Serverproto::ItemFindRequest>();
    request->set_item_id(itemId);
    _itemFindService->ItemFind(
        request, {.success = {this,
                              [this, itemId](const Message<Serverproto::ItemFindResponse>& response) {
                                  ItemFound(itemId, response);
                              }},
                  .failure = {this,
                              [this, itemId](int64_t) {
                                  if (_view) {
                                      // Tells the view that there are no rows for this item, so
                                      // that it does not go on waiting or showing the rows of
                                      // another one.
                                      _view->SetItemFindResults(itemId, 0);
                                  }
                                  LogError("Inventory service failed to find item with Id {0}", itemId);
                              }},
                  .done = std::move(completed),
                  .silence = {this, &ItemFindControllerModule::IsShutdown}});
}

// The one place where a reply becomes rows, used by FindItem and FindAgain alike. The reply itself
// is filtered and sorted in place, because the row binding and the point-at look-ups later index
// straight into it. Filtering comes before sorting, and counting comes after both, since the
// counts must match the lists as they finally stand.
void ItemFindControllerModule::ItemFound(uint64_t itemId,
                                         const Message<Serverproto::ItemFindResponse>& response) {
    _itemId = itemId;
    // Has to be set before SortShipments, because CompareShipments reads the active ids from this
    // member and not from an argument.
    _findResponse = response;
    Serverproto::ItemFindResponse& found = *response;
    FilterEvents(*found.mutable_daily_events(), _dailyEvents);
    FilterEvents(*found.mutable_scheduled_events(), _scheduledEvents);
    FilterCampaignMapRewards(found);
    FilterCampaigns(found);
    CollectionsUtil::InsertionSort(*found.mutable_campaigns(), [this](const auto& a, const auto& b) {
        return CompareCampaignRewardsPreviews(a, b);
    });
    CollectionsUtil::InsertionSort(*found.mutable_daily_events(),
                                   [this](const auto& a, const auto& b) { return CompareDailyEvents(a, b); });
    CollectionsUtil::InsertionSort(*found.mutable_scheduled_events(), [this](const auto& a, const auto& b) {
        return CompareScheduledEvents(a, b);
    });
    SortShipments(found);
    FileStoreItems(found);
    CountRows(found);
    // The view is told last: it may ask for rows as soon as it knows their number, and these read
    // the lists and counts filled above.
    if (_view) {
        _view->SetItemFindResults(_itemId, ItemFindEntryCount());
    }
}

// Drops the entries that have no fetched event with the same content id, as their rows would have
// no record to show. With entries 5, 8 and 9 and fetched events 8 and 9, the entries 8 and 9 stay,
// in that order.
void ItemFindControllerModule::FilterEvents(
    google::protobuf::RepeatedPtrField<Serverproto::EventIdentifier>& entries, const Events& events) {
    KeepOnly(entries, [&](const Serverproto::EventIdentifier& entry) {
        return Lists::Any(events,
                          [&](const auto& event) { return event->content_id() == entry.event_content_id(); });
    });
}

// A campaign without a model counts as inactive.
bool ItemFindControllerModule::IsCampaignActive(uint64_t campaignId) const {
    const auto model = _campaignUtility->GetCampaignModel(campaignId);
    return model && model->GetStatus().Mode == CampaignModel::Modes::Active;
}

// Rebuilds the list so that a hard campaign stands right behind its normal one. A campaign is kept
// for its own sake if it belongs to a known group and is active. Say the reply lists 12 and 7,
// where 12 has no group and is the hard campaign of 7: 12 is passed over at its own turn, then 7
// is added and 12 after it, which gives 7, 12.
void ItemFindControllerModule::FilterCampaignMapRewards(Serverproto::ItemFindResponse& response) {
    std::vector<const Gamedata::Campaign*> found;
    for (const uint64_t campaignId : response.campaigns_with_map_rewards()) {
        if (const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(campaignId)) {
            found.push_back(campaign);
        }
    }
    // The campaigns were gathered into a list of their own first, because clearing the field here
    // loses the ids of the reply.
    auto& kept = *response.mutable_campaigns_with_map_rewards();
    kept.Clear();
    for (const Gamedata::Campaign* campaign : found) {
        if (campaign->CampaignGroup() == 0 ||
            !_gamedataDC->GetCampaignGroup(campaign->CampaignGroup(), false) ||
            !IsCampaignActive(campaign->Id())) {
            continue;
        }
        kept.Add(campaign->Id());
        // The hard campaign comes in on the strength of the normal one: it needs to be in the
        // reply, but its own group and status are not asked for here. Zero means that there is
        // none.
        const uint64_t hard = campaign->HardCampaign();
        if (hard != 0 && Lists::Any(found, [&](const auto* other) { return other->Id() == hard; })) {
            kept.Add(hard);
        }
    }
}

// A reply can hold many battles of one campaign, so the status is worked out once per campaign and
// remembered for the length of this call.
void ItemFindControllerModule::FilterCampaigns(Serverproto::ItemFindResponse& response) {
    std::map<uint64_t, bool> active;
    KeepOnly(*response.mutable_campaigns(), [&](const Serverproto::CampaignRewardsPreview& preview) {
        const uint64_t campaignId = preview.campaign_identifier().campaign_id();
        // The `false` is a placeholder; for a campaign not met before it is replaced by the real
        // status just below.
        const auto [entry, isNew] = active.try_emplace(campaignId, false);
        if (isNew) {
            entry->second = IsCampaignActive(campaignId);
        }
        return entry->second;
    });
}

// Takes the active shipments out of the general list, so that one shipment does not make both an
// active and an inactive row, then sorts both lists. With shipments 9, 4, 2 and 4 active, the
// general list becomes 9, 2 and then 2, 9.
void ItemFindControllerModule::SortShipments(Serverproto::ItemFindResponse& response) {
    auto& shipments = *response.mutable_shipment_def_ids();
    for (const uint64_t active : response.active_shipment_def_ids()) {
        const auto at = std::find(shipments.begin(), shipments.end(), active);
        if (at != shipments.end()) {
            shipments.erase(at);
        }
    }
    const auto byShipment = [this](uint64_t x, uint64_t y) { return CompareShipments(x, y); };
    CollectionsUtil::InsertionSort(shipments, byShipment);
    CollectionsUtil::InsertionSort(*response.mutable_active_shipment_def_ids(), byShipment);
}

// Sorts the store items into three bands that stand at different heights in the list: the top and
// the gem packs come before the active shipments and campaigns, the bottom ones after them. Within
// a band the items keep the order of the reply. The bands are emptied first, as each reply
// replaces the one before.
void ItemFindControllerModule::FileStoreItems(const Serverproto::ItemFindResponse& response) {
    _topStorePacks.clear();
    _gemStorePacks.clear();
    _bottomStorePacks.clear();
    const std::optional<uint64_t> premium = PremiumCurrencyId(_gamedataDC->GetConstants());
    for (const auto& storeItem : response.store_items()) {
        auto data = New<StoreItemData>(Share(storeItem));
        // An unset cost would read as item id 0, the default of a protobuf field, so its absence
        // is kept apart from a real id.
        const std::optional<uint64_t> costId =
            storeItem.has_cost() ? std::optional<uint64_t>(storeItem.cost().item_id()) : std::nullopt;
        // Asked before the currency: a pack that expires or is sold through the platform goes to
        // the top even when it has a price in premium currency.
        if (data->Expiry || !data->PlatformIapProductId.empty()) {
            _topStorePacks.push_back(std::move(data));
        } else if (costId == premium) {
            _gemStorePacks.push_back(std::move(data));
        } else {
            _bottomStorePacks.push_back(std::move(data));
        }
    }
}

// Takes the length of each segment of the row list from the filtered reply. An activity that the
// reply marks with a mere flag makes one row or none. A new kind of row needs a count here, a term
// in ItemFindEntryCount and a segment in BindItemFindListItem, the last at the matching place.
void ItemFindControllerModule::CountRows(const Serverproto::ItemFindResponse& response) {
    _activeShipmentCount = response.active_shipment_def_ids_size();
    _campaignCount = response.campaigns_size();
    _arenaCount = response.arena() ? 1 : 0;
    _kothCount = response.koth() ? 1 : 0;
    _expeditionCount = response.expeditions() ? 1 : 0;
    _shipmentCount = response.shipment_def_ids_size();
    _dailyEventCount = response.daily_events_size();
    _scheduledEventCount = response.scheduled_events_size();
    _towerEventCount = response.tower_events_size();
    _raidsCount = response.raids_size();
    _clubDungeonCount = response.clubdungeon() ? 1 : 0;
    // A kind of activity that no screen lists would make a row that names nothing and leads nowhere; kinds
    // that one screen lists make one row, as they would make rows that say the same.
    _playerActivityLocations.clear();
    std::vector<ItemFindActivityPlace> places;
    for (const int type : response.player_activity_locations()) {
        const auto kind = static_cast<Serverproto::PlayerActivityType>(type);
        const ItemFindActivityPlace place = ItemFindActivityPlaceOf(kind);
        // The first kind met for a place stands for all of them. With two kinds that lead to the
        // daily activities and one that leads to the achievements, two rows come out.
        if (place != ItemFindActivityPlace::None && !Lists::Contains(places, place)) {
            places.push_back(place);
            _playerActivityLocations.push_back(kind);
        }
    }
    _playerActivityCount = static_cast<int>(_playerActivityLocations.size());
    _passportLevelCount = response.passport_season_level_rewards() ? 1 : 0;
    _clubWarCount = response.club_war() ? 1 : 0;
    _pvpPackCount = response.pvp_pack() ? 1 : 0;
    _towerCount = response.towers_size();
    _campaignMapRewardCount = response.campaigns_with_map_rewards_size();
}

// The number of rows that the view is told. The terms follow the order of the segments in
// BindItemFindListItem; one left out here would cut rows off the end of the list, not out of its
// own segment.
int ItemFindControllerModule::ItemFindEntryCount() const {
    return RowCount(_topStorePacks) + RowCount(_gemStorePacks) + _activeShipmentCount + _campaignCount +
           RowCount(_bottomStorePacks) + _arenaCount + _kothCount + _expeditionCount + _shipmentCount +
           _dailyEventCount + _scheduledEventCount + _towerEventCount + _raidsCount + _clubDungeonCount +
           _playerActivityCount + _passportLevelCount + _clubWarCount + _pvpPackCount + _towerCount +
           _campaignMapRewardCount;
}

// Null when no fetched daily event has the id.
Message<Serverproto::Event> ItemFindControllerModule::GetDailyEventData(uint64_t contentId) const {
    return Lists::FindOrDefault(_dailyEvents,
                                [&](const auto& event) { return event->content_id() == contentId; });
}

// The same look-up among the scheduled events, null likewise.
Message<Serverproto::Event> ItemFindControllerModule::GetScheduledEventData(uint64_t contentId) const {
    return Lists::FindOrDefault(_scheduledEvents,
                                [&](const auto& event) { return event->content_id() == contentId; });
}

// Orders.

int ItemFindControllerModule::CompareCampaignRewardsPreviews(
    const Serverproto::CampaignRewardsPreview& a, const Serverproto::CampaignRewardsPreview& b) const {
    // Progress counts only if the campaign is unlocked as well. Null therefore stands for both
    // "never played" and "locked", and such a battle is sorted among the locked ones.
    const auto unlockedProgress = [this](const Serverproto::CampaignRewardsPreview& preview) {
        auto progress = _playerDC->GetCampaignProgress(preview.campaign_identifier());
        return progress && _campaignUtility->IsCampaignUnlocked(preview.campaign_identifier().campaign_id(),
                                                                false)
                   ? progress
                   : nullptr;
    };
    const auto aProgress = unlockedProgress(a);
    const auto bProgress = unlockedProgress(b);
    // Battles that the player can go to come before the others, and each of the two groups has an
    // order of its own.
    if (aProgress && bProgress) {
        return CompareUnlockedCampaigns(a, *aProgress, b, *bProgress);
    }
    if (aProgress) {
        return -1;
    }
    if (bProgress) {
        return 1;
    }
    return CompareLockedCampaigns(a, b);
}

// Orders battles that are open to the player: by stars, then the grand campaigns after the rest,
// then the hard campaigns after the rest, and last by address. A step decides only when all the
// ones before it tie.
int ItemFindControllerModule::CompareUnlockedCampaigns(const Serverproto::CampaignRewardsPreview& a,
                                                       const Serverproto::CampaignProgress& aProgress,
                                                       const Serverproto::CampaignRewardsPreview& b,
                                                       const Serverproto::CampaignProgress& bProgress) const {
    // The arguments are swapped to put more stars first: with 3 stars for `a` and 1 for `b`,
    // Compare(1, 3) gives -1 and `a` leads.
    if (const int stars = Compare(StarsOf(bProgress), StarsOf(aProgress)); stars != 0) {
        return stars;
    }
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    const uint64_t aId = a.campaign_identifier().campaign_id();
    const uint64_t bId = b.campaign_identifier().campaign_id();
    // Without the constants the special campaigns cannot be told apart, so the order goes from the
    // stars straight to the address.
    if (constants) {
        const auto isGrand = [&](uint64_t id) {
            return id == constants->GrandCampaign() || id == constants->GrandCampaignHard();
        };
        if (isGrand(aId) != isGrand(bId)) {
            return isGrand(aId) ? 1 : -1;
        }
        const auto isHard = [&](uint64_t id) {
            return id == constants->HeroCampaignHard() || id == constants->VillainCampaignHard();
        };
        if (isHard(aId) != isHard(bId)) {
            return isHard(aId) ? 1 : -1;
        }
    }
    // Negated, so the battle furthest along comes first: on the same map, node 5 stands before
    // node 3.
    return -CompareAddress(a.campaign_identifier(), b.campaign_identifier());
}

// Orders battles that are not open yet: by the campaign's own sort order, then by address from the
// earliest on, the reverse of the order among unlocked battles. Two different campaigns with the
// same sort order tie, and their addresses are not looked at.
int ItemFindControllerModule::CompareLockedCampaigns(const Serverproto::CampaignRewardsPreview& a,
                                                     const Serverproto::CampaignRewardsPreview& b) const {
    const uint64_t aId = a.campaign_identifier().campaign_id();
    const uint64_t bId = b.campaign_identifier().campaign_id();
    if (aId != bId) {
        return CompareCampaigns(aId, bId);
    }
    return CompareAddress(a.campaign_identifier(), b.campaign_identifier());
}

// A campaign that the game data does not know counts as order 0.
int ItemFindControllerModule::CompareCampaigns(uint64_t a, uint64_t b) const {
    const auto order = [this](uint64_t id) {
        const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(id);
        return campaign ? campaign->ItemFindSortOrder() : 0;
    };
    const int aOrder = order(a);
    const int bOrder = order(b);
    // Compared as int and not through Compare, whose unsigned parameters would turn an order of -1
    // into the largest value and put it last.
    return aOrder < bOrder ? -1 : (aOrder > bOrder ? 1 : 0);
}

// The entries hold ids only, so both events are first looked up in `events` in a single walk. The
// one that begins earlier comes first, and the sort order settles equal starts.
int ItemFindControllerModule::CompareEvents(const Serverproto::EventIdentifier& a,
                                            const Serverproto::EventIdentifier& b, const Events& events) {
    const Serverproto::Event* aEvent = nullptr;
    const Serverproto::Event* bEvent = nullptr;
    for (const auto& event : events) {
        if (!aEvent && event->content_id() == a.event_content_id()) {
            aEvent = event.Get();
        }
        if (!bEvent && event->content_id() == b.event_content_id()) {
            bEvent = event.Get();
        }
        if (aEvent && bEvent) {
            break;
        }
    }
    // An entry without an event goes behind one that has it; two such entries tie.
    if (!aEvent || !bEvent) {
        return aEvent ? -1 : (bEvent ? 1 : 0);
    }
    if (const int begin = Compare(aEvent->begin_timestamp(), bEvent->begin_timestamp()); begin != 0) {
        return begin;
    }
    return aEvent->sort_order() < bEvent->sort_order()
               ? -1
               : (aEvent->sort_order() > bEvent->sort_order() ? 1 : 0);
}

// Active shipments come before the others, and within each group the lower id comes first. Whether
// a shipment is active is read from the last reply, so there has to be one.
int ItemFindControllerModule::CompareShipments(uint64_t x, uint64_t y) const {
    const auto& active = _findResponse->active_shipment_def_ids();
    const bool xActive = std::find(active.begin(), active.end(), x) != active.end();
    const bool yActive = std::find(active.begin(), active.end(), y) != active.end();
    if (xActive != yActive) {
        return xActive ? -1 : 1;
    }
    return Compare(x, y);
}

// Rows.

void ItemFindControllerModule::BindItemFindListItem(const Ref<UI::WrappedScrollRectListItem>& listItem,
                                                    int index) {
    // Turns a row's index in the whole list into a segment and a place within it. With 2 top
    // packs, 1 gem pack, 3 active shipments and 4 campaigns, index 7 shrinks to 5, to 4 and to 1
    // as the first three segments are passed, and 1 is less than 4, so the row shows campaign 1 of
    // the reply.
    const auto row = Cast<ItemFindListItem>(listItem);
    // Before the first reply there is nothing to show. A negative index would pass the test of the
    // very first segment, so it is turned away here.
    if (!row || !_findResponse || index < 0) {
        return;
    }
    const Serverproto::ItemFindResponse& found = *_findResponse;
    // Changes `index` when the segment is not the right one, so each segment must be asked for
    // once and in list order. After a hit, `index` is the place within that segment.
    const auto inSegment = [&index](int count) {
        if (index < count) {
            return true;
        }
        index -= count;
        return false;
    };
    if (inSegment(RowCount(_topStorePacks))) {
        return row->SetStoreData(_topStorePacks[index], _itemId);
    }
    if (inSegment(RowCount(_gemStorePacks))) {
        return row->SetStoreData(_gemStorePacks[index], _itemId);
    }
    if (inSegment(_activeShipmentCount)) {
        // The live offers are counted by their ids but read from their records: a row without a record
        // stays as it is.
        if (index < found.active_shipments_size()) {
            row->SetActiveShipmentData(Share(found.active_shipments(index)));
        }
        return;
    }
    if (inSegment(_campaignCount)) {
        return row->SetCampaignData(Share(found.campaigns(index)));
    }
    // The bottom packs come here, after the campaigns. CampaignRowForPointAt and
    // CampaignRewardRowForPointAt add up the segments above the campaigns themselves, so moving a
    // segment across the campaigns means changing those two sums as well.
    if (inSegment(RowCount(_bottomStorePacks))) {
        return row->SetStoreData(_bottomStorePacks[index], _itemId);
    }
    if (inSegment(_arenaCount)) {
        return row->SetArenaData();
    }
    if (inSegment(_kothCount)) {
        return row->SetKothData();
    }
    if (inSegment(_expeditionCount)) {
        return row->SetExpeditionData();
    }
    if (inSegment(_shipmentCount)) {
        return row->SetInactiveShipmentData(found.shipment_def_ids(index));
    }
    if (inSegment(_dailyEventCount)) {
        // The reply holds only an identifier, so the row's content comes from the event fetched
        // earlier. Without one the row is left as it is.
        if (const auto event = GetDailyEventData(found.daily_events(index).event_content_id())) {
            row->SetDailyEventData(event);
        }
        return;
    }
    if (inSegment(_scheduledEventCount)) {
        if (const auto event = GetScheduledEventData(found.scheduled_events(index).event_content_id())) {
            row->SetScheduledEventData(event);
        }
        return;
    }
    if (inSegment(_towerEventCount)) {
        return row->SetTowerEventData(Share(found.tower_events(index)));
    }
    if (inSegment(_raidsCount)) {
        return row->SetRaidInfo(Share(found.raids(index)));
    }
    if (inSegment(_clubDungeonCount)) {
        return row->SetClubDungeonData();
    }
    if (inSegment(_playerActivityCount)) {
        // Read from the list that CountRows made and not from the reply, whose kinds may be more
        // than the rows.
        return row->SetPlayerActivityData(At(_playerActivityLocations, index));
    }
    if (inSegment(_passportLevelCount)) {
        return row->SetPassportSeasonLevels();
    }
    if (inSegment(_clubWarCount)) {
        return row->SetClubWarData();
    }
    if (inSegment(_pvpPackCount)) {
        return row->SetPvpPackData(found.pvp_pack_asset());
    }
    if (inSegment(_towerCount)) {
        return row->SetTowerData(Share(found.towers(index)));
    }
    // The last segment: an index beyond it binds nothing.
    if (inSegment(_campaignMapRewardCount)) {
        return row->SetCampaignMapReward(found.campaigns_with_map_rewards(index));
    }
}

// Gives the row that a tutorial should point at, or -1 if the id is not understood, nothing
// matches it or no item has been looked up yet. The id is split at its colons, and the first part
// chooses how the rest is read.
int ItemFindControllerModule::GetDynamicPointAtObject(const std::string& pointAtId) const {
    if (pointAtId.empty() || !_findResponse) {
        return -1;
    }
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.empty()) {
        return -1;
    }
    if (parts[0] == CAMPAIGN_POINT_AT) {
        return CampaignRowForPointAt(parts);
    }
    if (parts[0] == CAMPAIGN_REWARD_POINT_AT) {
        return CampaignRewardRowForPointAt(parts);
    }
    return -1;
}

// Reads an id such as "*campaign:3:1:4:2" as campaign 3, map 1, node 4, battle 2, and finds the
// row of that battle. The id needs exactly these five parts, and one that is not a number makes
// the whole id invalid.
int ItemFindControllerModule::CampaignRowForPointAt(const std::vector<std::string>& parts) const {
    constexpr size_t ADDRESS_PARTS = 4;
    if (parts.size() != ADDRESS_PARTS + 1) {
        return -1;
    }
    std::array<uint64_t, ADDRESS_PARTS> address{};
    for (size_t part = 0; part < ADDRESS_PARTS; ++part) {
        const auto value = Strings::Parse<uint64_t>(parts[part + 1]);
        if (!value) {
            return -1;
        }
        address[part] = *value;
    }
    // The rows that stand above the first campaign, the reverse of the walk in
    // BindItemFindListItem. With 2 top packs, 1 gem pack and 3 active shipments it is 6, so
    // campaign 1 of the reply is row 7.
    const int firstCampaignRow = RowCount(_topStorePacks) + RowCount(_gemStorePacks) + _activeShipmentCount;
    const auto& campaigns = _findResponse->campaigns();
    for (int index = 0; index < campaigns.size(); ++index) {
        const auto& id = campaigns[index].campaign_identifier();
        if (id.campaign_id() == address[0] && id.map_index() == address[1] && id.node_index() == address[2] &&
            id.battle_index() == address[3]) {
            return firstCampaignRow + index;
        }
    }
    return -1;
}

// Finds the first campaign row whose battle can still give the item named in the second part of
// the id. Further parts are ignored. As the campaigns are already sorted, this is the battle that
// the list ranks highest.
int ItemFindControllerModule::CampaignRewardRowForPointAt(const std::vector<std::string>& parts) const {
    if (parts.size() < 2) {
        return -1;
    }
    const auto itemId = Strings::Parse<uint64_t>(parts[1]);
    if (!itemId) {
        return -1;
    }
    const int firstCampaignRow = RowCount(_topStorePacks) + RowCount(_gemStorePacks) + _activeShipmentCount;
    const auto& campaigns = _findResponse->campaigns();
    for (int index = 0; index < campaigns.size(); ++index) {
        const auto& preview = campaigns[index];
        const auto progress = _playerDC->GetCampaignProgress(preview.campaign_identifier());
        // First-time rewards count only for a battle without a star. One won with 2 stars is
        // passed over if the item is found only among its first-time rewards, but matches if its
        // possible rewards hold it too.
        const bool neverWon = !progress || progress->star_level() == 0;
        if ((neverWon && RangesHoldItem(preview.first_time_reward_ranges(), *itemId)) ||
            RangesHoldItem(preview.possible_reward_ranges(), *itemId)) {
            return firstCampaignRow + index;
        }
    }
    return -1;
}

// Where the rows lead.

void ItemFindControllerModule::EnterState(Type state, const Ref<GameStateTransitionContext>& context) {
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
}

bool ItemFindControllerModule::IsOpenOrExplain(Feature feature) {
    // The way into a feature's screen refuses one that the server has switched off without a word: the
    // source says so itself, as it says which level opens one still locked.
    return _featureLockController->IsUnlockedOrExplain(feature);
}

// Passes on which item the player is after, and how many are wanted if a view is there to say so.
// The campaign and event battle handlers call it when they send the player off to fight.
void ItemFindControllerModule::CacheItemFindId() {
    _dispatchSystem->Dispatch(
        DCacheItemFindIdAction{_itemId, _view ? _view->GetItemGoalCount() : std::nullopt});
}

// Leads to a campaign battle, either to its details or to the instant battle popup. The player's
// units and spells are checked against the battle's restriction first, for both ways.
void ItemFindControllerModule::HandleDispatchAction(DItemFindCampaignBattleAction action) {
    if (!action.CampaignId) {
        return;
    }
    const auto progress = _playerDC->GetCampaignProgress(*action.CampaignId);
    const Gamedata::BattleNode* node = _gamedataDC->GetCampaignBattleNode(*action.CampaignId);
    // Null for a battle without a restriction, or for one whose node is not in the game data.
    const Gamedata::BattleRestriction* restriction =
        node && node->BattleRestriction() != 0 ? _gamedataDC->GetBattleRestriction(node->BattleRestriction())
                                               : nullptr;
    if (!BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
            _playerDC->GetUnitInventory(), _playerDC->GetSpellInventory(), restriction)) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("NODE_DETAILS_FAILS_RESTRICTIONS"),
                                                   DAlertTextViewConfig::Negative});
        return;
    }
    const DCampaignAddress address = DCampaignAddress::FromProto(*action.CampaignId);
    if (action.InstantBattle) {
        if (!_featureLockController->IsUnlockedOrExplain(Feature::InstantBattle)) {
            return;
        }
        // An instant battle needs at least 3 stars. A battle without progress is refused like one
        // with too few.
        if (!progress || progress->star_level() <= 2) {
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("INSTANT_BATTLE_REQUIREMENTS_UNMET"),
                                                       DAlertTextViewConfig::Negative});
            return;
        }
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<InstantBattleController>(), New<InstantBattleController::CampaignContext>(address)});
    } else {
        if (!_campaignUtility->IsCampaignUnlocked(action.CampaignId->campaign_id(), true)) {
            return;
        }
        EnterState<CampaignGameState>(
            New<CampaignGameState::Context>(address, CampaignGameState::Context::ViewMode::BattleDetails));
    }
    // Reached only when the popup or the state has been asked for. The refusals above return early
    // and leave the cached item as it was.
    CacheItemFindId();
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindEventBattleAction action) {
    // Daily and scheduled events have separate locks, so the type of the event chooses which one
    // is asked.
    if (!IsOpenOrExplain(action.EventType == DItemFindEventBattleAction::Type::Daily
                             ? Feature::DailyEvents
                             : Feature::ScheduledEvents)) {
        return;
    }
    CacheItemFindId();
    const auto context = New<EventGameStateContext>(action.EventId, EventTierPanel::Info, true);
    switch (action.EventType) {
        case DItemFindEventBattleAction::Type::Daily:
            EnterState<DailyEventGameState>(context);
            break;
        case DItemFindEventBattleAction::Type::Scheduled:
            EnterState<ScheduledEventGameState>(context);
            break;
    }
}

// The looked-up item goes along with the shipment to the store, so the store knows what was being
// searched for.
void ItemFindControllerModule::HandleDispatchAction(DItemFindShipmentAction action) {
    if (!IsOpenOrExplain(Feature::Shipments)) {
        return;
    }
    EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(action.ShipmentDefId, _itemId));
}

// Serves two steps of one purchase. The first action sends the request; when it succeeds, the
// handler dispatches the same action as an Update, which comes back here and looks the item up
// again so that the rows show the new state of the offer.
void ItemFindControllerModule::HandleDispatchAction(DItemFindShipmentDirectBuyAction action) {
    if (!action.ShipmentItem) {
        return;
    }
    if (action.ActionType == DItemFindShipmentDirectBuyAction::Type::Update) {
        _requestScrim.Take(_dispatchSystem.Get());
        // Repeats the last look-up. The scrim goes when it is over, whether it found the item or
        // not.
        FindItem(_itemId, {this, [this] { _requestScrim.Release(); }});
        return;
    }
    // Nothing is bought while the guard is not sure how an earlier request ended, since that one
    // may have gone through.
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::BuyShipmentItemRequest>();
    request->set_shipment_item_id(action.ShipmentItem->id());
    // Held by the callback until the answer comes, as `action` is gone once this handler returns.
    // The Update action and the telemetry both need the offer.
    const auto offer = action.ShipmentItem;
    _storeService->BuyShipmentItem(
        request, {.success = {this,
                              [this, offer](const Message<Serverproto::BuyShipmentItemResponse>& response) {
                                  SendItemFindShipmentTelemetry(offer->id(), *offer, *response);
                                  // The scrim is not released here: the look-up that this action
                                  // starts releases it, so that the old rows cannot be tapped in
                                  // between.
                                  _dispatchSystem->Dispatch(DItemFindShipmentDirectBuyAction{
                                      offer, DItemFindShipmentDirectBuyAction::Type::Update});
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("request buy shipment item failed, code: {0}", code);
                                  // No look-up follows a failure, so the scrim has to be lifted
                                  // here.
                                  _requestScrim.Release();
                                  _guard->Refused(code);
                              }},
                  .silence = {this, &ItemFindControllerModule::IsShutdown}});
}

// Reports what the purchase changed in the inventory. The name is the shipment's id with ".0"
// behind it, so shipment 7 is reported as "7.0", and the extra entry marks the purchase as made
// from the item's sources.
void ItemFindControllerModule::SendItemFindShipmentTelemetry(
    const std::string&, const Serverproto::ItemFindShipment& shipment,
    const Serverproto::BuyShipmentItemResponse& response) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogInventoryDeltaAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                         .Name = Format("{0}.0", shipment.shipment_id()),
                                         .St3 = "SHIPMENT",
                                         .Delta = Share(response.inventory_delta()),
                                         .Data = {{"ITEM_FIND", true}}});
}

// Hands the purchase over to the store's screen; nothing is bought here. Both the buy button of a
// row and that of the details popup end up in this method.
void ItemFindControllerModule::EnterStoreToBuy(const StoreItemData& item, uint64_t costItemId) {
    if (!IsOpenOrExplain(Feature::Store)) {
        return;
    }
    EnterState<StoreGameState>(New<StoreGameState::PurchaseItemContext>(
        item.Item->id(), std::string(ITEM_FIND_TELEMETRY_LOCATION), costItemId, false));
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindStoreAction action) {
    if (!action.StoreItemData) {
        return;
    }
    switch (action.ActionType) {
        case DItemFindStoreAction::Type::Buy:
            // The row's own price: a row may show an override price that the player can pay.
            EnterStoreToBuy(*action.StoreItemData, action.CostItemId);
            break;
        case DItemFindStoreAction::Type::Info:
            // The view goes along as the owner. The handler of DStoreItemAction compares an
            // action's owner with the view, which is how a purchase from this popup finds its way
            // back here.
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<StoreItemDetailsController>(),
                New<StoreItemDetailsController::StoreContext>(action.StoreItemData, Cast<Object>(_view),
                                                              _storeDC->LastStoreChangedTime(), false, true,
                                                              action.InfoFindItemId)});
            break;
        case DItemFindStoreAction::Type::ItemLockedMsg:
            ShowItemLockedMsg(action.StoreItemData->Item->id());
            break;
    }
}

// Takes up purchases that name this module's view as their owner. Those of other owners are passed
// over, or one tap could be answered twice.
void ItemFindControllerModule::HandleDispatchAction(DStoreItemAction action) {
    if (!_view || !action.ItemData || !(action.OwnerIdentifier == _view) ||
        action.ActionType != DStoreItemAction::Type::Buy) {
        return;
    }
    EnterStoreToBuy(*action.ItemData, action.CostItemId);
}

// Explains a locked item through the requirement of the store tab that holds it. If no tab has the
// item, or the tab gives no requirement, nothing is shown.
void ItemFindControllerModule::ShowItemLockedMsg(uint64_t id) {
    const auto tab = _storeDC->GetTabWithItem(id);
    if (!tab || tab->unlock_requirement_key().empty()) {
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(tab->unlock_requirement_key())});
}

// Opens the details of an item tapped within this module's view; the same action from another
// owner is ignored.
void ItemFindControllerModule::HandleDispatchAction(DInventoryItemListItemAction action) {
    if (!_view || !(action.OwnerIdentifier == _view)) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                            New<InventoryItemDetailsController::Context>(
                                action.ItemId, false, 0,
                                InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
                                action.IsVipExclusive)});
}

// A player without a club has no dungeon to enter and is led to the list of clubs instead. A
// player who is not loaded goes the same way.
void ItemFindControllerModule::HandleDispatchAction(DItemFindClubDungeonAction) {
    if (!_featureLockController->IsUnlockedOrExplain(Feature::ClubDungeon)) {
        return;
    }
    const auto& player = _playerDC->Player();
    if (player && PlayerExtensions::IsInAnyClub(*player)) {
        EnterState<ClubDungeonGameState>();
    } else {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    }
}

// Chooses between the war and the list of clubs as the club dungeon's handler does.
void ItemFindControllerModule::HandleDispatchAction(DItemFindClubWarAction) {
    if (!_featureLockController->IsUnlockedOrExplain(Feature::ClubWar)) {
        return;
    }
    const auto& player = _playerDC->Player();
    if (player && PlayerExtensions::IsInAnyClub(*player)) {
        EnterState<ClubWarGameState>();
    } else {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    }
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindArenaAction) {
    if (!IsOpenOrExplain(Feature::Pvp)) {
        return;
    }
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::PvpContext>());
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindKothAction) {
    if (!IsOpenOrExplain(Feature::Koth)) {
        return;
    }
    EnterState<KothLobbyGameState>();
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindExpeditionAction) {
    if (!IsOpenOrExplain(Feature::Expeditions)) {
        return;
    }
    // The expedition is read before its floors open: the wait shows, and takes a second tap.
    _requestScrim.Take(_dispatchSystem.Get());
    // The floor select state needs the definition and the status, so it is entered from the
    // answer. A failure is logged and leaves the player where they are; the scrim is lifted in
    // `done`, which serves both outcomes.
    _expeditionService->GetExpeditionDefinition(
        NewMessage<Serverproto::ExpeditionDefinitionRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::ExpeditionDefinitionResponse>& response) {
                         EnterState<ExpeditionFloorSelectGameState>(
                             New<ExpeditionFloorSelectGameState::Context>(Share(response->definition()),
                                                                          Share(response->status())));
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         LogError("couldn't load club expedition, failed with error code {0}", code);
                     }},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &ItemFindControllerModule::IsShutdown}});
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindTowerAction) {
    if (!_featureLockController->IsUnlockedOrExplain(Feature::Tower)) {
        return;
    }
    EnterState<TowerSelectGameState>();
}

// A tower event is reached through the scheduled events' screen, so it is that feature's lock that
// counts and not the tower's.
void ItemFindControllerModule::HandleDispatchAction(DItemFindTowerEventAction action) {
    if (!action.TowerIdentifier || !IsOpenOrExplain(Feature::ScheduledEvents)) {
        return;
    }
    EnterState<ScheduledEventGameState>(
        New<EventGameStateTowerEventContext>(action.TowerIdentifier->tower_id()));
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindRaidAction) {
    if (!_featureLockController->IsUnlockedOrExplain(Feature::Raids)) {
        return;
    }
    EnterState<RaidSelectGameState>();
}

// Uses the same mapping from kind to place as CountRows, so a row that stands for several kinds
// leads to the screen that lists them all. The looked-up item is handed on as the reward to
// highlight.
void ItemFindControllerModule::HandleDispatchAction(DItemFindPlayerActivityAction action) {
    switch (ItemFindActivityPlaceOf(action.ActivityType)) {
        case ItemFindActivityPlace::DailyActivities: {
            auto context = New<PlayerActivityGameState::DailyContext>();
            context->RewardIdHighlight = _itemId;
            EnterState<PlayerActivityGameState>(context);
            break;
        }
        case ItemFindActivityPlace::Achievements: {
            auto context = New<PlayerActivityGameState::AchievementContext>();
            context->RewardIdHighlight = _itemId;
            EnterState<PlayerActivityGameState>(context);
            break;
        }
        case ItemFindActivityPlace::PassportSeasonActivities: {
            // The passport season is the one place with a lock check here; the other two are
            // entered directly.
            if (!IsOpenOrExplain(Feature::PassportSeason)) {
                return;
            }
            auto context = New<PassportSeasonGameState::ActivitiesContext>();
            context->RewardIdHighlight = _itemId;
            EnterState<PassportSeasonGameState>(context);
            break;
        }
        // CountRows makes no row for such a kind, so there is nowhere to lead.
        case ItemFindActivityPlace::None:
            break;
    }
}

void ItemFindControllerModule::HandleDispatchAction(DItemFindPassportSeasonLevelsAction) {
    if (!IsOpenOrExplain(Feature::PassportSeason)) {
        return;
    }
    EnterState<PassportSeasonGameState>(New<PassportSeasonGameState::LevelsContext>());
}

// Opens the store at the item that the VIP perks name for their upgrade preview, or with the id 0
// when there are no perks in the game data.
void ItemFindControllerModule::HandleDispatchAction(DItemFindShowVipAction) {
    if (!IsOpenOrExplain(Feature::Store)) {
        return;
    }
    const Gamedata::VipPerks* perks = _gamedataDC->GetVipPerks();
    EnterState<StoreGameState>(
        New<StoreGameState::DeepLinkToItemContext>(perks ? perks->UpgradePreviewDeepLinkStoreDefId() : 0));
}

// One button with two meanings: if the club has already fulfilled the player's request, the tap
// claims the attempts, otherwise it asks the club for help. Other kinds of support and other
// owners are left alone.
void ItemFindControllerModule::HandleDispatchAction(DClubSupportRequestButtonAction action) {
    if (!_view || !(action.OwnerIdentifier == _view) ||
        action.RequestType != Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT) {
        return;
    }
    const auto request = _clubUtil->GetClubSupportRequestForLocalPlayer(action.RequestType);
    if (request && request->state() == Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
        // The campaign battle travels in the action's untyped context. If something else is in
        // there the identifier becomes null, and the claim below does nothing.
        const auto identifier = action.Context.TryAs<Message<Serverproto::CampaignIdentifier>>();
        ClaimFreeClubSupportLimitedAttemptRefresh(request, identifier.value_or(nullptr));
        return;
    }
    _clubServiceUtility->RequestClubSupport(action.RequestType,
                                            {this, &ItemFindControllerModule::IsShutdown});
}

// Refreshes a battle's limited attempts at the club's expense. It is the ordinary refresh request
// with a flag that makes it use the club's help. Like a shipment purchase it is not sent while the
// guard is unsure about an earlier request.
void ItemFindControllerModule::ClaimFreeClubSupportLimitedAttemptRefresh(
    const Message<Serverproto::ClubSupportRequest>& supportRequest,
    const Message<Serverproto::CampaignIdentifier>& campaignIdentifier) {
    if (!campaignIdentifier || !_guard->IsSure()) {
        return;
    }
    auto request = NewMessage<Serverproto::BuyPveRefreshRequest>();
    *request->mutable_campaign_identifier() = *campaignIdentifier;
    request->set_use_free_club_support(true);
    _requestScrim.Take(_dispatchSystem.Get());
    _campaignService->BuyPveRefresh(
        request, {.success = {this,
                              [this, supportRequest, campaignIdentifier](
                                  const Message<Serverproto::BuyPveRefreshResponse>& response) {
                                  // Marked only once the server has agreed, so that a refused
                                  // claim leaves the request fulfilled and the button can claim it
                                  // again.
                                  _clubServiceUtility->MarkClubSupportRequestClaimed(supportRequest);
                                  _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
                                      .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                      .Name = _telemetryTranslator->TelemetryBattleId(campaignIdentifier),
                                      .St3 = "REFRESH",
                                      .Delta = Share(response->inventory_delta())});
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("Failed to claim free club support limited attempt refresh");
                                  _guard->Refused(code);
                              }},
                  .done = {this, [this] { _requestScrim.Release(); }},
                  .silence = {this, &ItemFindControllerModule::IsShutdown}});
}

// Draws the rows anew from the reply already held, for instance after a battle's stars have
// changed. The reply is not filtered, sorted or counted again, so the order stays that of the last
// look-up.
void ItemFindControllerModule::HandleDispatchAction(DCampaignProgressUpdatedAction) {
    if (_view) {
        _view->RebindItemFindList();
    }
}

// Rebinds the rows for the same reason, without a new look-up.
void ItemFindControllerModule::HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction) {
    if (_view) {
        _view->RebindItemFindList();
    }
}

}  // namespace Taviolo
