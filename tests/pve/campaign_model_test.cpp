/*
 * Checks what CampaignUtility and its CampaignModel tell about a campaign: whether it is hidden,
 * previewed, locked or open, how many stars it holds, and how many attempts are left and what a
 * refresh costs. Each test signs in a player written as protobuf text and may then move the server
 * clock or apply a delta. The same CampaignUtility answers throughout a test, so its answers have
 * to follow the current player, time and game data. Several tests use 64-bit values that would
 * turn into believable small numbers if cut short.
 */
#include "pve/campaign/model/campaign_model.h"

#include <gmock/gmock.h>

#include "pve/campaign/model/campaign_utility.h"
#include "pve/pve_installer.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using Modes = CampaignModel::Modes;

// These ids have to match the campaign rows in the JSON below.
constexpr uint64_t FIRST = 10;
constexpr uint64_t AFTER_FIRST = 11;
constexpr uint64_t AFTER_FOUR_STARS = 12;
constexpr uint64_t HIDDEN = 13;
constexpr uint64_t WITH_STARLESS_HARD_TWIN = 14;
constexpr uint64_t WITH_STARRED_HARD_TWIN = 16;
constexpr uint64_t AFTER_STARS_PAST_32_BITS = 18;
constexpr uint64_t AFTER_STARS_PAST_INT_MAX = 19;

// Campaign 10 has two battles of three stars each, both paid for with item 1, and three attempts
// per battle. The text has to begin with its opening brace, because the VIP test inserts a table
// right after that first character.
constexpr const char* CAMPAIGNS = R"({
    constants: [{hard_refresh_cost_item: 1, hard_refresh_costs: [25, 50, 100]}],
    inventory_item: [{id: 1}, {id: 2}],
    campaign_group: [{id: 9}],
    campaign: [
        {id: 10, star_type: 2, campaign_group: 9, attempt_limit_num: 3, analytics_name: "first",
         maps: [{nodes: [{battles: [{entry_cost_id: 1, entry_cost_count: 6}]},
                         {battles: [{entry_cost_id: 1, entry_cost_count: 8}]}]}]},
        {id: 11, campaign_group: 9, locking_info: {completed_campaigns: [10]}},
        {id: 12, campaign_group: 9, locking_info: {required_level: 2, required_stars: [{star_type: 2, count: 4}]}},
        {id: 13, campaign_group: 9, locking_info: {always_hidden: true, always_preview: true}},
        {id: 14, star_type: 2, hard_campaign: 15, maps: [{nodes: [{battles: [{}]}]}]},
        {id: 15, campaign_type: Hard, normal_campaign: 14, maps: [{nodes: [{battles: [{}]}]}]},
        {id: 16, star_type: 2, hard_campaign: 17, maps: [{nodes: [{battles: [{}]}]}]},
        {id: 17, star_type: 2, campaign_type: Hard, maps: [{nodes: [{battles: [{}]}]}]},
        {id: 18, locking_info: {required_stars: [{star_type: 2, count: 4294967297}]}},
        {id: 19, locking_info: {required_stars: [{star_type: 2, count: 2147483648}]}}]})";

class Campaigns : public PlayerFixture {
protected:
    // The clock starts at 1000, before the reset time of 2000 that Won writes, so used attempts
    // still count until a test moves the clock past it.
    Campaigns() {
        _gamedata->SetGamedata(GamedataFromJson(CAMPAIGNS));
        InstallPve(*_container);
        _container->Resolve<CampaignModifierController>()->Initialize();
        SetServerTime(1000);
    }

    // Progress for the only battle of the given node. Map and battle index are left out and read
    // as 0. Attempts is the number already used, not the number left.
    static std::string Won(int node, int stars, uint64_t attempts = 0) {
        return Format(
            " campaign_progress {{campaign_identifier {{campaign_id: 10 node_index: {0}}} star_level: {1} "
            "limited_attempt_count: {2} limited_attempt_reset_time: 2000}}",
            node, stars, attempts);
    }
    CampaignModel::Status StatusOf(uint64_t id) { return _campaigns->GetCampaignModel(id)->GetStatus(); }

    // Built before the constructor body runs, and so before the game data is set.
    Ref<CampaignUtility> _campaigns = _container->Instantiate<CampaignUtility>();
};

