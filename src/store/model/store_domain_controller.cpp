#include "store/model/store_domain_controller.h"

#include "engine/core/lists.h"
#include "events/model/daily_reward_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/tables.h"
#include "home/model/home_actions.h"
#include "net/services/store_service.h"
#include "player/model/player_actions.h"
#include "store/model/store_data.h"

namespace Taviolo {

namespace {

template <class Test>
Message<Serverproto::StoreTab> FindTab(const Message<Serverproto::StoreResponse>& store, Test test) {
    return store ? Lists::FindOrNull(*store->mutable_tabs(), test) : nullptr;
}

bool HasTabOfSize(const Message<Serverproto::StoreResponse>& store, Serverproto::StoreItemSize itemSize) {
    return FindTab(store, [&](const auto& tab) { return tab.item_size() == itemSize; }) != nullptr;
}

}  // namespace

void StoreDomainController::Initialize() {
    _dispatch->Register(this);
}

void StoreDomainController::Shutdown() {
    _dispatch->Unregister(this);
    _store = nullptr;
    _adChestInPackOpening = nullptr;
}

Message<Serverproto::StoreTab> StoreDomainController::GetStoreTab(uint64_t id) const {
    return FindTab(_store, [&](const auto& tab) { return tab.id() == id; });
}

Message<Serverproto::StoreTab> StoreDomainController::GetTabWithItem(uint64_t id) const {
    return FindTab(_store, [&](const auto& tab) {
        return Lists::Any(tab.items(), [&](const auto& item) { return item.id() == id; });
    });
}

bool StoreDomainController::IsStoreTabAvailable(uint64_t storeTabId) const {
    return GetStoreTab(storeTabId) != nullptr;
}

bool StoreDomainController::IsMagicLeapAvailable() const {
    return HasTabOfSize(_store, Serverproto::MAGIC_LEAP);
}

bool StoreDomainController::IsHyperDriveAvailable() const {
    return HasTabOfSize(_store, Serverproto::HYPER_DRIVE);
}

int StoreDomainController::GetNumNewPacksInTab(const Message<Serverproto::StoreTab>& storeTab) const {
    if (!storeTab) {
        return 0;
    }
    if (storeTab->item_size() == Serverproto::SHIPMENT_STORE_ITEM_SIZE) {
        const std::string feature = EnumNameLockableFeature(Gamedata::LockableFeature::Shipments);
        return _accountPrefs->GetPlayerBool(PlayerPrefsKeys::UNLOCKED_FEATURE_BADGE_KEY + feature) ? 1 : 0;
    }
    return Lists::Count(storeTab->items(), [&](const auto& item) { return IsStoreItemNew(item.id()); });
}

void StoreDomainController::HandleDispatchAction(DPlayerChangeAction action) {
    if (action.Player) {
        _storePacks.Load(*_accountPrefs);
        _dailyRewardPreviews.Load(*_accountPrefs);
        // A record of a new day: the ad chest held counts the videos of the day before, so that a player who
        // watched them all would be offered none on the new day until home was read again.
        const uint64_t dayEnd = action.Player->day_end_timestamp();
        if (_adChestInPackOpening && ((_dayEnd != 0 && dayEnd != _dayEnd) || _isAdChestStale)) {
            RefetchAdChest();
        }
        _dayEnd = dayEnd;
    }
}

// The store as the server last showed it is the account's: its limits bought up, its free item's time, its ad
// chest and its offers. Another account taken over on the device would be shown them, and home would not ask
// for its free item while the one before still waited for its own.
void StoreDomainController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (!action.AnotherAccountTookOver) {
        return;
    }
    _store = nullptr;
    // Whatever item data was made of the store before is stale from now on.
    _lastStoreChangedTime = Chronos::CurrentRealTimeUtc();
    _nextFreeStoreItemTime = DateTime::Min();
    _adChestInPackOpening = nullptr;
    _isAdChestStale = false;
    _highestPrioritySpecialOffer = nullptr;
    _specialOffers.clear();
    _specialOffersSilencedThisSession.clear();
}

