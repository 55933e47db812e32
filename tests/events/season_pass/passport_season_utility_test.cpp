/*
 * Checks the season pass rules: which season is active, its weeks, levels and rewards, and when
 * the upsell shows. The fixture loads a small gamedata set, moves the server clock to the start of
 * season 2 and keeps that season for the tests. From there a test changes the time with
 * SetServerTime and the player's xp, passes and level with Own, then asks PassportSeasonUtility
 * again. The upsell tests also depend on the last sight kept in the account's prefs.
 */
#include "events/season_pass/model/passport_season_utility.h"
#include "engine/core/format.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "player/model/player_prefs_keys.h"
#include "support/kept_moments.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;

constexpr uint64_t DAY = 86400;
// Equals 8640000, the begin of season 2 in the data below.
constexpr uint64_t START = 100 * DAY;

// Season 1 ends on day 101 and so overlaps the first day of season 2, which runs for 28 days, from
// day 100 to day 128. A gap without any season follows before season 3. Level 0 needs 10 xp, so a
// player can be below it.
constexpr const char* SEASONS = R"({
    inventory_item: [{id: 1}, {id: 2}, {id: 3}],
    constants: [{
        passport_season_level_table: {xp_required: [10, 100, 250, 400], level_purchase_cost: [0, 5, 5]},
        passport_season_upsell_vgp_placement_triggers: ["home"],
        passport_season_upsell_passport_level_requirement: 1,
        passport_season_upsell_show_days_from_end: 3,
        passport_season_upsell_show_frequency_seconds: 600}],
    passport_season: [
        {id: 1, begin_timestamp: 100, end_timestamp: 8726400},
        {id: 2, begin_timestamp: 8640000, end_timestamp: 11059200, weeks: [{}, {}, {}, {}],
         xp_item: 70, passport_item: 71, platinum_passport_item: 72, platinum_level_requirement: 20,
         level_rewards: [{premium: [{item_id: 2, count: 4}]},
                         {free: [{item_id: 1}], premium: [{item_id: 2, count: 6}], platinum: [{item_id: 3}]},
                         {free: [{item_id: 1}], premium: [{item_id: 2}]}]},
        {id: 3, begin_timestamp: 20000000, end_timestamp: 21000000}]})";

class PassportSeasonTest : public TimedContentFixture {
protected:
    // The order matters: the active season depends on both the gamedata and the clock, so it is
    // looked up last.
    PassportSeasonTest() {
        _gamedata->SetGamedata(GamedataFromJson(SEASONS));
        SetServerTime(START);
        _season = _pass->GetCurrentActivePassportSeason();
    }

    // Items 70, 71 and 72 are season 2's xp, passport and platinum passport. The text uses angle
    // brackets for its messages, as braces would be taken for Format's own placeholders.
    void Own(int xp, int gold = 0, int platinum = 0, int level = 1) {
        SignIn(Format(
            "level: {3} item_inventory [<id: 70 count: {0}>, <id: 71 count: {1}>, <id: 72 count: {2}>]", xp,
            gold, platinum, level));
    }

    // Member initializers run before the constructor's body, so the utility is resolved before the
    // gamedata is set.
    Ref<PassportSeasonUtility> _pass = _container->Resolve<PassportSeasonUtility>();
    PassportSeasonUtility::Season _season = nullptr;
};

TEST_F(PassportSeasonTest, TheSeasonThatBeganLastIsActiveUntilItsEnd) {
    // Seasons 1 and 2 both run at this moment, and the later begin wins.
    EXPECT_EQ(_pass->GetCurrentActivePassportSeasonId(), 2u);
    EXPECT_EQ(_pass->GetNextUpcomingPassportSeason()->Id(), 3u);
    SetServerTime(START - 1);
    EXPECT_EQ(_pass->GetCurrentActivePassportSeasonId(), 1u);
    EXPECT_EQ(_pass->GetNextUpcomingPassportSeason()->Id(), 2u);
    // The end is exclusive: at the very second of the end no season is active.
    SetServerTime(START + 28 * DAY);
    EXPECT_EQ(_pass->GetCurrentActivePassportSeasonId(), std::nullopt);
}