TEST_F(Campaigns, OpenAsSoonAsTheirStarsAreWon) {
    // Campaign 12 needs level 2 and four stars: 3 + 2 stars are enough at level 2 but not at level
    // 1. Campaign 11 needs campaign 10 completed, which five of its six stars do not achieve. The
    // count of new campaigns goes up by one as each of the two opens.
    const std::tuple<std::string, Modes, Modes, int> steps[] = {
        {"level: 2" + Won(0, 3), Modes::Locked, Modes::Locked, 1},
        {"level: 1" + Won(0, 3) + Won(1, 2), Modes::Locked, Modes::Locked, 1},
        {"level: 2" + Won(0, 3) + Won(1, 2), Modes::Locked, Modes::Active, 2},
        {"level: 2" + Won(0, 3) + Won(1, 3), Modes::Active, Modes::Active, 3},
    };
    for (const auto& [player, afterFirst, afterFourStars, newCount] : steps) {
        SignIn(player);
        EXPECT_EQ(StatusOf(AFTER_FIRST).Mode, afterFirst) << player;
        EXPECT_EQ(StatusOf(AFTER_FOUR_STARS).Mode, afterFourStars) << player;
        EXPECT_EQ(_campaigns->GetNewCampaigns(), newCount) << player;
    }
    // The row sets both always_hidden and always_preview, and hidden wins.
    EXPECT_EQ(StatusOf(HIDDEN).Mode, Modes::Hidden);
    EXPECT_THAT(_campaigns->GetCampaignModel(FIRST)->GetStars(), testing::FieldsAre(6, 6));
    // Both battles cost item 1, so the campaign lists that energy once rather than once per
    // battle.
    EXPECT_THAT(_campaigns->GetCampaignModel(FIRST)->RequiredEnergies, testing::SizeIs(1));
}

// A count of stars that no player holds, however it is written, keeps its campaign shut: cut to 32 bits it
// would read as one star, or as a count below zero that any player meets.
TEST_F(Campaigns, AStarCountPastWhatAnyoneHoldsKeepsItsCampaignShut) {
    // The player holds six stars, so a requirement cut down to one star would open the campaign.
    SignIn("level: 2" + Won(0, 3) + Won(1, 3));
    for (const auto [campaign, shown] :
         {std::pair{AFTER_STARS_PAST_32_BITS, INT32_MAX}, std::pair{AFTER_STARS_PAST_INT_MAX, INT32_MAX}}) {
        const CampaignModel::Status status = StatusOf(campaign);
        EXPECT_EQ(status.Mode, Modes::Locked) << campaign;
        ASSERT_THAT(status.RequiredItems, testing::SizeIs(1)) << campaign;
        // The count shown is held at INT32_MAX, so it stays a positive number that nobody reaches.
        EXPECT_EQ(status.RequiredItems[0].Count, shown) << campaign;
        EXPECT_EQ(status.RequiredItems[0].Mode, CampaignModel::Status::RequiredMode::Requires) << campaign;
    }
}

TEST_F(Campaigns, APreviewAndThenALockRunOutAndLeaveNoCountDown) {
    _dispatch->Dispatch(DHomeBattleSelectResponse{FromText<Serverproto::HomeBattleSelectResponse>(
        "modifiers {campaign_id: 10 preview_end_time: 1100 locked_end_time: 1200}")});
    // The preview's end is the first to count down. At 1150 it has passed and the lock's end of
    // 1200 takes over, and at 1250 neither is left, so the campaign is open and has no time to
    // show.
    const std::tuple<uint64_t, Modes, std::optional<int64_t>> steps[] = {
        {1000, Modes::Preview, 1100}, {1150, Modes::Locked, 1200}, {1250, Modes::Active, std::nullopt}};
    for (const auto& [now, mode, until] : steps) {
        SetServerTime(now);
        const CampaignModel::Status status = StatusOf(FIRST);
        EXPECT_EQ(status.Mode, mode) << now;
        EXPECT_EQ(status.RequiredTime ? std::optional(status.RequiredTime->ToUnixSeconds()) : std::nullopt,
                  until);
    }
}

TEST_F(Campaigns, AttemptsRunOutAndComeBack) {
    // Neither battle can be won instantly, for different reasons. Node 0 costs 6 of the 7 items
    // held but has used 9 attempts of 3, which reads as 0 left rather than -6. Node 1 has two
    // attempts left but costs 8.
    SignIn("item_inventory {id: 1 count: 7}" + Won(0, 3, 9) + Won(1, 3, 1));
    EXPECT_EQ(_campaigns->GetCampaignAttemptsRemaining({FIRST, 0, 0, 0}), 0);
    EXPECT_EQ(_campaigns->GetCampaignAttemptsRemaining({FIRST, 0, 1, 0}), 2);
    EXPECT_FALSE(_campaigns->HasAvailableInstantWinBattle(FIRST));
    // The furthest battle is chosen by attempts and not by cost, so node 1 is returned although
    // the player is one item short.
    EXPECT_EQ(_campaigns->GetFurthestAvailableInstantWinBattle(FIRST)->node_index(), 1);

    // The delta adds to the 7 items held, making the 8 that node 1 costs.
    ApplyDelta("items {id: 1 count: 1}");
    EXPECT_TRUE(_campaigns->HasAvailableInstantWinBattle(FIRST));
    SetServerTime(2001);
    EXPECT_EQ(_campaigns->GetCampaignAttemptsRemaining({FIRST, 0, 0, 0}), 3);
}

