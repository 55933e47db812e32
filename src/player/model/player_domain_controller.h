#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/prefs/account_prefs.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "player/model/player_actions.h"
#include "proto/serverproto.h"
#include "pve/model/campaign_address.h"

namespace Tessark {
class GameStateMachine;
struct DFinishedProcessingDynamicMessages;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class TelemetryTranslator;
struct DAgeGateStatusAction;
struct DBuyStoreItemInventoryDeltaAction;
struct DCampaignProgressUpdatedAction;
struct DClubFetchedAction;
struct DClubItemDonatedAction;
struct DClubItemRequestedAction;
struct DClubMemberRoleChangedDynamicMessageAction;
struct DClubRosterChangedAction;
struct DClubSettingsChangedAction;
struct DContextualMessageAutoCompletedAction;
struct DContextualMessageUnlockedAction;
struct DDailyLoginBonusClaimedAction;
struct DDailyLoginClaimedAction;
struct DDailyLoginExpiredDayBoughtAction;
struct DDailyRewardClaimedAction;
struct DDailyRewardPurchasedAction;
struct DDisabledFeatureUpdatedDynamicMessage;
struct DEmoteDeckChangeAction;
struct DEventProgressUpdatedAction;
struct DEventStatusUpdatedAction;
struct DEventStatusesUpdatedAction;
struct DFriendListModifyAction;
struct DFriendsListFetchedAction;
struct DHomeClubDonationsResponse;
struct DHyperDriveRewards;
struct DLockableFeatureUpdatedDynamicMessage;
struct DPlayerActivityClaimedAction;
struct DPlayerActivityDynamicMessageAction;
struct DPvpScoreUpdateAction;
struct DSocialGiftClaimedAction;
struct DStampStatusAction;
struct DStoreAdRewardCountUpdated;

/// The client's copy of the player's record, and the few values that go with it. Everything that wants to
/// know what the player owns or has reached asks here; only actions change it.
///
/// Records are handed out themselves, not as copies, and are not to be edited. Before the login every query
/// gives an empty answer, and a search that finds nothing gives null.
class PlayerDomainController final
    : public Object,
      public IPlayerIdProvider,
      public Loggable<LogCategory::Player>,
      public Handles<
          DPlayerChangeAction, DPlayerTotalSpendChangeAction, DInventoryDeltaAction,
          DPlayerActivityDynamicMessageAction, DPlayerActivityClaimedAction, DEnergyGeneratedAction,
          DEnergyRefreshAction, DClaimDailyEnergyGiftAction, DSquadSelectedAction,
          DCampaignProgressUpdatedAction, DDailyLoginClaimedAction, DDailyLoginExpiredDayBoughtAction,
          DDailyLoginBonusClaimedAction, DPlayerClubChangedAction, DPlayerCollectionPowerDynamicMessageAction,
          DShowVipProfileBgDynamicMessage, DLockableFeatureUpdatedDynamicMessage,
          DDisabledFeatureUpdatedDynamicMessage, DClubItemRequestedAction, DClubItemDonatedAction,
          DEventProgressUpdatedAction, DEventStatusUpdatedAction, DEventStatusesUpdatedAction,
          DFinishedProcessingDynamicMessages, DPvpScoreUpdateAction, DAgeGateStatusAction,
          DContextualMessageUnlockedAction, DContextualMessageAutoCompletedAction,
          DAdRewardedEnergyGrantedAction, DBonusEnergyGenerateBeginAction, DStoreAdRewardCountUpdated,
          DHomeClubDonationsResponse, DClubSettingsChangedAction, DClubRosterChangedAction,
          DClubFetchedAction, DEmoteDeckChangeAction, DFriendsListFetchedAction, DFriendListModifyAction,
          DDailyRewardClaimedAction, DDailyRewardPurchasedAction, DPlayerVipStatusUpdatedAction,
          DPlayerKothRankChangedAction, DPlayerKothPayoutTimeUpdatedAction, DFavoriteUnitToggledAction,
          DClubMemberRoleChangedDynamicMessageAction, DSocialGiftClaimedAction,
          DBuyStoreItemInventoryDeltaAction, DStampStatusAction, DHyperDriveRewards> {
public:
    static constexpr int EMOTE_DECK_SIZE = 5;

    void Initialize();
    void Shutdown();

    // The account

    /// Null before the login.
    const Message<Serverproto::Player>& Player() const { return _player; }
    void SetPlayer(Message<Serverproto::Player> player) { _player = std::move(player); }

    /// The record for reading: an empty one before the login.
    const Serverproto::Player& Record() const;

    std::string PlayerId() const override;
    bool IsVip() const;
    DateTime GetVipExpireTimestamp() const;
    bool HasDayEnded() const;
    bool HasKothDayEnded() const;
    bool NeedsToSeeAgeGate() const;
    float PlayerTotalSpend() const { return _playerTotalSpend; }
    void SetPlayerTotalSpend(float totalSpend) { _playerTotalSpend = totalSpend; }

    // What the player owns

    std::vector<Message<Serverproto::Unit>> GetUnitInventory() const;
    std::vector<Message<Serverproto::Unit>> GetUnitInventoryRandomly() const;
    std::vector<Message<Serverproto::Spell>> GetSpellInventory() const;
    std::vector<Message<Serverproto::InventoryItem>> GetItemInventory() const;
    Message<Serverproto::Unit> GetUnit(uint64_t definitionId) const;
    Message<Serverproto::Spell> GetSpell(uint64_t definitionId) const;
    int64_t GetItemCount(uint64_t contentId) const;
    std::vector<uint64_t> GetEmoteDeck() const;
    bool IsUnitFavorite(uint64_t unitId) const { return _favoriteUnitIds.contains(unitId); }
    Message<Serverproto::PlayerEnergyTracker> GetPlayerEnergyTracker(uint64_t energyItemId) const;
    Message<Serverproto::PlayerSquadSelection> GetSquadSelection(Gamedata::GameMode gameMode,
                                                                 uint64_t slot) const;

    // What waits to be shown. It outlasts a new record.

    const Message<Serverproto::PlayerLevelUp>& PendingPlayerLevelUp() const { return _pendingPlayerLevelUp; }
    void SetPendingPlayerLevelUp(Message<Serverproto::PlayerLevelUp> levelUp);
    void ClearPendingPlayerLevelUp();
    /// The level the player had before the pending level-up and any that replaced it while it waited, so
    /// that a jump of several levels is shown from where it started; 0 when nothing is pending.
    uint64_t LevelBeforePendingLevelUp() const { return _levelBeforePendingLevelUp; }

    /// Holds the items of all the levels reached since it was last cleared.
    const Message<Serverproto::PassportSeasonLevelUp>& PendingPassportSeasonLevelUp() const {
        return _pendingPassportSeasonLevelUp;
    }
    void SetPendingPassportSeasonLevelUp(Message<Serverproto::PassportSeasonLevelUp> levelUp);
    void ClearPendingPassportLevelUp() { _pendingPassportSeasonLevelUp = nullptr; }

    /// The units that purchases have granted, until the pack-opening screen empties the list.
    const std::vector<Message<Serverproto::Unit>>& UnitsUpgraded() const { return _unitsUpgraded; }
    void SetUnitsUpgraded(std::vector<Message<Serverproto::Unit>> units) {
        _unitsUpgraded = std::move(units);
    }

    const Message<Serverproto::HyperdriveProgressionInfo>& HyperdriveProgressionInfo() const {
        return _hyperdriveProgressionInfo;
    }
    void SetHyperdriveProgressionInfo(Message<Serverproto::HyperdriveProgressionInfo> info);
    const Message<Serverproto::StoreStampRewardInfo>& GetStampReward() const { return _stampReward; }
    /// Whether what a purchase's stamps earned is still to be added to the record, as the stamp card does
    /// when it plays them: not once the whole record has been read again since the purchase, which holds it.
    bool IsStampRewardToGrant(const Serverproto::StoreStampRewardInfo& reward) const;
    /// The card has added all that the record earned.
    void StampRewardGranted(const Serverproto::StoreStampRewardInfo& reward);
    /// The records whose rewards are still to be added, for a screen that leaves them where no card will play
    /// them; it adds them, and they are no longer to be added.
    std::vector<Message<Serverproto::StoreStampRewardInfo>> TakeStampRewardsToGrant();

    // Daily rewards and quests

    bool PlayerHasClaimedDailyLoginToday() const;
    bool ShouldShowDailyLogin() const;

    /// The first owned, unfinished track whose next reward is due; 0 when there is none.
    uint64_t GetClaimableDailyReward() const;
    float GetQuestRewardMultiplier() const;
    uint64_t GetQuestRewardMultiplierExpiry() const;

    // Campaigns

    Message<Serverproto::CampaignProgress> GetCampaignProgress(
        const Serverproto::CampaignIdentifier& campaignId) const;
    Message<Serverproto::CampaignProgress> GetCampaignProgress(const DCampaignAddress& campaignAddress) const;

    /// Progress that is new, or has more stars, since its map was last viewed.
    Message<Serverproto::CampaignProgress> GetRecentlyUpdatedCampaignProgress(
        const DCampaignAddress& campaignAddress) const;
    void ClearRecentlyUpdatedCampaignProgressForMap(uint64_t campaignId, int mapIndex);

    int GetHighestUnlockedMapIndex(uint64_t campaignContentId) const;
    int GetHighestUnlockedNodeIndex(uint64_t campaignContentId, int mapIndex) const;
    int GetHighestUnlockedBattleIndex(uint64_t campaignContentId, int mapIndex, int nodeIndex) const;
    Message<Serverproto::CampaignIdentifier> GetHighestUnlockedNode(uint64_t campaignContentId) const;
    uint64_t GetTotalCampaignStars(uint64_t campaignContentId) const;
    int GetTotalCampaignMapStars(uint64_t campaignContentId, int mapIndex) const;

    // Events

    Message<Serverproto::EventProgress> GetEventProgress(const Serverproto::EventIdentifier& eventId) const;
    Message<Serverproto::EventProgress> GetEventProgress(uint64_t eventContentId,
                                                         uint64_t eventTierIndex) const;
    bool CanInstantBattleAnyTierInEvent(uint64_t eventContentId) const;
    Message<Serverproto::EventStatus> GetEventStatus(uint64_t eventContentId) const;

    /// The first tier reached that is unwon or has an unclaimed chest; the number of tiers when there is
    /// none.
    int GetNextOpenLifetimeEventTier(const Serverproto::Event& event) const;

    /// Counts from 1; 0 when the event has no progress.
    uint64_t GetHighestCompletedEventTier(uint64_t eventContentId) const;

    // Activities. Claiming one removes it.

    using Activities = std::vector<Message<Serverproto::PlayerActivity>>;

    Activities GetActivities() const;
    Activities GetDailyPlayerActivities() const;
    Activities GetLifetimePlayerActivities() const;
    Activities GetPassportSeasonPlayerActivities() const;
    Message<Serverproto::PlayerActivity> GetActivity(uint64_t contentId) const;
    bool HasAnyTutorialActivities() const;
    int GetRemainingDailyActivityCount() const;
    bool HasClaimedDailyCompleteAllActivity() const;

    // The club

    bool IsInClub(std::string_view clubId) const;
    uint64_t ClubItemDonationsRemaining() const { return _clubItemDonationsRemaining; }
    void SetClubItemDonationsRemaining(uint64_t count) { _clubItemDonationsRemaining = count; }
    DateTime ClubItemDonationsResetTime() const { return _clubItemDonationsResetTime; }
    void SetClubItemDonationsResetTime(DateTime time) { _clubItemDonationsResetTime = time; }
    DateTime NextClubItemRequestTime() const { return _nextClubItemRequestTime; }
    void SetNextClubItemRequestTime(DateTime time) { _nextClubItemRequestTime = time; }
    int64_t GetClubInventoryItemTrackerDailyLimitedAmountEarned(uint64_t itemId) const;
    uint64_t GetClubInventoryItemTrackerPersonalDailyLimitedAmountExpirationTimestamp(uint64_t itemId) const;
    bool CanDonateItemToClub(const Gamedata::InventoryItem* item) const;
    bool CanRequestAnyItemFromClub() const;
    bool CanRequestItemFromClub(const Gamedata::InventoryItem* item) const;

    // Friends, as of the last fetch of the list

    int GetFriendsCount() const;
    int GetFriendRequestPendingSelfAcceptCount() const;
    int GetSocialPvpBattleInvitesMissedCount() const;
    int GetSocialGiftCount() const;

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerTotalSpendChangeAction action) override;
    void HandleDispatchAction(DInventoryDeltaAction action) override;
    void HandleDispatchAction(DPlayerActivityDynamicMessageAction action) override;
    void HandleDispatchAction(DPlayerActivityClaimedAction action) override;
    void HandleDispatchAction(DEnergyGeneratedAction action) override;
    void HandleDispatchAction(DEnergyRefreshAction action) override;
    void HandleDispatchAction(DClaimDailyEnergyGiftAction action) override;
    void HandleDispatchAction(DSquadSelectedAction action) override;
    void HandleDispatchAction(DCampaignProgressUpdatedAction action) override;
    void HandleDispatchAction(DDailyLoginClaimedAction action) override;
    void HandleDispatchAction(DDailyLoginExpiredDayBoughtAction action) override;
    void HandleDispatchAction(DDailyLoginBonusClaimedAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DPlayerCollectionPowerDynamicMessageAction action) override;
    void HandleDispatchAction(DShowVipProfileBgDynamicMessage action) override;
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override;
    void HandleDispatchAction(DDisabledFeatureUpdatedDynamicMessage action) override;
    void HandleDispatchAction(DClubItemRequestedAction action) override;
    void HandleDispatchAction(DClubItemDonatedAction action) override;
    void HandleDispatchAction(DEventProgressUpdatedAction action) override;
    void HandleDispatchAction(DEventStatusUpdatedAction action) override;
    void HandleDispatchAction(DEventStatusesUpdatedAction action) override;
    void HandleDispatchAction(DFinishedProcessingDynamicMessages action) override;
    void HandleDispatchAction(DPvpScoreUpdateAction action) override;
    void HandleDispatchAction(DAgeGateStatusAction action) override;
    void HandleDispatchAction(DContextualMessageUnlockedAction action) override;
    void HandleDispatchAction(DContextualMessageAutoCompletedAction action) override;
    void HandleDispatchAction(DAdRewardedEnergyGrantedAction action) override;
    void HandleDispatchAction(DBonusEnergyGenerateBeginAction action) override;
    void HandleDispatchAction(DStoreAdRewardCountUpdated action) override;
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;
    void HandleDispatchAction(DClubSettingsChangedAction action) override;
    void HandleDispatchAction(DClubRosterChangedAction action) override;
    void HandleDispatchAction(DClubFetchedAction action) override;
    void HandleDispatchAction(DEmoteDeckChangeAction action) override;
    void HandleDispatchAction(DFriendsListFetchedAction action) override;
    void HandleDispatchAction(DFriendListModifyAction action) override;
    void HandleDispatchAction(DDailyRewardClaimedAction action) override;
    void HandleDispatchAction(DDailyRewardPurchasedAction action) override;
    void HandleDispatchAction(DPlayerVipStatusUpdatedAction action) override;
    void HandleDispatchAction(DPlayerKothRankChangedAction action) override;
    void HandleDispatchAction(DPlayerKothPayoutTimeUpdatedAction action) override;
    void HandleDispatchAction(DFavoriteUnitToggledAction action) override;
    void HandleDispatchAction(DClubMemberRoleChangedDynamicMessageAction action) override;
    void HandleDispatchAction(DSocialGiftClaimedAction action) override;
    void HandleDispatchAction(DBuyStoreItemInventoryDeltaAction action) override;
    void HandleDispatchAction(DStampStatusAction action) override;
    void HandleDispatchAction(DHyperDriveRewards action) override;