void StoreDomainController::HandleDispatchAction(DAvailableStoreItemIdsUpdatedAction action) {
    if (!action.StoreItemIds.empty()) {
        _storePacks.SetAvailable(action.StoreItemIds, *_accountPrefs);
    }
}

void StoreDomainController::HandleDispatchAction(DAvailableDailyRewardIdsUpdatedAction action) {
    _dailyRewardPreviews.SetAvailable(action.DailyRewardIds, *_accountPrefs);
}

void StoreDomainController::HandleDispatchAction(DNextFreeStoreItemTimeChangeAction action) {
    _nextFreeStoreItemTime = Chronos::FromServerTimestampS(action.NextFreeStoreItemTimestamp);
}

void StoreDomainController::HandleDispatchAction(DStoreTabViewedAction action) {
    AcknowledgeStorePacks(
        Lists::Transform(action.StoreTab->ItemData, [](const auto& item) { return item->Item->id(); }));
}

void StoreDomainController::HandleDispatchAction(DStoreSpecialOfferViewedAction action) {
    AcknowledgeStorePacks({action.StoreItemId});
}

void StoreDomainController::HandleDispatchAction(DDailyLoginAndRewardTabAction action) {
    if (_dailyRewardPreviews.Acknowledge({action.DailyLoginOrRewardId}, *_accountPrefs)) {
        _dispatch->Dispatch(DNewDailyRewardPreviewsAcknowledgedAction{});
    }
}

void StoreDomainController::HandleDispatchAction(DHomeStoreResponse action) {
    if (action.Store) {
        TakeInStore(action.Store);
        SetAdChest(action.AdChestInPackOpening);
    }
}

void StoreDomainController::HandleDispatchAction(DStoreResponseAction action) {
    if (action.Store) {
        TakeInStore(action.Store);
    }
}

void StoreDomainController::HandleDispatchAction(DPlayerLevelUpAction) {
    // What the ad chest holds depends on the player's level.
    RefetchAdChest();
}

void StoreDomainController::RefetchAdChest() {
    _storeService->ExpireResponseCache("get_rv_free_pack_item");
    const auto keep = [this](const Message<Serverproto::GetRVFreePackItemResponse>& response) {
        _isAdChestStale = false;
        if (response->has_item()) {
            SetAdChest(Share(response->item()));
        }
    };
    // No screen asked for this read: it goes behind whatever stands, which has nothing to tell of it. The
    // chest held counts the day or the level before, so no reveal offers it (neither stale nor waiting on a
    // read) until a read of the record or of the store brings it again.
    const auto failed = [this](int64_t) { _isAdChestStale = true; };
    _storeService->GetRvFreePackItem(NewMessage<Serverproto::GetRVFreePackItemRequest>(),
                                     {.success = {this, keep}, .failure = {this, failed}});
}

void StoreDomainController::TakeInStore(const Message<Serverproto::StoreResponse>& store) {
    _store = store;
    // The ad chest is an offer of the store: a store that holds it knows its videos of the day better than
    // the record that home gave, which every video since has spent.
    if (_adChestInPackOpening) {
        const uint64_t chestId = _adChestInPackOpening->Item->id();
        for (auto& tab : *_store->mutable_tabs()) {
            if (auto* chest = Lists::FindOrNull(*tab.mutable_items(),
                                                [&](const auto& item) { return item.id() == chestId; })) {
                _adChestInPackOpening = New<StoreItemData>(Share(*chest));
                _isAdChestStale = false;
                break;
            }
        }
    }
    _dispatch->Dispatch(DStoreDataChangedAction{});
    _lastStoreChangedTime = Chronos::CurrentRealTimeUtc();
}

void StoreDomainController::SetAdChest(const Message<Serverproto::StoreItem>& item) {
    if (item) {
        _adChestInPackOpening = New<StoreItemData>(item);
    }
}

void StoreDomainController::AcknowledgeStorePacks(const std::vector<uint64_t>& ids) {
    if (_storePacks.Acknowledge(ids, *_accountPrefs)) {
        _dispatch->Dispatch(DNewStorePacksAcknowledgedAction{});
    }
}

}  // namespace Taviolo
