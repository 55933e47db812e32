/*
 * Declares the controller that turns the server's answer about one item into the rows of a list,
 * and that acts on what those rows dispatch. The helpers that take the answer by mutable reference
 * trim or reorder it, while those that take it as const only read it to file the store packs and
 * count the rows. The kept answer, the filed packs and the counts describe one and the same list,
 * so they have to change together. Player input comes back as dispatched actions, with one handler
 * for each action type named in the base list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"
#include "pve/campaign/model/campaign_actions.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/model/item_find_actions.h"
#include "store/model/store_actions.h"
#include "store/widgets/i_item_find_list_view.h"

namespace Serverproto {
// Names alone are enough here because the class holds these types only through wrappers and
// references. A source file that calls a member of one of them must include its full header. Types
// passed by value, such as the actions and the feature enum, must be complete, which is why their
// headers are included above.
class CampaignService;
class EventService;
class ExpeditionService;
class ItemFindService;
class StoreService;
}  // namespace Serverproto

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class LocalizationManager;
class GameStateTransitionContext;
}  // namespace Tessark

namespace Taviolo {

class CampaignUtility;
class ClubServiceUtility;
class ClubUtil;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class StoreDomainController;
class StoreItemData;
class TelemetryTranslator;
class ItemFindListItem;
class UnansweredCallGuard;

/// Where one inventory item can be had: asks the server, drops the sources that the player cannot use now,
/// orders the rest and binds the rows of a list view. It also carries out what those rows ask for. The
/// item-find screen and the unit gear screen each own one, and hand it their list view.
class ItemFindControllerModule final
    : public Object,
      public Loggable<LogCategory::Service>,
      public Handles<DItemFindCampaignBattleAction, DItemFindEventBattleAction, DItemFindShipmentAction,
                     DItemFindShipmentDirectBuyAction, DItemFindStoreAction, DStoreItemAction,
                     DInventoryItemListItemAction, DItemFindClubDungeonAction, DItemFindClubWarAction,
                     DItemFindArenaAction, DItemFindKothAction, DItemFindExpeditionAction,
                     DItemFindTowerAction, DItemFindTowerEventAction, DItemFindRaidAction,
                     DItemFindPlayerActivityAction, DItemFindPassportSeasonLevelsAction,
                     DItemFindShowVipAction, DClubSupportRequestButtonAction, DCampaignProgressUpdatedAction,
                     DClubInventoryItemDailyLimitMaxedAction> {
public:
    ItemFindControllerModule();

    /// Fetches the player's events and club support status; `finished` runs when all have answered.
    void Initialize(Action finished);
    void Shutdown();
    // This state belongs to the module alone. A screen that owns one has to shut it down itself,
    // or this stays false.
    bool IsShutdown() const { return _isShutdown; }

    /// The view gets the row binder and the point-at lookup.
    void SetItemFindListView(const Ref<IItemFindListView>& view);
    /// `completed` runs after the reply, or the failure, has been handled.
    void FindItem(uint64_t itemId, Action completed = nullptr);
    void BindItemFindListItem(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    /// The row for a tutorial point-at id, or -1.
    int GetDynamicPointAtObject(const std::string& pointAtId) const;

    Message<Serverproto::Event> GetDailyEventData(uint64_t contentId) const;
    Message<Serverproto::Event> GetScheduledEventData(uint64_t contentId) const;

    /// The rows in list order, for those that read the list without a view.
    int ItemFindEntryCount() const;
    // Returns a reference to the member, so a caller that holds on to it sees the next answer once
    // the member is assigned. Copy the message handle to keep hold of one particular answer.
    const Message<Serverproto::ItemFindResponse>& FindResponse() const { return _findResponse; }
    // Reads 0 until an item has been asked for, so 0 must not be taken for a real item.
    uint64_t ItemId() const { return _itemId; }

private:
    using Events = std::vector<Message<Serverproto::Event>>;
    using StoreItems = std::vector<Ref<StoreItemData>>;

    // Each handler matches one type in the Handles list. The override keyword makes the compiler
    // reject a handler whose type is absent from that list. The handlers are private because
    // dispatch reaches them through the virtual base, so owners are not meant to call them
    // directly.
    void HandleDispatchAction(DItemFindCampaignBattleAction action) override;
    void HandleDispatchAction(DItemFindEventBattleAction action) override;
    void HandleDispatchAction(DItemFindShipmentAction action) override;
    void HandleDispatchAction(DItemFindShipmentDirectBuyAction action) override;
    void HandleDispatchAction(DItemFindStoreAction action) override;
    void HandleDispatchAction(DStoreItemAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DItemFindClubDungeonAction action) override;
    void HandleDispatchAction(DItemFindClubWarAction action) override;
    void HandleDispatchAction(DItemFindArenaAction action) override;
    void HandleDispatchAction(DItemFindKothAction action) override;
    void HandleDispatchAction(DItemFindExpeditionAction action) override;
    void HandleDispatchAction(DItemFindTowerAction action) override;
    void HandleDispatchAction(DItemFindTowerEventAction action) override;
    void HandleDispatchAction(DItemFindRaidAction action) override;
    void HandleDispatchAction(DItemFindPlayerActivityAction action) override;
    void HandleDispatchAction(DItemFindPassportSeasonLevelsAction action) override;
    void HandleDispatchAction(DItemFindShowVipAction action) override;
    void HandleDispatchAction(DClubSupportRequestButtonAction action) override;
    void HandleDispatchAction(DCampaignProgressUpdatedAction action) override;
    void HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction action) override;

    /// Looks the item up again, for the guard's read, and says whether it could.
    void FindAgain(const Callback<void(bool)>& read);
    void FetchDailyEvents(Action finished);
    void FetchScheduledEvents(Action finished);
    void ItemFound(uint64_t itemId, const Message<Serverproto::ItemFindResponse>& response);
    // Edits the entries in place. The caller must pass the event list that belongs to the entries:
    // daily entries held against the scheduled events would be judged by the wrong data.
    void FilterEvents(google::protobuf::RepeatedPtrField<Serverproto::EventIdentifier>& entries,
                      const Events& events);
    void FilterCampaignMapRewards(Serverproto::ItemFindResponse& response);
    void FilterCampaigns(Serverproto::ItemFindResponse& response);
    void SortShipments(Serverproto::ItemFindResponse& response);
    // Takes the answer as const, so it cannot drop anything itself. Run it on the answer as it
    // will be listed, after the filters.
    void FileStoreItems(const Serverproto::ItemFindResponse& response);
    // Has to see the answer after the filters. With 5 campaigns of which 2 are dropped, counting
    // first would give 5 where the list has only 3 to bind.
    void CountRows(const Serverproto::ItemFindResponse& response);
    bool IsCampaignActive(uint64_t campaignId) const;

    // The comparers return an int, not a bool, so a standard sort needs the result tested with "<
    // 0". Passed on directly, -1 and 1 would both convert to true, each element would claim to
    // come before the other, and the sort's ordering rule would be broken.
    int CompareCampaignRewardsPreviews(const Serverproto::CampaignRewardsPreview& a,
                                       const Serverproto::CampaignRewardsPreview& b) const;
    // Needs the progress of both campaigns, so it suits only a pair for which progress exists. The
    // locked comparison below takes the previews alone.
    int CompareUnlockedCampaigns(const Serverproto::CampaignRewardsPreview& a,
                                 const Serverproto::CampaignProgress& aProgress,
                                 const Serverproto::CampaignRewardsPreview& b,
                                 const Serverproto::CampaignProgress& bProgress) const;
    int CompareLockedCampaigns(const Serverproto::CampaignRewardsPreview& a,
                               const Serverproto::CampaignRewardsPreview& b) const;
    // Ids are 64-bit and unsigned, so compare them with < and >, not by subtraction: 4294967296
    // minus 0 narrowed to an int is 0, which would read as equal.
    int CompareCampaigns(uint64_t a, uint64_t b) const;
    // Static, with the events passed in, so that one ordering serves both lists. The two wrappers
    // below only choose the list, and their result depends on that list having been fetched
    // already.
    static int CompareEvents(const Serverproto::EventIdentifier& a, const Serverproto::EventIdentifier& b,
                             const Events& events);
    int CompareDailyEvents(const Serverproto::EventIdentifier& a,
                           const Serverproto::EventIdentifier& b) const {
        return CompareEvents(a, b, _dailyEvents);
    }
    int CompareScheduledEvents(const Serverproto::EventIdentifier& a,
                               const Serverproto::EventIdentifier& b) const {
        return CompareEvents(a, b, _scheduledEvents);
    }
    int CompareShipments(uint64_t x, uint64_t y) const;

    // Takes the point-at id already split into its parts. The number of parts comes from the id's
    // text, so it must be checked before a part is read by index.
    int CampaignRowForPointAt(const std::vector<std::string>& parts) const;
    int CampaignRewardRowForPointAt(const std::vector<std::string>& parts) const;

    void EnterState(Type state, const Ref<GameStateTransitionContext>& context);
    // Lets a caller name the state as a template argument, and passes its runtime type to the
    // overload above. The context may be left out, in which case null is passed on.
    template <class TState>
    void EnterState(const Ref<GameStateTransitionContext>& context = nullptr) {
        EnterState(TypeOf<TState>(), context);
    }
    void EnterStoreToBuy(const StoreItemData& item, uint64_t costItemId);
    void ShowItemLockedMsg(uint64_t id);
    /// Whether the feature is open; says why when it is not.
    bool IsOpenOrExplain(Gamedata::LockableFeature feature);
    void CacheItemFindId();
    void ClaimFreeClubSupportLimitedAttemptRefresh(
        const Message<Serverproto::ClubSupportRequest>& supportRequest,
        const Message<Serverproto::CampaignIdentifier>& campaignIdentifier);
    void SendItemFindShipmentTelemetry(const std::string& itemRequestId,
                                       const Serverproto::ItemFindShipment& shipment,
                                       const Serverproto::BuyShipmentItemResponse& response);

    Inject<Serverproto::ItemFindService> _itemFindService{this};
    Inject<Serverproto::EventService> _eventService{this};
    Inject<Serverproto::CampaignService> _campaignService{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<ClubUtil> _clubUtil{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<Serverproto::ExpeditionService> _expeditionService{this};

    // Kept apart from the scheduled events so that each comparison looks up an entry among events
    // of its own kind.
    Events _dailyEvents;
    Events _scheduledEvents;
    StoreItems _topStorePacks;
    StoreItems _gemStorePacks;
    StoreItems _bottomStorePacks;
    // Empty until a view is set, and it may stay empty, since the list can also be read through
    // the entry count and the answer.
    Ref<IItemFindListView> _view;
    /// For the shipments bought from the list.
    Ref<UnansweredCallGuard> _guard;
    bool _isShutdown = false;
    uint64_t _itemId = 0;
    Message<Serverproto::ItemFindResponse> _findResponse;

    // All counts start at 0, so nothing is listed before the first answer. They are signed like
    // the row index, so taking a count from an index can go below zero without wrapping: 1 - 2
    // gives -1. A new kind of row needs its own count here.
    int _campaignCount = 0;
    int _dailyEventCount = 0;
    int _scheduledEventCount = 0;
    int _towerEventCount = 0;
    int _shipmentCount = 0;
    int _activeShipmentCount = 0;
    int _raidsCount = 0;
    int _clubDungeonCount = 0;
    int _arenaCount = 0;
    int _kothCount = 0;
    int _expeditionCount = 0;
    int _playerActivityCount = 0;
    /// The kinds of activity that the answer lists and that a row can lead to.
    std::vector<Serverproto::PlayerActivityType> _playerActivityLocations;
    int _passportLevelCount = 0;
    int _clubWarCount = 0;
    int _pvpPackCount = 0;
    int _towerCount = 0;
    int _campaignMapRewardCount = 0;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