    void HandleInventoryDelta(const Message<Serverproto::InventoryDelta>& delta);
    void ApplyItem(Serverproto::InventoryItem& item);
    void ApplyClubTracker(const Message<Serverproto::ClubInventoryItemTracker>& tracker);
    void ApplyPlayerLevelUp(const Message<Serverproto::PlayerLevelUp>& levelUp);
    void ApplyPassportLevelUp(const Message<Serverproto::PassportSeasonLevelUp>& levelUp);

    /// Keeps the "complete all" activity in step with the daily ones that are left.
    void ProcessActivities();
    void ForgetTheAccountBefore();
    void SendActivityEvent(const Serverproto::PlayerActivity& activity, const std::string& step);

    Message<Serverproto::ClubInventoryItemTracker> GetClubTracker(uint64_t itemId) const;
    void UpdateClubAvatar(const Message<Serverproto::Club>& club);
    void TakeClubRoleFromRoster(const Serverproto::Club& club);

    // Each tells whether it has written a preference.
    bool StoreHyperdriveTower(const Serverproto::HyperdriveProgressionInfo& info);
    bool StoreHyperdriveCampaigns(const Serverproto::HyperdriveProgressionInfo& info);
    bool StoreHyperdriveEvents(const Serverproto::HyperdriveProgressionInfo& info);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<GameStateMachine> _gameStateMachine{this};

