// Attribution milestones and the campaign tools' picture of the player, as the phone's plug-ins receive them.

#include "engine/core/clock.h"
#include "sdk/kelvo_sdk_controller.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using namespace testing;
using Plosk::NativeArguments;
using Plosk::NativeValue;
using enum KelvoSdkAppTrackingEvent;

class Attribution : public Journey {
protected:
    KelvoSdkController& Sdk() { return *Get<KelvoSdkController>(); }

    /// The milestones sent so far: the app-tracking events that carry a name and nothing else.
    std::vector<std::string> Milestones() {
        std::vector<std::string> names;
        for (const NativeArguments& call : Plugins().AppTracking->CallsOf("logEvent")) {
            if (call.size() == 1) {
                names.push_back(call.front().As<std::string>());
            }
        }
        return names;
    }

    /// What a milestone sends, beyond what was sent before it.
    std::vector<std::string> Track(KelvoSdkAppTrackingEvent event, int32_t value) {
        const size_t before = Milestones().size();
        Dispatch(DKelvoSdkLogAppTrackingEventAction{event, value});
        const std::vector<std::string> after = Milestones();
        return {after.begin() + static_cast<ptrdiff_t>(before), after.end()};
    }

    /// The values that the marketing plug-in has been given for one attribute, in order.
    std::vector<NativeValue> Sent(const std::string& key) {
        std::vector<NativeValue> values;
        for (const NativeArguments& call : Plugins().Marketing->CallsOf("setUserAttribute")) {
            if (call.size() == 2 && call[0] == NativeValue(key)) {
                values.push_back(call[1]);
            }
        }
        return values;
    }
};

TEST_F(Attribution, MilestonesGoOutByNameAndTheOneTimeOnesOnlyOnce) {
    StartAtHome();
    struct Case {
        KelvoSdkAppTrackingEvent Event;
        int32_t Value;
        std::vector<std::string> Sent;
    };
    const Case cases[] = {
        {PlayerLeveled, 4, {"tutorial_complete", "Reach Level 4"}},
        {PlayerLeveled, 5, {"Reach Level 5"}},
        {UnitLeveled, 11, {}},
        {UnitLeveled, 12, {"Reach Level 12"}},
        {UnitLeveled, 12, {}},
        {UnitPromoted, 2, {}},
        {UnitPromoted, 3, {"Obtain a 3 star character"}},
        {UnitPromoted, 3, {}},
        // A unit unlocked at three stars counts as a promotion, which was sent already.
        {UnitUnlocked, 3, {}},
        {UnitTiered, 3, {"Upgrade an enchantment to tier 3"}},
        {UnitTiered, 3, {}},
        {JoinedClub, 0, {"join_group"}},
        {JoinedClub, 0, {"join_group"}},
        {DailyPvpPackOpened, 0, {"Opened an arena pack"}},
        {DailyPvpPackOpened, 0, {}},
        {DailyRewardCompleted, 0, {"Complete a daily reward offer"}},
        {DailyRewardCompleted, 0, {"Complete a daily reward offer"}},
        {PurchaseIapOnDayOne, 0, {"Purchase an IAP pack on day one"}},
        {PurchasedPassholder, 0, {"Purchase passholder"}},
        {PurchasedPassholder, 0, {}},
        {Character4StarAndGearTier3, 0, {"Character is 4 star and gear tier 3"}},
        {Character4StarAndGearTier3, 0, {}},
        {Purchased20DollarGemPack, 0, {"Purchased $20 gem pack"}},
        {Purchased20DollarGemPack, 0, {}},
        {Purchased5DollarStarterPack, 0, {"Purchased $5 starter pack"}},
        {Purchased5DollarStarterPack, 0, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Track(each.Event, each.Value), each.Sent) << EnumName(each.Event) << " " << each.Value;
    }

    // The one-time milestones are remembered for the player across restarts; the others are not.
    Restart();
    EXPECT_THAT(Track(DailyPvpPackOpened, 0), IsEmpty());
    EXPECT_THAT(Track(UnitLeveled, 12), IsEmpty());
    EXPECT_THAT(Track(JoinedClub, 0), ElementsAre("join_group"));
}

