/*
 * Works out the numbers shown on badges and keeps them current while the game runs. A dispatched
 * action reaches its HandleDispatchAction overload, the place to refresh the state held in the
 * fields at the bottom and to have the sources that depend on it counted again. UpdateBadgeCount
 * serves a single badge, and the Count functions answer by source, from the injected controllers
 * and that state. The Count and Get functions are const, so changes of state belong to the
 * handlers and the non-const helpers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/badges/badging_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
// Declared by name only, since the class mentions them just as arguments of Inject. Code that
// calls into one of them has to include its header.
class AccountPrefs;
class Procrastinator;
namespace UI {
struct DViewShownAction;
}
}  // namespace Tessark

namespace Taviolo {

class ClubDomainController;
class EventDomainController;
class EventUtility;
class ExpeditionDomainController;
class FeatureLockController;
class GamedataDomainController;
class InventoryUtility;
class LeaderboardChallengeDomainController;
class PassportSeasonUtility;
class PlayerDomainController;
class RaidDomainController;
class StoreUtility;
class CampaignUtility;
class CardUnlockTrackerController;
// The handlers take these by value, yet a declaration is enough here: a function may be declared
// with an incomplete parameter type. The full type is needed where a handler is defined or called.
struct DClaimDailyEnergyGiftAction;
struct DClearNewPlayerActivityBadgeAction;
struct DClearUnlockedFeatureBadgeAction;
struct DEnergyGeneratedAction;
struct DClubActivitiesShownAction;
struct DClubDungeonProgressAction;
struct DClubInvitesProcessedAction;
struct DClubItemDonatedAction;
struct DClubItemRequestSeenAction;
struct DClubRewardOpenedAction;
struct DDailyLoginClaimedProcessedAction;
struct DDailyLoginClosedAction;
struct DDailyRewardClaimedProcessedAction;
struct DDailyRewardClosedAction;
struct DEventMilestoneRewardStatusDomainUpdatedAction;
struct DEventStatusProcessedAction;
struct DExpeditionStatusLoadedAction;
struct DFriendListProcessedAction;
struct DHelpdeskUnreadCountChangeAction;
struct DHomeClubDonationsResponse;
struct DHomeClubWarResponse;
struct DHomeKothResponse;
struct DHomeScheduledEventsResponse;
struct DInventoryDeltaProcessedAction;
struct DLockableFeatureUpdatedDynamicMessage;
struct DLtaStatusUpdatedAction;
struct DNewDailyRewardPreviewsAcknowledgedAction;
struct DNewEmoteViewedProcessedAction;
struct DNewPinViewedProcessedAction;
struct DNewStorePacksAcknowledgedAction;
struct DPlayerActivityUpdatedAction;
struct DPlayerChangeAction;
struct DRaidDomainUpdate;
struct DScheduledEventDomainUpdatedAction;
struct DSocialGiftProcessedAction;
struct DStoreDataChangedAction;
struct DStreakRewardClaimedProcessedAction;
struct DUnitSkinsViewedProcessedAction;
struct DUnreadMessagesResponse;

/// The rules of the badges: what each source counts, and which actions have it counted again. A badge's id
/// narrows a source to one unit, event, raid and so on; without one, all of them count.
class BadgingController final
    : public ABadgingController,
      public Handles<
          DPlayerChangeAction, DInventoryDeltaProcessedAction, DUnitSkinsViewedProcessedAction,
          DNewEmoteViewedProcessedAction, DNewPinViewedProcessedAction, DPlayerActivityUpdatedAction,
          DClearNewPlayerActivityBadgeAction, DClaimDailyEnergyGiftAction, DDailyLoginClaimedProcessedAction,
          DDailyRewardClaimedProcessedAction, DDailyLoginClosedAction, DDailyRewardClosedAction,
          DNewDailyRewardPreviewsAcknowledgedAction, DNewStorePacksAcknowledgedAction,
          DStoreDataChangedAction, DLockableFeatureUpdatedDynamicMessage, DClearUnlockedFeatureBadgeAction,
          DUnreadMessagesResponse, DHelpdeskUnreadCountChangeAction, DFriendListProcessedAction,
          DSocialGiftProcessedAction, DClubItemDonatedAction, DHomeClubDonationsResponse,
          DClubItemRequestSeenAction, DClubDungeonProgressAction, DClubInvitesProcessedAction,
          DClubActivitiesShownAction, DHomeClubWarResponse, DClubRewardOpenedAction, DViewShownAction,
          DHomeKothResponse, DScheduledEventDomainUpdatedAction, DEventStatusProcessedAction,
          DHomeScheduledEventsResponse, DEventMilestoneRewardStatusDomainUpdatedAction,
          DEnergyGeneratedAction, DLtaStatusUpdatedAction, DRaidDomainUpdate, DExpeditionStatusLoadedAction,
          DStreakRewardClaimedProcessedAction> {
public:
    void Initialize() override;
    void Shutdown() override;
    // The Badge behind the reference is not const, while the Count functions take a const Badge.
    // They can therefore only return a number, and writing it to the badge is left to this side.
    void UpdateBadgeCount(const Ref<Badge>& badge) override;

private:
    using Feature = Gamedata::LockableFeature;

    /// Totals over the whole collection, which are too dear to work out for each badge.
    struct SharedBadgeCounts {
        // The zero initializers matter: they are what ResetSharedBadgeCounts falls back on when it
        // assigns an empty struct.
        int TrainableUnits = 0;
        int PromotableUnits = 0;
        int UnitsWithAbilityUpgrades = 0;
        /// Units whose gear can be worn, crafted or tiered up, as their cards count them.
        int UnitsWithGearToAdvance = 0;
        int UpgradeableSpells = 0;
    };

    // Each overload below answers one type in the Handles list above, and the two have to change
    // together. With override, an overload whose action is absent from the list does not compile,
    // because there is no base method for it.
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DUnitSkinsViewedProcessedAction action) override;
    void HandleDispatchAction(DNewEmoteViewedProcessedAction action) override;
    void HandleDispatchAction(DNewPinViewedProcessedAction action) override;
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void HandleDispatchAction(DClearNewPlayerActivityBadgeAction action) override;
    void HandleDispatchAction(DClaimDailyEnergyGiftAction action) override;
    void HandleDispatchAction(DDailyLoginClaimedProcessedAction action) override;
    void HandleDispatchAction(DDailyRewardClaimedProcessedAction action) override;
    void HandleDispatchAction(DDailyLoginClosedAction action) override;
    void HandleDispatchAction(DDailyRewardClosedAction action) override;
    void HandleDispatchAction(DStreakRewardClaimedProcessedAction action) override;
    void HandleDispatchAction(DNewDailyRewardPreviewsAcknowledgedAction action) override;
    void HandleDispatchAction(DNewStorePacksAcknowledgedAction action) override;
    void HandleDispatchAction(DStoreDataChangedAction action) override;
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override;
    void HandleDispatchAction(DClearUnlockedFeatureBadgeAction action) override;
    void HandleDispatchAction(DUnreadMessagesResponse action) override;
    void HandleDispatchAction(DHelpdeskUnreadCountChangeAction action) override;
    void HandleDispatchAction(DFriendListProcessedAction action) override;
    void HandleDispatchAction(DSocialGiftProcessedAction action) override;
    void HandleDispatchAction(DClubItemDonatedAction action) override;
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;
    void HandleDispatchAction(DClubItemRequestSeenAction action) override;
    void HandleDispatchAction(DClubDungeonProgressAction action) override;
    void HandleDispatchAction(DClubInvitesProcessedAction action) override;
    void HandleDispatchAction(DClubActivitiesShownAction action) override;
    void HandleDispatchAction(DHomeClubWarResponse action) override;
    void HandleDispatchAction(DClubRewardOpenedAction action) override;
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DHomeKothResponse action) override;
    void HandleDispatchAction(DScheduledEventDomainUpdatedAction action) override;
    void HandleDispatchAction(DEventStatusProcessedAction action) override;
    void HandleDispatchAction(DHomeScheduledEventsResponse action) override;
    void HandleDispatchAction(DEventMilestoneRewardStatusDomainUpdatedAction action) override;
    void HandleDispatchAction(DLtaStatusUpdatedAction action) override;
    void HandleDispatchAction(DRaidDomainUpdate action) override;
    void HandleDispatchAction(DExpeditionStatusLoadedAction action) override;
    void HandleDispatchAction(DEnergyGeneratedAction action) override;

    // Not const and without a result, unlike the counting helpers: what it works out stays in the
    // controller, for many badges to share.
    void CacheSharedBadgeCounts();
    // Leaves the stored totals as they are, being const; the caller has to put the result into
    // UnitsWithGearToAdvance for badges to share it.
    int GetCountOfUnitsWithGearToAdvance() const;
    // Assigning empty braces puts back the field initializers, so each total becomes 0. Nothing
    // marks the totals as not yet counted: after a reset they read the same as a collection with
    // nothing to advance.
    void ResetSharedBadgeCounts() { _sharedBadgeCounts = {}; }
    void UpdateCachedUseableGearMap();
    /// Stores a value, and has its source counted again if it has changed.
    template <class T>
    void SetAndRecount(T& stored, T value, BadgingSource source);
    // Judges the answer it is handed and, being const, cannot set _showClubWarRegisterBadge
    // itself; the caller has to keep the result.
    bool IsClubWarRegistrationUnseen(const Serverproto::HomeClubWarResponse& war) const;
    // The requests are passed in and not kept by the controller. Only a number such as
    // _clubDonationsBadgeCount outlives the call, so a later change to the requests needs a new
    // call with the new list.
    int GetClubDonationsBadgeCount(
        const std::vector<Message<Serverproto::ClubItemRequest>>& itemRequests) const;

    bool IsUnlocked(Feature feature) const;
    bool IsNewFeature(Feature feature) const;
    // One setter serves both directions: true marks the feature as new, false takes the mark away
    // again.
    void SetNewFeature(Feature feature, bool isNew);

    // Each counts one source, and gives 0 for a source that is not among its own.
    int64_t CountCollection(BadgingSource source, const Badge& badge) const;
    // Takes the badge as well as the source, since the badge's id can narrow the count to one
    // reward.
    int64_t CountRewards(BadgingSource source, const Badge& badge) const;
    // Takes no badge, so no id can narrow it: two badges with the same social source get the same
    // number from the same state.
    int64_t CountSocial(BadgingSource source) const;
    // Its sources belong to BadgingSource2, a separate type from the BadgingSource that the three
    // functions above take. A new source has to go to a function that takes its enum.
    int64_t CountOthers(BadgingSource2 source, const Badge& badge) const;
    // Looks at one raid status, handed in by the caller. A badge without an id, which stands for
    // all raids, needs one call for each raid and the sum of the results.
    int64_t CountForRaid(BadgingSource2 source, const Serverproto::RaidStatus& raid, int tierIndex) const;
    /// The rungs waiting on the milestones of the raid of that id, or of every raid.
    int64_t CountRaidMilestones(uint64_t raidId) const;
    // Like CountForRaid, it counts for the one arena it is given, so choosing the arenas and
    // adding up their numbers is the caller's part.
    int64_t CountForArena(BadgingSource2 source, const Serverproto::LimitedTimeArena& arena) const;

    int GetPlayerActivityBadgeCount(Serverproto::PlayerActivityType type, uint64_t id) const;
    int GetDailyActivitiesCount(uint64_t id) const;
    // Being const, it cannot bring _openEnergyGifts up to date; code that wants to compare a new
    // count with the last one has to store it separately.
    int GetDailyEnergyGiftBadgeCount() const;
    int GetDailyLoginAndRewardCount(uint64_t id) const;
    int GetKothDefenseCount() const;
    // Not const, so it can change the flag and the cooldown watch below. Time alone can bring this
    // badge, without a new answer from home: with a cooldown end of 1000 and a server time of 940,
    // it is due 60 seconds later.
    void UpdateKothBadge();
    int GetStoreCount(const Badge& badge) const;
    int GetMilestoneRewardCount(uint64_t tableId) const;
    // Answers yes or no for a single tier, so a count over several tiers has to ask once for each.
    bool GetCanPlayerAffordTier(const Serverproto::RaidTier& tier) const;
    bool CanAffordStaminaRefresh(const Serverproto::LimitedTimeArena& arena) const;

    // The injected members stand before the plain state. C++ builds members in the order of
    // declaration and destroys them in reverse, so the state below goes first and these are still
    // there while it does.
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<EventUtility> _eventUtility{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<ClubDomainController> _clubDC{this};
    Inject<RaidDomainController> _raidDC{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDC{this};
    Inject<ExpeditionDomainController> _expeditionDC{this};
    Inject<StoreUtility> _storeUtility{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<CardUnlockTrackerController> _cardUnlockTracker{this};
    Inject<Procrastinator> _procrastinator{this};

    // A snapshot, not a live view: a change in the collection shows here only after the totals are
    // worked out again.
    SharedBadgeCounts _sharedBadgeCounts;
    // The counts and flags from here on start at zero or false, so a badge that rests on them
    // shows nothing until an action has brought a value.
    int _unreadInboxMessageCount = 0;
    // Kept apart from the inbox count so that either can change without the other, and a recount
    // can be limited to the source concerned.
    int _unreadNewsletterMessageCount = 0;
    int _helpdeskUnreadCount = 0;
    int _clubDonationsBadgeCount = 0;
    bool _showClubDungeonBadge = false;
    bool _showClubActivitiesBadge = false;
    bool _showKothBadge = false;
    /// The hill's attack cooldown end that home told last, in server seconds: the badge comes as it passes.
    std::optional<uint64_t> _kothCooldownEnd;
    /// Whether a look at the cooldown's end is on its way.
    bool _isWatchingKothCooldown = false;
    // Registration and reward have a flag each, because one can be settled while the other still
    // waits for the player.
    bool _showClubWarRegisterBadge = false;
    bool _showClubWarRewardBadge = false;
    /// The gifts of energy open at the last count of the daily activities.
    int _openEnergyGifts = 0;
};

}  // namespace Taviolo