    Message<Serverproto::Player> _player;
    Message<Serverproto::PlayerLevelUp> _pendingPlayerLevelUp;
    uint64_t _levelBeforePendingLevelUp = 0;
    Message<Serverproto::PassportSeasonLevelUp> _pendingPassportSeasonLevelUp;
    float _playerTotalSpend = 0.0f;
    uint64_t _clubItemDonationsRemaining = 0;
    DateTime _clubItemDonationsResetTime;
    DateTime _nextClubItemRequestTime;
    std::vector<Message<Serverproto::Unit>> _unitsUpgraded;
    Message<Serverproto::HyperdriveProgressionInfo> _hyperdriveProgressionInfo;
    std::vector<Message<Serverproto::CampaignProgress>> _recentlyUpdatedCampaignProgress;
    std::set<uint64_t> _favoriteUnitIds;
    std::vector<Message<Serverproto::Friend>> _friends;
    Message<Serverproto::StoreStampRewardInfo> _stampReward;
    /// The purchases' stamp records with rewards, since the record was last read.
    std::vector<Message<Serverproto::StoreStampRewardInfo>> _stampRewardsToGrant;
    /// The id of the last record held, kept while the record is cleared for a fetch.
    std::string _lastAccountId;

    /// Pushed activities wait for the end of their batch.
    bool _activitiesDirty = true;
};

}  // namespace Taviolo
