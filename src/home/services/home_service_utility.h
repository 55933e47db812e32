#pragma once

#include "engine/core/date_time.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ExpeditionService;
class HomeService;
class StoreService;
}  // namespace Serverproto

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class InboxService;
class KelvoSdkController;
class PlayerDomainController;
class StoreDomainController;
struct DBuyStoreItemInventoryDeltaAction;
struct DClubInviteAcceptedAction;
struct DClubInviteRejectedAction;
struct DClubItemDonatedAction;
struct DClubItemRequestedAction;
struct DClubSupportRequestChangedAction;
struct DEventTierListItemAction;
struct DFriendListModifyAction;
struct DGetClubInvitesResponse;
struct DInboxViewAction;
struct DKelvoSdkPlacementShownAction;
struct DPlayerChangeProcessedAction;
struct DPlayerClubChangedAction;
struct DStampStatusAction;
struct DTowerMapRefreshedAction;

/// Fetches home's data in one request, with a section for each unlocked feature, and hands each section of
/// the reply on as an action. On every screen it drops the cached sections that have gone stale.
class HomeServiceUtility final
    : public Object,
      public Handles<DBuyStoreItemInventoryDeltaAction, DTowerMapRefreshedAction, DInboxViewAction,
                     DClubItemDonatedAction, DClubItemRequestedAction, DClubSupportRequestChangedAction,
                     DPlayerClubChangedAction, DClubInviteAcceptedAction, DClubInviteRejectedAction,
                     DGetClubInvitesResponse, DKelvoSdkPlacementShownAction, DEventTierListItemAction,
                     DFriendListModifyAction, DStampStatusAction, DPlayerChangeProcessedAction> {
public:
    void Initialize();
    void Shutdown();

    /// Asks for all that home shows. `failed`, if given, hears of the failure of each of its reads.
    void FetchHomeData(Predicate silence, Callback<void(int64_t code)> failed = nullptr);
    /// Asks again, past their cache, for the sections that count the server's day (`dayTurned`: for a home
    /// left open past the day's end) and for the battle choice (`bonusLootEnded`: its bonus loot is over, and
    /// the next one is told by it). The rest of home, and the player's record, stay for their own readers.
    void FetchDaySections(Predicate silence, Callback<void(int64_t code)> failed, bool dayTurned,
                          bool bonusLootEnded);
    Message<Serverproto::HomeRequest> BuildHomeRequest();
    /// Takes one delivery. By then the request holds only the sections that went to the server.
    void HomeSuccess(const Message<Serverproto::HomeResponse>& response,
                     const Message<Serverproto::HomeRequest>& request);
    /// The same, where `isWarToldNone` says that the delivery tells of no club war: the fetch asked for none,
    /// as the player is in no club, or the server left it out of its answer.
    void HomeSuccess(const Message<Serverproto::HomeResponse>& response,
                     const Message<Serverproto::HomeRequest>& request, bool isWarToldNone);
    void ClubDungeonReloaded();
    /// Null before the first tower status.
    const Message<Serverproto::TowerIdentifier>& LastKnownTowerId() const { return _lastKnownTowerId; }

private:
    void HandleDispatchAction(DBuyStoreItemInventoryDeltaAction action) override;
    void HandleDispatchAction(DTowerMapRefreshedAction action) override;
    void HandleDispatchAction(DInboxViewAction action) override;
    void HandleDispatchAction(DClubItemDonatedAction action) override;
    void HandleDispatchAction(DClubItemRequestedAction action) override;
    void HandleDispatchAction(DClubSupportRequestChangedAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DClubInviteAcceptedAction action) override;
    void HandleDispatchAction(DClubInviteRejectedAction action) override;
    void HandleDispatchAction(DGetClubInvitesResponse action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;
    void HandleDispatchAction(DEventTierListItemAction action) override;
    void HandleDispatchAction(DFriendListModifyAction action) override;
    void HandleDispatchAction(DStampStatusAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    void SendSideRequests(const Predicate& silence, const Callback<void(int64_t code)>& failed);
    void DispatchSections(const Message<Serverproto::HomeResponse>& response, bool isLtaStatusCached,
                          bool isWarToldNone);
    /// `response` without its club's sections when the player's club has changed since the request was asked,
    /// which was at the `clubChangesAsked`th change. What was stored of them goes with the next change.
    Message<Serverproto::HomeResponse> WithoutAnEarlierClubs(
        const Message<Serverproto::HomeResponse>& response, uint64_t clubChangesAsked);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<InboxService> _inboxService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<Serverproto::HomeService> _homeService{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<Serverproto::ExpeditionService> _expeditionService{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Message<Serverproto::TowerIdentifier> _lastKnownTowerId;
    DateTime _lastNewsletterFetch = DateTime::Min();
    /// How often the player's club has changed: joined, left or switched.
    uint64_t _clubChanges = 0;
    /// While the home service is called: a delivery then is of the sections that its cache held.
    bool _isAskingHome = false;
};

}  // namespace Taviolo
