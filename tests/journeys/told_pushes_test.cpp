// What the server pushes of its own, told as a real network tells it: each kind twice, swapped with the push
// of the kind after it, late (once the screen that was open has closed) and early (what takes a thing back
// before what brings it), over a stop of the tour of home. No exception, no thing shown twice, nothing taken
// back still showing, no popup that the push was not for, and a screen that still leads home.
//
// CI plays a sample by a fixed rule: each kind once, and each way of telling at least once. `scripts/soak`
// plays every kind in every way: TOLD_PUSHES=all. TOLD_PUSH=NAME plays the case of that name again, as
// "ChatLine_Early". Then every push that the server has sent so far comes again, twice, after a stop of the
// tour, as after a reconnect: the client must still hold what the server holds.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/model/player_domain_controller.h"
#include "sandbox/pve/campaign_content.h"
#include "support/told_pushes.h"

namespace Taviolo {
namespace {

using Fault = ToldPushes::Fault;

constexpr std::array FAULTS{Fault::Twice, Fault::Swapped, Fault::Late, Fault::Early};
/// The stops of the tour are taken this far apart from one kind to the next.
constexpr size_t STOP_STRIDE = 5;

struct Case {
    size_t Kind = 0;
    Fault What = Fault::Twice;
    std::string Name;
};

void PrintTo(const Case& one, std::ostream* out) {
    *out << one.Name;
}

std::vector<Case> EveryCase() {
    std::vector<Case> cases;
    const auto& kinds = ToldPushes::Kinds();
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        for (const Fault fault : FAULTS) {
            if (ToldPushes::Suits(kinds[kind], fault)) {
                cases.push_back({kind, fault, ToldPushes::CaseName(kinds[kind], fault)});
            }
        }
    }
    return cases;
}

/// The cases that have found a fault, which the sample plays besides its own.
constexpr std::array FOUND{"FriendlyInvite_Early", "CoopInvite_Twice", "CoopInvite_Early"};

/// Each kind once, its way of telling turning with its place: where that way means nothing for the kind,
/// the next that does.
std::vector<Case> RuledSample() {
    std::vector<Case> cases;
    const auto& kinds = ToldPushes::Kinds();
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        for (size_t turn = 0; turn < FAULTS.size(); ++turn) {
            const Fault fault = FAULTS[(kind + FAULTS.size() - 1 + turn) % FAULTS.size()];
            if (ToldPushes::Suits(kinds[kind], fault)) {
                cases.push_back({kind, fault, ToldPushes::CaseName(kinds[kind], fault)});
                break;
            }
        }
    }
    return cases;
}

std::vector<Case> Sample() {
    std::vector<Case> cases = RuledSample();
    for (const std::string_view name : FOUND) {
        const std::vector<Case> every = EveryCase();
        const auto found =
            std::ranges::find_if(every, [name](const Case& each) { return each.Name == name; });
        if (found == every.end()) {
            throw std::invalid_argument("no such case: " + std::string(name));
        }
        if (std::ranges::none_of(cases, [name](const Case& each) { return each.Name == name; })) {
            cases.push_back(*found);
        }
    }
    return cases;
}

std::vector<Case> Cases() {
    if (const char* all = std::getenv("TOLD_PUSHES"); all != nullptr && std::string(all) == "all") {
        return EveryCase();
    }
    if (const char* one = std::getenv("TOLD_PUSH")) {
        for (const Case& each : EveryCase()) {
            if (each.Name == one) {
                return {each};
            }
        }
        throw std::invalid_argument("no such case: " + std::string(one));
    }
    return Sample();
}

class ToldPush : public ToldPushes, public testing::WithParamInterface<Case> {};

TEST_P(ToldPush, LeavesNothingShownTwiceTakenBackOrStranded) {
    const Case& one = GetParam();
    HoldTheGainsToWhatIsKept();
    if (Kinds()[one.Kind].IsForAMember) {
        JoinLanternKeepers();
    }
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    ASSERT_FALSE(stops.empty()) << DescribeScreen();
    Tell(Kinds()[one.Kind], one.What, stops[(one.Kind * STOP_STRIDE) % stops.size()]);
}

INSTANTIATE_TEST_SUITE_P(Kind, ToldPush, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

/// The stops of the tour after which the pushes come again: a sample in CI, every stop in `scripts/soak`
/// (TOLD_PUSH_STOPS=N, the number of widgets that home shows), one again with TOLD_PUSH_STOP=N.
std::vector<int> AgainStops() {
    if (const char* one = std::getenv("TOLD_PUSH_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("TOLD_PUSH_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    return {0, 7};
}

class PushedAgain : public ToldPushes, public testing::WithParamInterface<int> {};

TEST_P(PushedAgain, LeavesTheClientAsTheServerHoldsIt) {
    HoldTheGainsToWhatIsKept();
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows fewer widgets";
    }
    PushAgainAfter(stops[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Home, PushedAgain, testing::ValuesIn(AgainStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// A win pushes the opening of the battle after it, with no stars yet. Told late, after that battle's own
/// win, it takes none of the stars won there away.
TEST_F(ToldPushes, AnOpeningToldLateAfterTheBattlesWinKeepsItsStars) {
    HoldTheGainsToWhatIsKept();
    SetLevel(10);
    StartAtHome();
    std::vector<serverproto::CampaignIdentifier> battles;
    const uint64_t campaign = 10001;  // The heroes' campaign.
    Server().Edit([&](Sandbox::World& world) { battles = Sandbox::BattlesToWin(world, campaign, 1); });
    ASSERT_EQ(battles.size(), 1u);
    const size_t before = Server().SentPushes().size();
    Server().Edit([&](Sandbox::World& world) { Sandbox::WinOutright(world, battles[0], 3); });
    Settle();
    Sandbox::DynamicMessage opening;
    serverproto::CampaignProgress opened;
    const std::vector<Sandbox::DynamicMessage> sent = Server().SentPushes();
    for (size_t index = before; index < sent.size() && !opened.has_campaign_identifier(); ++index) {
        serverproto::CampaignProgress progress;
        if (sent[index].type() == serverproto::CAMPAIGN_PROGRESS_DYNAMIC_MESSAGE &&
            progress.ParseFromString(sent[index].payload()) && progress.star_level() == 0) {
            opening = sent[index];
            opened = progress;
        }
    }
    ASSERT_TRUE(opened.has_campaign_identifier()) << "the win opened no battle";
    Server().Edit(
        [&](Sandbox::World& world) { Sandbox::WinOutright(world, opened.campaign_identifier(), 3); });
    Settle();
    Server().PushAgain({opening});
    Settle();
    const auto progress = Get<PlayerDomainController>()->GetCampaignProgress(opened.campaign_identifier());
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->star_level(), 3u);
}

/// The sample's rule takes every kind once, and every way of telling at least once.
TEST(ToldPushSample, TakesEachKindAndEachWayOfTelling) {
    const std::vector<Case> sample = RuledSample();
    EXPECT_EQ(sample.size(), ToldPushes::Kinds().size());
    for (const Fault fault : FAULTS) {
        EXPECT_TRUE(std::ranges::any_of(sample, [fault](const Case& each) { return each.What == fault; }))
            << ToldPushes::NameOf(fault);
    }
}

}  // namespace
}  // namespace Taviolo
