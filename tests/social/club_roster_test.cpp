// The orders of a club's roster.

#include <gtest/gtest.h>

#include "proto/serverproto.h"
#include "social/club/hub/club_hub_roster_filter_sort_controller.h"

namespace Taviolo {
namespace {

using namespace serverproto;
using Sorter = ClubHubRosterFilterSortController;
using Mode = ClubHubRosterSortMode;

constexpr uint64_t DAY_S = 86400;
constexpr uint64_t START_S = 1'800'000'000;

// The cases fill these fields by position, so a new field belongs at the end. For example, {"A",
// MEMBER_ROLE, 0, 0, 0, 2} sets LastLoginDay to 2.
struct Member {
    std::string Id;
    ClubRole Role = MEMBER_ROLE;
    uint64_t JoinedDay = 0;
    uint64_t Donations = 0;
    uint64_t Power = 0;
    uint64_t LastLoginDay = 0;
    /// None when negative: the member has no contribution record.
    int64_t Daily = -1;
};

Sorter::Roster MakeRoster(const std::vector<Member>& members) {
    Sorter::Roster roster;
    for (const Member& member : members) {
        auto entry = NewMessage<ClubRosterEntry>();
        entry->mutable_player()->set_id(member.Id);
        entry->mutable_player()->set_club_role(member.Role);
        entry->mutable_player()->set_collection_power(member.Power);
        // Days are turned into seconds after a fixed start, so a smaller JoinedDay means a longer
        // standing in the club.
        entry->set_joined_timestamp(START_S + member.JoinedDay * DAY_S);
        entry->set_last_login_timestamp(START_S + member.LastLoginDay * DAY_S);
        entry->set_donation_count(member.Donations);
        ClubMemberContributor contributor;
        // Without the clamp, -1 would turn into a huge unsigned number. The 0 is never read for
        // such a member, because the entry is then given a null contributor.
        contributor.set_daily_contribution(static_cast<uint64_t>(std::max<int64_t>(member.Daily, 0)));
        // The contributor lives for one pass of the loop, so an entry must take its totals while
        // it is constructed and not keep the pointer.
        roster.push_back(New<ClubHubRosterEntry>(entry, false, member.Daily < 0 ? nullptr : &contributor));
    }
    return roster;
}

// Joins the ids into one string such as "BCA", which makes an expected order easy to read in a
// case.
std::string Order(const Sorter::Roster& roster) {
    std::string order;
    for (const auto& entry : roster) {
        order += entry->Id();
    }
    return order;
}

struct SortCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* Name;
    Mode SortMode;
    std::vector<Member> Members;
    const char* Expected;
};

class RosterOrder : public testing::TestWithParam<SortCase> {};

TEST_P(RosterOrder, PutsTheMembersInTheOrderOfItsMode) {
    Sorter::Roster roster = MakeRoster(GetParam().Members);
    // Sorts the roster in place. Stability matters: when the comparison finds members equal, as in
    // the case with three identical ones, they must stay in the order in which they came.
    Sorter::StableInsertionSort(roster, Sorter::GetComparisonFunction(GetParam().SortMode));
    EXPECT_EQ(Order(roster), GetParam().Expected);
}

// A case gives differing values to the fields its mode compares, including those that break ties.
// By donations, D leads with 7; the others have 5 each, so C comes next as leader, and B, who
// joined on day 0, precedes A, who joined on day 1. By daily contribution, A has no record and
// falls behind C with 5.
INSTANTIATE_TEST_SUITE_P(
    ClubRoster, RosterOrder,
    testing::Values(
        SortCase{"RoleThenTheLongestStanding",
                 Mode::Default,
                 {{"A", MEMBER_ROLE, 3}, {"B", LEADER_ROLE, 5}, {"C", MEMBER_ROLE, 1}},
                 "BCA"},
        SortCase{"CoLeadersBetweenTheLeaderAndTheMembers",
                 Mode::Role,
                 {{"A", MEMBER_ROLE, 1}, {"B", CO_LEADER_ROLE, 9}, {"C", LEADER_ROLE, 4}},
                 "CBA"},
        SortCase{"EqualMembersKeepTheServersOrder",
                 Mode::Default,
                 {{"A", MEMBER_ROLE, 2}, {"B", MEMBER_ROLE, 2}, {"C", MEMBER_ROLE, 2}},
                 "ABC"},
        SortCase{"EqualDonationsByRoleThenJoinDate",
                 Mode::DonationCount,
                 {{"A", MEMBER_ROLE, 1, 5},
                  {"B", MEMBER_ROLE, 0, 5},
                  {"C", LEADER_ROLE, 9, 5},
                  {"D", MEMBER_ROLE, 0, 7}},
                 "DCBA"},
        SortCase{
            "CollectionPowerTheGreatestFirst",
            Mode::CollectionScore,
            {{"A", MEMBER_ROLE, 0, 0, 100}, {"B", MEMBER_ROLE, 0, 0, 300}, {"C", MEMBER_ROLE, 0, 0, 200}},
            "BCA"},
        SortCase{
            "TheMostRecentLoginFirst",
            Mode::LastLogin,
            {{"A", MEMBER_ROLE, 0, 0, 0, 2}, {"B", MEMBER_ROLE, 0, 0, 0, 7}, {"C", MEMBER_ROLE, 0, 0, 0, 4}},
            "BCA"},
        SortCase{"JoinDateTheEarliestFirstWhateverTheRole",
                 Mode::JoinDate,
                 {{"A", LEADER_ROLE, 5}, {"B", MEMBER_ROLE, 1}, {"C", CO_LEADER_ROLE, 3}},
                 "BCA"},
        SortCase{"MembersWithoutAContributionAfterThoseWithOne",
                 Mode::DailyContributions,
                 {{"A", MEMBER_ROLE, 0, 0, 0, 0, -1},
                  {"B", MEMBER_ROLE, 0, 0, 0, 0, 40},
                  {"C", MEMBER_ROLE, 0, 0, 0, 0, 5}},
                 "BCA"},
        SortCase{"AnUnknownModeOrdersByRole",
                 static_cast<Mode>(9),
                 {{"A", MEMBER_ROLE, 3}, {"B", LEADER_ROLE, 5}, {"C", MEMBER_ROLE, 1}},
                 "BCA"}),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.Name); });