TEST_F(Attribution, AnAttributeIsSentOnlyWhenItDiffersFromTheLastOneSent) {
    StartAtHome();
    Sdk().SetUserAttribute("PROBE_LEVEL", int64_t{10});
    Sdk().SetUserAttribute("PROBE_LEVEL", int64_t{10});
    EXPECT_THAT(Sent("PROBE_LEVEL"), ElementsAre(NativeValue(int64_t{10})));

    // A value never sent goes out even when it is the type's default.
    Sdk().SetUserAttribute("PROBE_FLAG", false);
    EXPECT_THAT(Sent("PROBE_FLAG"), ElementsAre(NativeValue(false)));

    for (int round = 0; round < 3; ++round) {
        Sdk().IncrementUserAttribute("PROBE_STREAK", int32_t{2});
    }
    EXPECT_THAT(Sent("PROBE_STREAK"),
                ElementsAre(NativeValue(int64_t{2}), NativeValue(int64_t{4}), NativeValue(int64_t{6})));
    // A total kept in 32 bits stands at their end once it reaches it, and never wraps below zero.
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    for (int round = 0; round < 3; ++round) {
        Sdk().IncrementUserAttribute("PROBE_WINS", largest);
    }
    EXPECT_THAT(Sent("PROBE_WINS"), Each(NativeValue(int64_t{largest})));
    EXPECT_THAT(Sent("PROBE_WINS"), SizeIs(3));

    // Dates count in whole seconds.
    const DateTime second = DateTime::FromUnixSeconds(1'800'000'000);
    Sdk().SetUserAttribute("PROBE_TS", second);
    Sdk().SetUserAttribute("PROBE_TS", second.AddMilliseconds(400));
    Sdk().SetUserAttribute("PROBE_TS", second.AddMilliseconds(1000));
    EXPECT_THAT(Sent("PROBE_TS"),
                ElementsAre(NativeValue(int64_t{1'800'000'000}), NativeValue(int64_t{1'800'000'001})));

    // What was sent is remembered for the player across restarts.
    Restart();
    Sdk().SetUserAttribute("PROBE_LEVEL", int64_t{10});
    Sdk().SetUserAttribute("PROBE_LEVEL", int64_t{11});
    EXPECT_THAT(Sent("PROBE_LEVEL"), ElementsAre(NativeValue(int64_t{10}), NativeValue(int64_t{11})));
}

TEST_F(Attribution, ThePlayerRecordGivesTheCampaignToolsWhoThePlayerIs) {
    StartAtHome();
    const Serverproto::Player& player = Server().Player();
    const NativeValue id(player.id());
    EXPECT_THAT(Plugins().Marketing->CallsOf("setUserID"), Contains(ElementsAre(id)));
    EXPECT_THAT(Plugins().Marketing->CallsOf("setAlias"),
                Contains(ElementsAre(NativeValue(std::string("username")), NativeValue(player.username()))));
    // Each attribute goes out in the form its type takes: a whole number as 64 bits, also from 32.
    EXPECT_THAT(Sent("LEVEL"), ElementsAre(NativeValue(static_cast<int64_t>(player.level()))));
    EXPECT_THAT(Sent("GUILD_STATUS"), ElementsAre(NativeValue(!player.club_id().empty())));
    EXPECT_THAT(Sent("IS_SPENDER"), ElementsAre(NativeValue(player.is_spender())));
    EXPECT_THAT(Sent("PASSHOLDER_TIER"), ElementsAre(NativeValue(int64_t{1})));
    ASSERT_THAT(Sent("DAYS_SINCE_CREATION"), Not(IsEmpty()));
    EXPECT_GE(Sent("DAYS_SINCE_CREATION").back().As<double>(), 0.0);
}

}  // namespace
}  // namespace Taviolo
