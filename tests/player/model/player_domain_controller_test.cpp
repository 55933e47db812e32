/*
 * Checks how the client's copy of the player record changes as actions arrive: sign-ins, inventory
 * deltas, activities, campaign and event progress, club and friends. A test signs in with a record
 * in text form, dispatches actions, and then reads the result through the domain controller. A log
 * registered with the same dispatcher keeps the announcements that follow, so tests can also check
 * their order and number. A last test covers the checks on names, codes and stored battles, which
 * need no player.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/stepped_clock.h"
#include "events/model/daily_reward_actions.h"
#include "events/model/event_actions.h"
#include "framework/rpc/service_actions.h"
#include "home/model/home_actions.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/model/campaign_actions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_actions.h"
#include "social/friends/model/friends_actions.h"
#include "store/model/store_actions.h"
#include "support/action_log.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

/// The sample's first campaign, whose second map has three nodes; and an id that names no campaign.
constexpr uint64_t HEROES_ROAD = 10001;
constexpr uint64_t ID_OF_NO_CAMPAIGN = 987'654'321;

using testing::ElementsAre;
using testing::HasSubstr;

// The log keeps the action types listed in its template arguments; a sequence check compares
// against these alone, so other actions passing through the dispatcher don't disturb it.
class PlayerRecord : public PlayerFixture {
protected:
    // Members are initialized before the constructor's body runs, so the log exists here although
    // it is declared further down.
    PlayerRecord() { _dispatch->Register(_log.Get()); }

    using Log =
        ActionLog<DPlayerChangeProcessedAction, DInventoryDeltaProcessedAction, DPlayerLevelUpAction,
                  DPassportSeasonLevelUpAction, DKelvoSdkLogEventAction, DKelvoSdkLogInventoryDeltaAction,
                  DKelvoSdkLogAppTrackingEventAction, DPlayerActivityUpdatedAction,
                  DCampaignFirstTimeCompletedAction, DPlayerClubChangeProcessedAction>;

    SteppedClock _clock;
    Ref<Log> _log = New<Log>();
};

TEST_F(PlayerRecord, EachAccountKeepsItsOwnFavourites) {
    _dispatch->Dispatch(DFavoriteUnitToggledAction{DFavoriteUnitToggledAction::Type::Add, Sample::TOLLA});
    SignIn("id: 'p2'");
    EXPECT_FALSE(_playerDC->IsUnitFavorite(Sample::TOLLA));
    // The first sign-in returns to the account that set the favourite, and the second repeats it.
    // That explains the flags below: changed for p2, changed back, then unchanged.
    SignIn("");
    SignIn("");
    EXPECT_TRUE(_playerDC->IsUnitFavorite(Sample::TOLLA));
    EXPECT_THAT(Lists::Transform(_log->All<DPlayerChangeProcessedAction>(),
                                 &DPlayerChangeProcessedAction::PlayerAccountChanged),
                ElementsAre(true, true, false));

    _log->Clear();
    // An action without a record leaves no player. The delta after it has nothing to apply to and
    // must be dropped without an announcement, while the getters fall back to neutral values, such
    // as a multiplier of 1.
    _dispatch->Dispatch(DPlayerChangeAction{});
    ApplyDelta("items {id: 1 count: 5}");
    EXPECT_TRUE(_log->IsSequence<>());
    EXPECT_FALSE(_playerDC->HasDayEnded());
    EXPECT_EQ(_playerDC->GetQuestRewardMultiplier(), 1.0f);
}

TEST_F(PlayerRecord, ADeltaWithALevelUpAppliesOnceAndAnnouncesInOrder) {
    SignIn("level: 9 item_inventory {id: 1 count: 100} unit_inventory {definition_id: 1001 level: 1}");
    // Held across the delta to show that a changed unit is replaced by a new message and not
    // edited in place: the screen's copy still says level 1 afterwards.
    const auto heldByAScreen = _playerDC->GetUnit(Sample::BRINDLE);
    const auto delta = FromText<Serverproto::InventoryDelta>(R"(
        items {id: 1 count: -30} units {definition_id: 1001 level: 2} units {definition_id: 1002}
        player_level_up {player_level: 10 inventory_delta {items {id: 1 count: 50}}})");
    _log->Clear();

    _dispatch->Dispatch(DInventoryDeltaAction{delta});

    // 100 - 30 + 50 = 120. If the level-up's nested delta were applied twice, this would be 170.
    EXPECT_EQ(_playerDC->GetItemCount(Sample::GOLD), 120);
    EXPECT_EQ(_playerDC->Record().level(), 10u);
    EXPECT_EQ(_playerDC->GetUnitInventory(), ShareAll(delta->units()));
    EXPECT_EQ(heldByAScreen->level(), 1u);
    EXPECT_EQ(_playerDC->PendingPlayerLevelUp(), Share(delta->player_level_up()));
    // The level-up is announced last, after both inventory announcements, so its listeners run
    // once those have gone out.
    EXPECT_TRUE((_log->IsSequence<DInventoryDeltaProcessedAction, DKelvoSdkLogEventAction,
                                  DKelvoSdkLogInventoryDeltaAction, DKelvoSdkLogAppTrackingEventAction,
                                  DInventoryDeltaProcessedAction, DPlayerLevelUpAction>()));
    // The first of the two announcements carries the outer delta itself, not a copy or the nested
    // reward.
    EXPECT_EQ(_log->All<DInventoryDeltaProcessedAction>().front().Delta, delta);
}

// Two replies that each raise a level before the popup shows: the popup, shown once for the higher level,
// names the rewards of both, while the inventory takes each reward once.
TEST_F(PlayerRecord, ALevelUpThatReplacesOneNotYetShownCarriesTheRewardsOfBoth) {
    SignIn("level: 9 item_inventory {id: 1 count: 100}");
    ApplyDelta(
        "player_level_up {player_level: 10 inventory_delta {items {id: 1 count: 50} items {id: 2 count: "
        "3}}}");
    ApplyDelta("player_level_up {player_level: 11 inventory_delta {items {id: 1 count: 70}}}");

    // Both rewards reach the inventory: 100 + 50 + 70 = 220.
    EXPECT_EQ(_playerDC->GetItemCount(Sample::GOLD), 220);
    // The level from before the first unseen level-up is kept, so the popup can span 9 to 11
    // instead of starting at 10.
    EXPECT_EQ(_playerDC->LevelBeforePendingLevelUp(), 9u);
    const auto pending = _playerDC->PendingPlayerLevelUp();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->player_level(), 11u);
    // Rewards of the same item are added into one entry, 50 + 70 = 120, and the other item keeps
    // its own.
    EXPECT_THAT(Lists::Transform(pending->inventory_delta().items(),
                                 [](const auto& item) { return std::pair(item.id(), item.count()); }),
                ElementsAre(std::pair<uint64_t, int64_t>(1, 120), std::pair<uint64_t, int64_t>(2, 3)));

    // Once cleared, nothing of the old popup may leak into the next one: it holds a single reward
    // and starts from level 11.
    _playerDC->ClearPendingPlayerLevelUp();
    ApplyDelta("player_level_up {player_level: 12 inventory_delta {items {id: 1 count: 5}}}");
    EXPECT_EQ(_playerDC->PendingPlayerLevelUp()->inventory_delta().items_size(), 1);
    EXPECT_EQ(_playerDC->LevelBeforePendingLevelUp(), 11u);
}

// A purchase's delta that raises a unit the game data does not know, as one sent before the game data caught
// up: the reveal is given the units it can show, and the inventory holds none it cannot.
TEST_F(PlayerRecord, APurchaseKeepsForTheRevealOnlyTheUnitsTheGameDataKnows) {
    SignIn("unit_inventory {definition_id: 1001 level: 1}");
    const auto delta = FromText<Serverproto::InventoryDelta>(
        "units {definition_id: 1001 level: 2} units {definition_id: 987654 level: 3}");
    _dispatch->Dispatch(DInventoryDeltaAction{delta});
    // The same delta is sent twice, first to change the inventory and then to fill the list for
    // the reveal. The second action must not add the unknown unit to either.
    _dispatch->Dispatch(DBuyStoreItemInventoryDeltaAction{delta});
    ASSERT_EQ(_playerDC->UnitsUpgraded().size(), 1u);
    EXPECT_EQ(_playerDC->UnitsUpgraded().front()->definition_id(), Sample::BRINDLE);
    EXPECT_EQ(_playerDC->UnitsUpgraded().front()->level(), 2u);
    EXPECT_EQ(_playerDC->GetUnitInventory().size(), 1u);
    // The text of the errors is fixed but not their number, since both actions meet the unknown
    // unit.
    EXPECT_THAT(TakeErrors(),
                testing::Each(HasSubstr("Could not find Gamedata.Unit with ContentId: 987654")));
}

TEST_F(PlayerRecord, CountsStayAtOrAboveZeroAndClubItemsStayOut) {
    SignIn("item_inventory {id: 1 count: 3} item_inventory {id: 3178831842655430 count: 5}");
    // The entries are applied one by one, with zero as the floor after each: 3 - 5 stops at 0,
    // then + 2 gives 2, where a plain sum would give 0. Taking from item 2, which is not held,
    // adds no entry. The item marked as exclusive to the club is left out without an error.
    ApplyDelta(
        "items {id: 1 count: -5} items {id: 1 count: 2} items {id: 2 count: -2} items {id: 3 count: 9 "
        "club_exclusive: true}");

    EXPECT_EQ(_playerDC->GetItemCount(1), 2);
    EXPECT_EQ(_playerDC->GetItemCount(2), 0);
    EXPECT_EQ(_playerDC->GetItemCount(3), 0);
    // This id reads as 1 although the record says 5.
    EXPECT_EQ(_playerDC->GetItemCount(3178831842655430), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("resulted in negative"), HasSubstr("tried to insert")));
}

// Counts that the client raises by one in its copy of the record stay at the end of 64 bits, rather than
// wrap round to none: days of logins claimed, bonus generations claimed.
TEST_F(PlayerRecord, CountsRaisedByOneStayAtTheEndOf64Bits) {
    SignIn(
        "daily_login_status {days_claimed_this_month: 18446744073709551615} "
        "energy_trackers {item_id: 50 daily_bonus_generate_claims: 18446744073709551615}");
    _dispatch->Dispatch(DDailyLoginClaimedAction{});
    _dispatch->Dispatch(DDailyLoginExpiredDayBoughtAction{});
    _dispatch->Dispatch(DBonusEnergyGenerateBeginAction{.EnergyItemId = 50, .EndTimestamp = 1});

    EXPECT_EQ(_playerDC->Record().daily_login_status().days_claimed_this_month(), UINT64_MAX);
    EXPECT_EQ(_playerDC->GetPlayerEnergyTracker(50)->daily_bonus_generate_claims(), UINT64_MAX);
}

// Id 0 is no item: a correct server never sends it, and it is kept out. An id that the game data does not
// know may be a newer server's item, and is kept as told.
TEST_F(PlayerRecord, ADeltaItemOfIdZeroIsNoItemButAnUnknownIdIsKept) {
    SignIn("item_inventory {id: 1 count: 3}");
    ApplyDelta("items {id: 0 count: 7} items {id: 987654321 count: 2}");

    // The list in the record is searched directly, so an entry with id 0 would be found whatever
    // its count.
    EXPECT_TRUE(std::ranges::none_of(_playerDC->Record().item_inventory(),
                                     [](const auto& item) { return item.id() == 0; }));
    EXPECT_EQ(_playerDC->GetItemCount(987654321), 2);
    EXPECT_EQ(_playerDC->GetItemCount(1), 3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("id 0")));
}

TEST_F(PlayerRecord, AClubTrackerIsReplacedOnlyByALaterOrHigherOne) {
    SetServerTime(10);
    // The tracker held expires at 100 with 5 earned. The same expiry with 3 is older news and is
    // ignored. A later expiry starts a new day and wins even with 0. An earlier expiry still wins
    // with 6, because more has been earned.
    for (const auto& [expiry, earned, expected] : {std::tuple{100, 3, 5}, {200, 0, 0}, {50, 6, 6}}) {
        // Doubled braces are literal ones for the formatter; {0} and {1} are the places it fills.
        const auto tracker =
            "club_inventory_item_trackers {{id: 7 personal_daily_limited_amount_expiration_timestamp: {0} "
            "personal_daily_limited_amount_earned: {1} }}";
        SignIn(Format(tracker, 100, 5));
        ApplyDelta(Format(tracker, expiry, earned));
        EXPECT_EQ(_playerDC->GetClubInventoryItemTrackerDailyLimitedAmountEarned(7), expected);
    }
    // The last tracker kept expires at 50, and at that very second its amount already reads as 0.
    SetServerTime(50);
    EXPECT_EQ(_playerDC->GetClubInventoryItemTrackerDailyLimitedAmountEarned(7), 0);
}

TEST_F(PlayerRecord, SeasonLevelUpsWaitTogether) {
    ApplyDelta("passport_season_level_up {inventory_delta {items {id: 1 count: 5}}}");
    ApplyDelta("passport_season_level_up {inventory_delta {items {id: 1 count: 7}}}");
    ApplyDelta("passport_season_level_up {}");

    EXPECT_EQ(_playerDC->GetItemCount(1), 12);
    // Here the rewards are appended and not added up as they are for player levels, so two entries
    // for item 1 remain. The third level-up brings no reward and adds no entry, but it is still
    // announced.
    EXPECT_EQ(_playerDC->PendingPassportSeasonLevelUp()->inventory_delta().items_size(), 2);
    EXPECT_EQ(_log->All<DPassportSeasonLevelUpAction>().size(), 3u);
}

TEST_F(PlayerRecord, OnlyAnOwnedUnfinishedTrackThatIsDueCanBeClaimed) {
    SetServerTime(100);
    SignIn(R"(daily_rewards {reward_id: 1 reset_time: 50 is_preview: true}
              daily_rewards {reward_id: 2 reset_time: 50 completed: true}
              daily_rewards {reward_id: 3 reset_time: 100})");
    // The first track is a preview, the second is completed, and the third resets at exactly 100,
    // which is not yet due. The time has to be past the reset, so it can be claimed from 101. An
    // id of 0 means that there is none.
    EXPECT_EQ(_playerDC->GetClaimableDailyReward(), 0u);
    SetServerTime(101);
    EXPECT_EQ(_playerDC->GetClaimableDailyReward(), 3u);
}

TEST_F(PlayerRecord, CompleteAllFollowsTheDailyActivities) {
    SignIn(R"(activities {definition_id: 1 type: DAILY_COMPLETE_ALL}
              activities {definition_id: 3 type: DAILY_WATCH_AD_PLAYER_ACTIVITY current_value: 1 required_value: 3})");
    // The ad activity stands at 1 of 3, yet the value is already 1: ads don't hold the
    // complete-all activity back. The reference is kept through the test, because this activity is
    // updated in place and shows each later value.
    const auto completeAll = _playerDC->GetActivity(1);
    EXPECT_EQ(completeAll->current_value(), 1u);

    _dispatch->Dispatch(DPlayerActivityDynamicMessageAction{
        FromText<Serverproto::PlayerActivity>("definition_id: 2 type: DAILY_PLAYER_ACTIVITY")});
    // A pushed activity doesn't change the value at once. It is worked out again when the whole
    // batch of messages has been processed, which the next action signals.
    EXPECT_EQ(completeAll->current_value(), 1u);
    _dispatch->Dispatch(DFinishedProcessingDynamicMessages{});
    EXPECT_EQ(completeAll->current_value(), 0u);

    _dispatch->Dispatch(DPlayerActivityClaimedAction{2});
    EXPECT_EQ(completeAll->current_value(), 1u);
    EXPECT_THAT(Lists::Transform(_log->All<DKelvoSdkLogEventAction>(), &DKelvoSdkLogEventAction::St2),
                ElementsAre("UNLOCKED", "COMPLETED", "REWARD_CLAIMED"));

    // The ad activity is unfinished, so a claim for it leaves it in the record.
    _dispatch->Dispatch(DPlayerActivityClaimedAction{3});
    EXPECT_TRUE(_playerDC->GetActivity(3));
}

TEST_F(PlayerRecord, CampaignProgressIsRecentOnlyWhenNewOrBetter) {
    // Campaign, map, node and battle, the last three as indexes from 0; node 2 is the last of its
    // map.
    const DCampaignAddress address{HEROES_ROAD, 1, 2, 0};
    // Fewer stars, as a push that came late holds, take none of those won away.
    for (const auto& [stars, kept, isRecent, firstCompletions] :
         {std::tuple{0, 0, true, 0u}, {2, 2, true, 1u}, {1, 2, false, 1u}}) {
        // Clearing first makes sure that a recent entry found below comes from this step and not
        // from the one before.
        _playerDC->ClearRecentlyUpdatedCampaignProgressForMap(HEROES_ROAD, 1);
        const auto progress = NewMessage<Serverproto::CampaignProgress>();
        *progress->mutable_campaign_identifier() = address.ToProto();
        progress->set_star_level(stars);
        _dispatch->Dispatch(DCampaignProgressUpdatedAction{progress});

        EXPECT_EQ(_playerDC->GetTotalCampaignMapStars(HEROES_ROAD, 1), kept);
        EXPECT_EQ(_playerDC->GetRecentlyUpdatedCampaignProgress(address) != nullptr, isRecent);
        EXPECT_EQ(_log->All<DCampaignFirstTimeCompletedAction>().size(), firstCompletions);
    }
    // Node 2 is completed, but the map has no node after it, so the index stays at 2.
    EXPECT_EQ(_playerDC->GetHighestUnlockedNodeIndex(HEROES_ROAD, 1), 2);
    EXPECT_FALSE(_playerDC->GetHighestUnlockedNode(6));
}

// A battle holds three stars at most: a record of more counts three in every sum, also one past 32 bits. A
// record of a battle that the game data does not have counts nothing.
TEST_F(PlayerRecord, CampaignStarsCountNoMoreThanThreeABattleAndOnlyForBattlesOfTheData) {
    // The first three battles count 3, 3 and 2. Cut to 32 bits, the second would count 1 and not
    // 3. The other records name a battle, a node, a map and a campaign that the data lacks.
    const std::pair<DCampaignAddress, uint64_t> records[] = {
        {{HEROES_ROAD, 1, 0, 0}, 7},       {{HEROES_ROAD, 1, 1, 0}, (uint64_t{1} << 32) + 1},
        {{HEROES_ROAD, 1, 2, 0}, 2},       {{HEROES_ROAD, 1, 2, 9}, 3},
        {{HEROES_ROAD, 1, 99, 0}, 3},      {{HEROES_ROAD, 99, 0, 0}, 3},
        {{ID_OF_NO_CAMPAIGN, 1, 0, 0}, 3},
    };
    for (const auto& [address, stars] : records) {
        const auto progress = NewMessage<Serverproto::CampaignProgress>();
        *progress->mutable_campaign_identifier() = address.ToProto();
        progress->set_star_level(stars);
        _dispatch->Dispatch(DCampaignProgressUpdatedAction{progress});
    }
    EXPECT_EQ(_playerDC->GetTotalCampaignMapStars(HEROES_ROAD, 1), 8);
    // The campaign's total equals the map's, since the record on map 99 adds nothing.
    EXPECT_EQ(_playerDC->GetTotalCampaignStars(HEROES_ROAD), 8u);
    EXPECT_EQ(_playerDC->GetTotalCampaignStars(ID_OF_NO_CAMPAIGN), 0u);
    // Just the unknown campaign is reported; a wrong battle, node or map inside a known campaign
    // passes silently.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("987654321")));
}

TEST_F(PlayerRecord, EventProgressNeverGoesBack) {
    const auto event =
        FromText<Serverproto::Event>("content_id: 4 tiers {reward_chest {}} tiers {} tiers {}");
    const auto id = FromText<Serverproto::EventIdentifier>("event_content_id: 4");
    _dispatch->Dispatch(DEventProgressUpdatedAction{id, 3, false});
    // A progress of 3 with the flag false still leaves the first tier open.
    EXPECT_EQ(_playerDC->GetNextOpenLifetimeEventTier(*event), 0);

    _dispatch->Dispatch(DEventProgressUpdatedAction{id, 1, true});
    // The last update carries a lower number and a false flag, as one that arrives out of order
    // might. What the earlier updates gave must outlast it: the instant battle stays available,
    // and the next open tier is 3, one past the last of the three.
    _dispatch->Dispatch(DEventProgressUpdatedAction{id, 0, false});
    EXPECT_TRUE(_playerDC->CanInstantBattleAnyTierInEvent(4));
    EXPECT_EQ(_playerDC->GetNextOpenLifetimeEventTier(*event), 3);
}

TEST_F(PlayerRecord, TheClubRoleComesFromTheRosterAndEndsWithTheClub) {
    // The club message has no field for the player's own role, so it is found by looking up the
    // signed-in player's id, p1, in the roster.
    _dispatch->Dispatch(DPlayerClubChangedAction{
        FromText<Serverproto::Club>("id: 'c' roster {player {id: 'p1' club_role: LEADER_ROLE}}")});
    EXPECT_TRUE(_playerDC->IsInClub("c"));
    EXPECT_EQ(_playerDC->Record().club_role(), Serverproto::LEADER_ROLE);

    _dispatch->Dispatch(DPlayerClubChangedAction{});
    // A role message that arrives after the club was left must not bring the club back, and it
    // counts as no club change: two changes are announced, joining and leaving.
    _dispatch->Dispatch(DClubMemberRoleChangedDynamicMessageAction{Serverproto::MEMBER_ROLE});
    EXPECT_FALSE(PlayerExtensions::IsInAnyClub(_playerDC->Record()));
    EXPECT_EQ(_log->All<DPlayerClubChangeProcessedAction>().size(), 2u);
}

TEST_F(PlayerRecord, FriendCountsFollowRequestsAndGifts) {
    _dispatch->Dispatch(DFriendsListFetchedAction{{FromText<Serverproto::Friend>(
        "profile {id: 'a'} status: FRIEND_STATUS_PENDING_SELF_ACCEPT socialInfo {countOfItemsToClaim: 2}")}});
    EXPECT_EQ(_playerDC->GetFriendRequestPendingSelfAcceptCount(), 1);
    _dispatch->Dispatch(DFriendListModifyAction{"a", Serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST});
    // The friend has two items to claim, but the count is 1: it counts friends with gifts, not the
    // items.
    EXPECT_EQ(_playerDC->GetSocialGiftCount(), 1);
    _dispatch->Dispatch(DSocialGiftClaimedAction{{"a"}});
    EXPECT_EQ(_playerDC->GetSocialGiftCount(), 0);
    // Deleting the friend takes the entry out of the list, so the count of friends returns to 0.
    _dispatch->Dispatch(DFriendListModifyAction{"a", Serverproto::FRIENDS_LIST_DELETE});
    EXPECT_EQ(_playerDC->GetFriendsCount(), 0);
}

TEST(PlayerTexts, NamesCodesAndStoredBattlesAreChecked) {
    EXPECT_FALSE(PlayerExtensions::IsUsernameValid("äöü"));
    // These two names have 14 and 15 characters, the longest length allowed and the first one
    // refused.
    EXPECT_TRUE(PlayerExtensions::IsUsernameValid("fourteen-chars"));
    EXPECT_FALSE(PlayerExtensions::IsUsernameValid("fifteen-letters"));
    // The validator returns the character to accept it, or a null character to drop it from the
    // input.
    EXPECT_EQ(PlayerExtensions::RedemptionCodeInputValidator(U'q'), U'q');
    EXPECT_EQ(PlayerExtensions::RedemptionCodeInputValidator(U'é'), U'\0');

    DCampaignAddress read;
    const auto parse = [&](const char* text) {
        // The four fields are filled through reference parameters, and the return value tells
        // whether the text could be read.
        return PlayerPrefsKeys::GetCampaignIdentifierFromPlayerPrefsValue(
            text, read.CampaignId, read.MapIndex, read.NodeIndex, read.BattleIndex);
    };
    // One part too few, a part that is no number, one part too many, and no text at all.
    for (const char* malformed : {"5:1:2", "5:1:2:x", "5:1:2:3:4", ""}) {
        EXPECT_FALSE(parse(malformed)) << malformed;
    }
    EXPECT_TRUE(parse("5:1:2:3"));
    // The same variable was passed to the malformed calls, so this also shows that a good text
    // sets all four fields, whatever those calls left behind.
    EXPECT_EQ(read, (DCampaignAddress{5, 1, 2, 3}));
}

}  // namespace
}  // namespace Taviolo
