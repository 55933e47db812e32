#include "events/daily/widgets/daily_pvp_reward_hosts.h"

#include <gtest/gtest.h>

#include "events/daily/widgets/daily_pvp_reward_helper.h"

namespace Taviolo {
namespace {

TEST(DailyPvpRewardHostsTest, TheNewestOpenRewardAnswersAloneAndNoneWhileAClaimWaits) {
    const auto hosts = New<DailyPvpRewardHosts>();
    const auto squad = New<DailyPvpRewardHelper>();
    const auto tabs = New<DailyPvpRewardHelper>();
    EXPECT_FALSE(hosts->Answers(squad.Get()));

    hosts->Open(squad.Get());
    EXPECT_TRUE(hosts->Answers(squad.Get()));
    hosts->Open(tabs.Get());
    EXPECT_FALSE(hosts->Answers(squad.Get()));
    EXPECT_TRUE(hosts->Answers(tabs.Get()));

    // While the popup's claim waits for its reply, no tap is answered, by either.
    hosts->ClaimSent(tabs.Get());
    EXPECT_TRUE(hosts->IsClaimInFlight());
    EXPECT_FALSE(hosts->Answers(tabs.Get()));
    EXPECT_FALSE(hosts->Answers(squad.Get()));
    // Another's reply does not end it.
    hosts->ClaimEnded(squad.Get());
    EXPECT_TRUE(hosts->IsClaimInFlight());

    // The popup closes before its reply, which it will not hear: the squad's reward answers again.
    hosts->Close(tabs.Get());
    EXPECT_FALSE(hosts->IsClaimInFlight());
    EXPECT_TRUE(hosts->Answers(squad.Get()));

    // A reply ends the claim; reopening the same reward moves it to the top rather than listing it twice.
    hosts->Open(tabs.Get());
    hosts->ClaimSent(tabs.Get());
    hosts->ClaimEnded(tabs.Get());
    EXPECT_TRUE(hosts->Answers(tabs.Get()));
    hosts->Open(squad.Get());
    EXPECT_TRUE(hosts->Answers(squad.Get()));
    hosts->Close(squad.Get());
    EXPECT_TRUE(hosts->Answers(tabs.Get()));
}

}  // namespace
}  // namespace Taviolo
