#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/dispatch/dispatch_handler.h"
#include "player/model/player_prefs_keys.h"
#include "store/model/novelty_tracker.h"
#include "store/model/store_actions.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class DispatchSystem;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class KelvoSdkController;
struct DDailyLoginAndRewardTabAction;
struct DHomeStoreResponse;
struct DPlayerChangeAction;
struct DPlayerChangeProcessedAction;
struct DPlayerLevelUpAction;

/// The store as the server last sent it, the special offers with the rules for popping them up, and which
/// packs and daily rewards are new to the player. A search that finds nothing gives null.
class StoreDomainController final
    : public Object,
      public Handles<DPlayerChangeAction, DAvailableStoreItemIdsUpdatedAction,
                     DAvailableDailyRewardIdsUpdatedAction, DNextFreeStoreItemTimeChangeAction,
                     DSpecialOfferDynamicMessageAction, DStoreTabViewedAction, DStoreSpecialOfferViewedAction,
                     DDailyLoginAndRewardTabAction, DHomeStoreResponse, DStoreResponseAction,
                     DPlayerLevelUpAction, DPlayerChangeProcessedAction> {
public:
    void Initialize();
    void Shutdown();

    // The store
    const Message<Serverproto::StoreResponse>& Store() const { return _store; }
    /// By the device's clock.
    DateTime LastStoreChangedTime() const { return _lastStoreChangedTime; }
    void SetLastStoreChangedTime(DateTime time) { _lastStoreChangedTime = time; }
    DateTime NextFreeStoreItemTime() const { return _nextFreeStoreItemTime; }
    void SetNextFreeStoreItemTime(DateTime time) { _nextFreeStoreItemTime = time; }
    /// The ad chest that a reveal offers; none while the one held may be out of date (its read again at a
    /// new day or level failed), until it is read again.
    Ref<StoreItemData> AdChestInPackOpening() const {
        return _isAdChestStale ? nullptr : _adChestInPackOpening;
    }
    Message<Serverproto::StoreTab> GetStoreTab(uint64_t id) const;
    Message<Serverproto::StoreTab> GetTabWithItem(uint64_t id) const;
    bool IsStoreTabAvailable(uint64_t storeTabId) const;
    bool IsMagicLeapAvailable() const;
    bool IsHyperDriveAvailable() const;

    // What is new
    bool HasNewStorePackAvailable() const { return _storePacks.HasNew(); }
    bool IsStoreItemNew(uint64_t storeItemId) const { return _storePacks.IsNew(storeItemId); }
    bool IsNewDailyRewardPreviewAvailable(uint64_t rewardId) const {
        return _dailyRewardPreviews.IsNew(rewardId);
    }
    /// The shipments tab counts as one while that feature is new.
    int GetNumNewPacksInTab(const Message<Serverproto::StoreTab>& storeTab) const;
    bool IsNewPackAvailableInTab(const Message<Serverproto::StoreTab>& storeTab) const {
        return GetNumNewPacksInTab(storeTab) > 0;
    }

    // Special offers
    const Message<Serverproto::StoreItem>& HighestPrioritySpecialOffer() const {
        return _highestPrioritySpecialOffer;
    }
    /// The offer to pop up at a placement. After `globalLimit` popups within `globalLimitCooldown` seconds,
    /// only offers that are about to expire are given.
    Message<Serverproto::StoreItem> GetSpecialOfferForPopup(std::string_view placement, uint32_t globalLimit,
                                                            uint32_t globalLimitCooldown);
    void SetSpecialOfferPopupSeen(const Message<Serverproto::StoreItem>& storeItem);

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DAvailableStoreItemIdsUpdatedAction action) override;
    void HandleDispatchAction(DAvailableDailyRewardIdsUpdatedAction action) override;
    void HandleDispatchAction(DNextFreeStoreItemTimeChangeAction action) override;
    void HandleDispatchAction(DSpecialOfferDynamicMessageAction action) override;
    void HandleDispatchAction(DStoreTabViewedAction action) override;
    void HandleDispatchAction(DStoreSpecialOfferViewedAction action) override;
    void HandleDispatchAction(DDailyLoginAndRewardTabAction action) override;
    void HandleDispatchAction(DHomeStoreResponse action) override;
    void HandleDispatchAction(DStoreResponseAction action) override;
    void HandleDispatchAction(DPlayerLevelUpAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    void TakeInStore(const Message<Serverproto::StoreResponse>& store);
    void SetAdChest(const Message<Serverproto::StoreItem>& item);
    /// Reads the ad chest again: what it holds follows the player's level, and its videos left the day.
    void RefetchAdChest();
    void AcknowledgeStorePacks(const std::vector<uint64_t>& ids);
    void AnnounceSpecialOffers();
    /// Starts a new period if the last one is over, and tells how many popups the period has had.
    int CountPopupsInPeriod(uint32_t periodS);
    bool IsDueForPopup(const Serverproto::StoreItem& offer) const;

    Inject<DispatchSystem> _dispatch{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<Procrastinator> _procrastinator{this};

    Message<Serverproto::StoreResponse> _store;
    DateTime _lastStoreChangedTime;
    DateTime _nextFreeStoreItemTime;
    Ref<StoreItemData> _adChestInPackOpening;
    /// Set while the ad chest held counts another day or level: its read again failed.
    bool _isAdChestStale = false;
    /// The end of the day of the last record taken in; 0 before the first.
    uint64_t _dayEnd = 0;
    NoveltyTracker _storePacks{PlayerPrefsKeys::AVAILABLE_STORE_PACK_IDS,
                               PlayerPrefsKeys::NEW_STORE_PACK_IDS};
    NoveltyTracker _dailyRewardPreviews{PlayerPrefsKeys::AVAILABLE_DAILY_REWARD_PREVIEWS,
                                        PlayerPrefsKeys::NEW_DAILY_REWARD_PREVIEWS};
    Message<Serverproto::StoreItem> _highestPrioritySpecialOffer;
    /// By priority, except that an offer goes to the back when it has popped up.
    std::vector<Message<Serverproto::StoreItem>> _specialOffers;
    std::set<uint64_t> _specialOffersSilencedThisSession;
};

}  // namespace Taviolo
