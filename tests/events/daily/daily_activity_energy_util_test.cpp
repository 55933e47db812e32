/*
 * Checks which daily energy gifts are listed and when one can be claimed. Three inputs steer the
 * result: the server clock, the signed-in player's energy trackers and a stub for the feature
 * locks. The stub is bound before the util is resolved from the container, so that the util
 * receives it.
 */
#include "events/daily/model/daily_activity_energy_util.h"
#include "engine/core/lists.h"
#include "framework/features/i_feature_lock_controller.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;

using Gamedata::LockableFeature;

// Reads Locked on each feature query, so a test can change the locks after the util has been
// resolved.
struct FixedLocks final : Object, IFeatureLockController {
    bool IsUnlocked(Type, bool) override { return true; }
    bool IsUnlocked(LockableFeature feature, bool) override { return !Lists::Contains(Locked, feature); }

    std::vector<LockableFeature> Locked;
};

using DailyEnergyGiftTest = TimedContentFixture;

TEST_F(DailyEnergyGiftTest, EachUnlockedEnergyListsItsNextGift) {
    const auto locks = New<FixedLocks>();
    _container->BindInstance<IFeatureLockController>(locks);
    const auto* constants = _gamedata->GetPveEnergyConstants();
    const uint64_t start = 1000 + constants->DailyGiftExpireSeconds();
    SetServerTime(start);
    // Protobuf text accepts angle brackets around messages, which keeps braces free for Format's
    // placeholders.
    SignIn(Format(R"(level: 9999 energy_trackers [<item_id: 51 daily_gifts <start_timestamp: {0}>>,
        <item_id: 50 daily_gifts [<start_timestamp: 1000>, <start_timestamp: 1001 claimed: true>,
                                  <start_timestamp: {1}>, <start_timestamp: {0}>]>])",
                  start + 1, start + 2));
    const auto util = _container->Resolve<DailyActivityEnergyUtil>();

    // Energy 50 comes first although its tracker is second. Its gift from 1000 expires exactly now
    // and the one from 1001 is claimed, so the earlier of start + 1 and start + 2 is next.
    const auto gift = util->GetEnergyData().at(0);
    EXPECT_EQ(gift.StartTimeUtc, DateTime::FromUnixSeconds(start + 1));
    EXPECT_EQ(gift.GiftAmount, List(constants->LevelConstants()).back()->DailyGiftAmount());
    EXPECT_FALSE(util->EnergyGiftClaimable());
    SetServerTime(start + 1);
    EXPECT_TRUE(util->EnergyGiftClaimable());

    // Energy 50 stays while just HeroCampaign is locked and goes once VillainCampaign is too;
    // energy 51 goes with GrandCampaign, and locking DailyEnergyGift empties the list.
    const std::pair<std::vector<LockableFeature>, Ids> cases[] = {
        {{LockableFeature::HeroCampaign}, {50, 51}},
        {{LockableFeature::HeroCampaign, LockableFeature::VillainCampaign}, {51}},
        {{LockableFeature::GrandCampaign}, {50}},
        {{LockableFeature::DailyEnergyGift}, {}},
    };
    for (const auto& [locked, listed] : cases) {
        locks->Locked = locked;
        EXPECT_EQ(Lists::Transform(util->GetEnergyData(), &DailyEnergyGiftListItemData::EnergyItemId),
                  listed);
    }
}

// A gift whose start lies at the end of 64 bits has not expired: its end is not its start plus the wait
// wrapped round to long ago.
TEST_F(DailyEnergyGiftTest, AGiftThatStartsAtTheEndOf64BitsIsStillToCome) {
    _container->BindInstance<IFeatureLockController>(New<FixedLocks>());
    // Later than the end that the wait wraps round to.
    SetServerTime(10'000'000);
    // This start is 616 below 2^64, so adding a wait of 616 seconds or more overflows.
    SignIn("level: 10 energy_trackers <item_id: 50 daily_gifts <start_timestamp: 18446744073709551000>>");
    const auto util = _container->Resolve<DailyActivityEnergyUtil>();

    const auto gifts = util->GetEnergyData();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].EnergyItemId, 50u);
    EXPECT_FALSE(util->EnergyGiftClaimable());
}

}  // namespace

}  // namespace Taviolo