// The refreshes already bought pick the next one's price, and past the list the last price repeats, however
// large the server's 64-bit count: cut to an int it would read as an early refresh, or one below zero.
TEST_F(Campaigns, ARefreshCostsThePriceOfItsPlaceInTheList) {
    // Zero refreshes bought gives the first price, 25, and one gives 50. Seven is past the three
    // prices, so the last one, 100, is charged. Cut to 32 bits, 2^32 would read as 0 and cost 25.
    const std::pair<uint64_t, uint32_t> cases[] = {
        {0, 25}, {1, 50}, {7, 100}, {uint64_t{1} << 31, 100}, {uint64_t{1} << 32, 100}, {UINT64_MAX, 100}};
    for (const auto& [refreshes, cost] : cases) {
        SignIn(
            Format("campaign_progress {{campaign_identifier {{campaign_id: 10}} "
                   "limited_attempt_refresh_count: {0}}}",
                   refreshes));
        EXPECT_EQ(_campaigns->GetCampaignLimitedAttemptInfo({FIRST, 0, 0, 0}).RefreshCost, cost) << refreshes;
    }
}

// A VIP's bonus attempts near the top of 32 bits, on top of the battle's own, stand at the top of the limit
// rather than wrap to fewer than the battle's own: the battle reads as limited, with attempts left, and the
// normal attempts are used first.
TEST_F(Campaigns, AVipBonusNearTheTopOfThirtyTwoBitsLeavesTheLimitAtTheTop) {
    // Replaces the fixture's game data with the same campaigns plus a perk table, inserted just
    // inside the opening brace.
    _gamedata->SetGamedata(GamedataFromJson(
        std::string(CAMPAIGNS).insert(1, "vip_perks: [{id: 160, elite_bonus_attempts: 4294967295}],")));
    // The total is 3 + 4294967295, held at UINT32_MAX. The three normal attempts go first: with 3
    // used none of them is left, and all that remains is the VIP's.
    const std::tuple<uint32_t, uint32_t, uint32_t> cases[] = {
        // Used, remaining, of them normal.
        {0, UINT32_MAX, 3},
        {3, UINT32_MAX - 3, 0},
        {UINT32_MAX - 1, 1, 0},
        {UINT32_MAX, 0, 0},
    };
    for (const auto& [used, remaining, normal] : cases) {
        // The VIP time of 5000 lies after the clock's 1000, so the bonus applies.
        SignIn("vip_expire_timestamp: 5000" + Won(0, 3, used));
        const CampaignUtility::DLimitedAttemptInfo info =
            _campaigns->GetCampaignLimitedAttemptInfo({FIRST, 0, 0, 0});
        EXPECT_EQ(info.TotalMaxAttempts(), UINT32_MAX) << used;
        EXPECT_EQ(info.AttemptsRemaining, remaining) << used;
        EXPECT_EQ(info.GetNormalAttemptsRemaining(), normal) << used;
        EXPECT_EQ(info.GetVipAttemptsRemaining(), remaining - normal) << used;
    }
}

// Attempts used up before their reset time are back once it has passed, for the instant wins that home's tip
// and the tutorial's pointer look for as for the battle's own details.
TEST_F(Campaigns, AttemptsUsedUpYesterdayAllowAnInstantWinToday) {
    // Seven items cover the cost of 6, so the three used attempts are all that stands in the way.
    SignIn("item_inventory {id: 1 count: 7}" + Won(0, 3, 3));
    EXPECT_FALSE(_campaigns->HasAvailableInstantWinBattle(FIRST));
    EXPECT_FALSE(_campaigns->GetFurthestAvailableInstantWinBattle(FIRST));
    SetServerTime(2001);
    EXPECT_EQ(_campaigns->GetCampaignAttemptsRemaining({FIRST, 0, 0, 0}), 3);
    EXPECT_TRUE(_campaigns->HasAvailableInstantWinBattle(FIRST));
    // Stops the test here if there is no battle, since the next line dereferences the result.
    ASSERT_TRUE(_campaigns->GetFurthestAvailableInstantWinBattle(FIRST));
    EXPECT_EQ(_campaigns->GetFurthestAvailableInstantWinBattle(FIRST)->node_index(), 0);
}

TEST_F(Campaigns, CountTheStarsOfAHardTwinOnlyWhereItEarnsThem) {
    SignIn(
        "campaign_progress {campaign_identifier {campaign_id: 14} star_level: 2}"
        " campaign_progress {campaign_identifier {campaign_id: 16} star_level: 3}"
        " campaign_progress {campaign_identifier {campaign_id: 17} star_level: 1}");
    // Hard campaign 15 has no star type, so it adds nothing to the total: 2 of 3.
    EXPECT_THAT(_campaigns->GetCampaignModel(WITH_STARLESS_HARD_TWIN)->GetStars(), testing::FieldsAre(2, 3));
    // Hard campaign 17 has a star type, so its battle counts as well: 3 + 1 of 3 + 3. Only 16
    // names the other, so the link is followed from the normal campaign to the hard one.
    EXPECT_THAT(_campaigns->GetCampaignModel(WITH_STARRED_HARD_TWIN)->GetStars(), testing::FieldsAre(4, 6));
}

}  // namespace
}  // namespace Taviolo