TEST_F(PassportSeasonTest, Weeks) {
    // Weeks count from 1 and change at the exact second, so day 7 is already week 2. The next
    // opening still names a boundary that falls on now, as day 21 does at day 21; one second later
    // no week is left to open, and the season's end on day 28 does not count as one.
    const struct {
        uint64_t SinceStart;
        int Week;
        std::optional<int> NextOpensOnDay;
    } cases[] = {{0, 1, 0},         {7 * DAY - 1, 1, 7}, {7 * DAY, 2, 7},
                 {10 * DAY, 2, 14}, {21 * DAY, 4, 21},   {21 * DAY + 1, 4, {}}};
    for (const auto& [sinceStart, week, nextDay] : cases) {
        SCOPED_TRACE(sinceStart);
        SetServerTime(START + sinceStart);
        EXPECT_EQ(_pass->GetCurrentWeek(_season), week);
        // The week number counts from 1 but the index asked about here from 0, so week - 1 is the
        // current week and week the one after it.
        EXPECT_TRUE(_pass->IsWeekUnlocked(_season, week - 1));
        EXPECT_FALSE(_pass->IsWeekUnlocked(_season, week));
        const auto next = _pass->GetNextWeekEndTimeOfSeason(_season);
        EXPECT_EQ(next ? std::optional((*next - _pass->GetStartTimeUtc(_season)).Days()) : std::nullopt,
                  nextDay);
    }
}

TEST_F(PassportSeasonTest, Levels) {
    // The level is the index of the last threshold reached: 99 xp is past 10 but not 100, which
    // gives 0, and 9 xp gives -1. At the top the bounds stay those of the last step, 250 to 400,
    // while the xp is reported uncapped as 999.
    const struct {
        int Xp, Level;
        uint32_t Start, Next;
        bool CanBuy;
    } cases[] = {{9, -1, 0, 10, true},
                 {99, 0, 10, 100, true},
                 {100, 1, 100, 250, true},
                 {250, 2, 250, 400, false},
                 {999, 3, 250, 400, false}};
    for (const auto& [xp, level, start, next, canBuy] : cases) {
        SCOPED_TRACE(xp);
        Own(xp);
        EXPECT_EQ(_pass->GetPlayerPassportSeasonLevel(_season), level);
        EXPECT_EQ(_pass->GetPlayerPassportSeasonXpValues(_season),
                  (PassportSeasonUtility::XpValues{start, next, xp}));
        EXPECT_EQ(_pass->PlayerCanPurchasePassportSeasonLevel(), canBuy);
    }
}

TEST_F(PassportSeasonTest, RewardsAheadAndMissed) {
    // The next level's reward comes from the best tier owned: at 10 xp level 1 is next, with item
    // 1 for free, 2 for gold and 3 for platinum. Level 2 has no platinum reward, so a platinum
    // owner gets the premium item 2. Level 0 has nothing free, and beyond level 2 there are no
    // rewards, so both give 0.
    const struct {
        int Xp, Gold, Platinum;
        uint64_t NextItem;
    } cases[] = {{10, 0, 0, 1}, {10, 1, 0, 2}, {10, 1, 1, 3}, {100, 1, 1, 2}, {0, 0, 0, 0}, {250, 1, 1, 0}};
    for (const auto& [xp, gold, platinum, nextItem] : cases) {
        Own(xp, gold, platinum);
        EXPECT_EQ(OrEmpty(_pass->GetNextLevelReward(_season)).ItemId(), nextItem) << xp << gold << platinum;
    }

    Own(999);
    const auto missed = _pass->GetMissingOutPremiumRewards(_season, PassportSeasonOwnershipLevel::Gold);
    ASSERT_EQ(missed.size(), 1u);
    // Premium rewards of the same item are merged: 4 and 6 make 10, and the third, which states no
    // count, adds nothing.
    EXPECT_EQ(missed[0]->ShortDebugString(), "item_id: 2 count: 10");
    EXPECT_TRUE(_pass->GetMissingOutPremiumRewards(_season, PassportSeasonOwnershipLevel::Free).empty());
}