TEST(ClubRoster, EachModeHasTheNameOfItsSort) {
    EXPECT_EQ(Sorter::SortNameKey(Mode::Default), "CLUB_SORT_ROLE");
    EXPECT_EQ(Sorter::SortNameKey(Mode::DonationCount), "CLUB_SORT_DONATION_COUNT");
    EXPECT_EQ(Sorter::SortNameKey(Mode::LifetimeTitansContributions),
              "CLUB_SORT_CONTRIBUTION_LIFETIME_TITANS");
    // A value outside the enum gets the name of the role sort, in step with the comparison, which
    // orders by role for mode 9.
    EXPECT_EQ(Sorter::SortNameKey(static_cast<Mode>(42)), "CLUB_SORT_ROLE");
    // A sort added to or taken from the list must be matched here.
    EXPECT_EQ(Sorter::CustomSorts().size(), 9u);
}

TEST(ClubRoster, AnEntryTakesTheTotalsOfItsContributor) {
    auto member = NewMessage<ClubRosterEntry>();
    member->mutable_player()->set_id("p1");
    ClubMemberContributor contributor;
    contributor.set_seasonal_contribution(12);
    contributor.set_lifetime_titans_contribution(7);
    // Only two totals are set on the contributor; the daily one, left unset, reads as 0 below.
    const auto entry = New<ClubHubRosterEntry>(member, true, &contributor);
    EXPECT_EQ(entry->SeasonalContribution, 12u);
    EXPECT_EQ(entry->LifetimeTitanContribution, 7u);
    EXPECT_EQ(entry->DailyContribution, 0u);
    EXPECT_TRUE(entry->IsLocalPlayer);
    // A member without a contributor is valid and gets zero totals.
    EXPECT_EQ(New<ClubHubRosterEntry>(member, false, nullptr)->LifetimeContribution, 0u);
}

}  // namespace
}  // namespace Taviolo
