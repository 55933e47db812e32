#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include "engine/core/any.h"
#include "engine/core/clock.h"
#include "engine/core/ordered_map.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The extra values of an analytics event: texts, numbers, booleans and dates, and lists and maps of them. An
/// enumerator goes in by its name.
using AnalyticsData = OrderedMap<std::string, Any>;

/// An analytics event. The events of one deed share a reference id.
struct DKelvoSdkLogEventAction {
    static int64_t GenerateReferenceId() { return Clock::UtcNow().ToUnixMilliseconds(); }

    int64_t ReferenceId = 0;
    std::string Name{};
    std::string St1{};
    std::string St2{};
    std::string St3{};
    std::optional<int64_t> Val{};
    AnalyticsData Data{};
};

/// The analytics of what a delta has granted and taken.
struct DKelvoSdkLogInventoryDeltaAction {
    int64_t ReferenceId = 0;
    std::string Name{};
    std::string St3{};
    Message<Serverproto::InventoryDelta> Delta{};
    AnalyticsData Data{};
};

/// Logs the state of the whole account, under "SESSION" or "DAILY".
struct DKelvoSdkLogPlayerSnapshotAction {
    std::string Name{};
};

enum class KelvoSdkAppTrackingEvent {
    PlayerLeveled,
    SpellUnlocked,
    UnitUnlocked,
    UnitLeveled,
    UnitPromoted,
    UnitTiered,
    JoinedClub,
    DailyPvpPackOpened,
    DailyRewardCompleted,
    PurchaseIapOnDayOne,
    PurchasedPassholder,
    Character4StarAndGearTier3,
    Purchased20DollarGemPack,
    Purchased5DollarStarterPack,
};

/// A milestone for attribution. The value is the level, rarity or tier reached.
struct DKelvoSdkLogAppTrackingEventAction {
    KelvoSdkAppTrackingEvent Event{};
    int32_t Value = 0;
};

struct DKelvoSdkUnitPromotedOrTieredAction {
    Message<Serverproto::Unit> Unit{};
};

struct DKelvoSdkUnitSkinEquiped {
    Message<Serverproto::Unit> Unit{};
    uint64_t EquipedSkinId = 0;
};

/// Shows the marketing placement of that name, if it has something to show.
struct DKelvoSdkShowVgp {
    std::string Placement{};
    bool AllowGameStateRedirection = false;
};

enum class InterstitialAdState { START, COMPLETE };

/// A screen offers an interstitial with `START`, and goes on at `COMPLETE`, whether or not one was shown.
struct DKelvoSdkShowInterstitialAction {
    InterstitialAdState State{};
};

/// Asks for a rewarded video. `DKelvoSdkPlacementShownAction` answers.
struct DKelvoSdkShowRewardInterstitialAction {
    Serverproto::KelvoSdkRewardType RewardType{};
};

/// After a success a scrim is up, and the feature that asked claims its reward from the server, under its own
/// claim on the scrim, and ends with `DKelvoSdkRewardClaimEndedAction`.
struct DKelvoSdkPlacementShownAction {
    Serverproto::KelvoSdkRewardType RewardType{};
    bool Success = false;
};

/// The server would not pay for a video that was watched.
struct DKelvoSdkRewardInterstitialValidationFailAction {};

/// The feature's claim of a video's reward has been answered, whatever the answer, or given up: the waiting
/// text that stood over it since the video ended goes.
struct DKelvoSdkRewardClaimEndedAction {};

struct DKelvoSdkShowOfferWallAction {};

/// The outcome of a purchase for real money. Only a success has a response.
struct DKelvoSdkPurchaseResponseAction {
    enum class State { Success, Failure, Deferred };

    std::string ProductId{};
    Message<Serverproto::BuyStoreItemResponse> BuyResponse{};
    State TransactionState{};
};

struct DHelpdeskUnreadCountChangeAction {
    int32_t UnreadCount = 0;
};

}  // namespace Taviolo