TEST_F(PassportSeasonTest, TheUpsellComesInTheLastDaysWhileThereIsAPassToSell) {
    Own(100);
    // The upsell opens 3 days before the end, which is day 25 of 28, and this is one second too
    // early.
    SetServerTime(START + 25 * DAY - 1);
    EXPECT_FALSE(_pass->ShouldShowUpsell("home"));
    SetServerTime(START + 25 * DAY);
    EXPECT_FALSE(_pass->ShouldShowUpsell("store"));
    // 99 xp is level 0, below the required level 1. With gold owned, platinum is left to sell, but
    // it needs player level 20, so 19 is refused. With both owned nothing is left. The last case
    // must stay one that shows, since the checks after the loop go on with its player.
    const struct {
        int Xp, Gold, Platinum, Level;
        bool IsShown;
    } cases[] = {{99, 0, 0, 1, false},
                 {100, 1, 0, 19, false},
                 {100, 1, 0, 20, true},
                 {100, 1, 1, 20, false},
                 {100, 0, 0, 1, true}};
    for (const auto& [xp, gold, platinum, level, isShown] : cases) {
        Own(xp, gold, platinum, level);
        EXPECT_EQ(_pass->ShouldShowUpsell("home"), isShown) << xp << gold << platinum << level;
    }

    // Marks the upsell as seen at the current server time, from which the 600 seconds run: hidden
    // at 599, shown again at 600.
    _pass->UpsellShown();
    SetServerTime(START + 25 * DAY + 599);
    EXPECT_FALSE(_pass->ShouldShowUpsell("home"));
    SetServerTime(START + 25 * DAY + 600);
    EXPECT_TRUE(_pass->ShouldShowUpsell("home"));
}

// A last sight kept ahead of now counts as one now: the upsell waits its frequency from the first look, not
// until that date. One far behind, at 0 or no number is long past, so the upsell is due at once; either way
// it then shows once per frequency.
TEST_F(PassportSeasonTest, AnUpsellSeenAheadOfNowWaitsNoLongerThanFromNow) {
    Own(100);
    const auto prefs = _container->Resolve<AccountPrefs>();
    for (const KeptMomentKind& kind : KeptMomentKinds()) {
        SCOPED_TRACE(kind.Name);
        // The clock goes back and the kept value is replaced for each kind, so the sight recorded
        // in the round before has no effect.
        SetServerTime(START + 25 * DAY);
        prefs->SetPlayerString(PlayerPrefsKeys::PASSPORT_SEASON_UPSELL_LAST_SEEN,
                               kind.Stored(Chronos::SyncedRealTimeUtc()));
        // For a moment ahead, this look starts the wait, so it has to come at day 25 for the
        // upsell to be due 600 seconds later.
        EXPECT_EQ(_pass->ShouldShowUpsell("home"), !kind.IsAhead);
        SetServerTime(START + 25 * DAY + 599);
        EXPECT_EQ(_pass->ShouldShowUpsell("home"), !kind.IsAhead);
        SetServerTime(START + 25 * DAY + 600);
        ASSERT_TRUE(_pass->ShouldShowUpsell("home"));
        _pass->UpsellShown();
        // Seen at 600, the upsell is due again at 1200, so this is the last second of the wait.
        SetServerTime(START + 25 * DAY + 1199);
        EXPECT_FALSE(_pass->ShouldShowUpsell("home"));
    }
}

}  // namespace

}  // namespace Taviolo
