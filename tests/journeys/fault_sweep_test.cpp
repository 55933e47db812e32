// The path from launch through home to a won battle, played again for each request that it makes, with
// that one request failing: by an error code, by never being answered, by a dropped connection, by a
// garbled payload, by an empty one and by an answer that trickles a byte a second. Each run must end where a
// player can go on.
//
// CI plays a sample. `scripts/soak` plays every request, by telling this how many the path makes:
// SWEEP_REQUESTS=N. SWEEP_CASE=KIND:NUMBER plays one case again.

#include <cstdlib>

#include "battle/squad/squad_select_game_state.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "sandbox/core/inventory.h"
#include "support/battle_journey.h"
#include "support/kind_names.h"

namespace Taviolo {
namespace {

using Kind = Fault::Kind;

/// The ways in which a request fails, by the names that their cases carry.
constexpr std::array SWEPT = std::to_array<KindName<Kind>>({
    {Kind::Fail, "Error"},
    {Kind::TimeOut, "TimeOut"},
    {Kind::Drop, "Dropped"},
    {Kind::Garble, "Garbled"},
    {Kind::Empty, "Empty"},
    {Kind::Trickle, "Trickled"},
});

/// One request of the path, failed in one way.
struct Case {
    Kind What{};
    int Request = 0;
};

std::string NameOf(Kind kind) {
    return std::string(NameIn(SWEPT, kind, "Late"));
}

Fault Make(Kind kind) {
    switch (kind) {
        case Kind::Fail:
            return Fault::Fail(Serverproto::Error);
        case Kind::TimeOut:
            return Fault::TimeOut();
        case Kind::Drop:
            return Fault::Drop();
        case Kind::Garble:
            return Fault::Garble();
        case Kind::Empty:
            return Fault::Empty();
        case Kind::Trickle:
            return Fault::Trickle();
        case Kind::Delay:
        case Kind::Ignore:
        case Kind::Stall:
        case Kind::Hold:
        case Kind::Cut:
            break;
    }
    return Fault::Delay(TimeSpan::FromSeconds(5));
}

/// A spread of requests over the launch, home and the battle, each failed in another way.
std::vector<Case> Cases() {
    if (const char* one = std::getenv("SWEEP_CASE")) {
        const std::string text = one;
        const size_t colon = text.find(':');
        if (const auto kind = KindNamed(SWEPT, std::string_view(text).substr(0, colon))) {
            return {{*kind, std::stoi(text.substr(colon + 1))}};
        }
        throw std::invalid_argument("SWEEP_CASE is KIND:NUMBER, such as Garbled:12");
    }
    std::vector<Case> cases;
    if (const char* requests = std::getenv("SWEEP_REQUESTS")) {
        for (int request = 0; request < std::stoi(requests); ++request) {
            for (const KindName<Kind>& kind : SWEPT) {
                cases.push_back({kind.What, request});
            }
        }
        return cases;
    }
    constexpr std::array SAMPLE{2, 9, 17, 26, 34, 43};
    for (size_t index = 0; index < SAMPLE.size(); ++index) {
        cases.push_back({SWEPT[index % SWEPT.size()].What, SAMPLE[index]});
    }
    // Those that have found a fault: the campaign's details, empty and dropped.
    cases.push_back({Kind::Empty, 28});
    cases.push_back({Kind::Drop, 28});
    return cases;
}

class ThePath : public BattleJourney {
protected:
    ThePath() {
        // Heroes strong enough to win the campaign's first battles.
        Server().Edit([](World& world) { RaiseToWinning(world); });
    }

    /// Launch, home, the campaign's next battle, won, and back on the campaign's map. Says where it stopped.
    std::string PlayThePath() {
        std::string step = "home";
        try {
            StartAtHome();
            step = "the battle selection";
            Tap("HomeView.BattleButton");
            WaitForView("HomeBattleSelectionView");
            Tap("HomeBattleSelectionView.GrandButton");
            WaitForState<CampaignSelectorGameState>();
            step = "the campaign";
            TapText("The Heroes' Road");
            WaitForState<CampaignGameState>();
            WaitForView("CampaignNodeDetailsView");
            step = "the squad";
            Tap("CampaignNodeDetailsView.SelectHeroesButton");
            WaitForState<SquadSelectGameState>();
            step = "the battle";
            Tap("SquadSelectView.BattleButton");
            WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                      "the battle");
            FightToTheEnd();
            step = "the victory";
            WaitUntil([this] { return View("BattleVictoryView") || View("PlayerLevelUpView"); },
                      "the victory");
            if (View("PlayerLevelUpView")) {
                WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level's card");
                Tap("PlayerLevelUpView.CloseHandlers[0]");
            }
            Tap("BattleVictoryView.ContinueButton");
            step = "the map again";
            WaitForState<CampaignGameState>();
            return "";
        } catch (const std::exception& stop) {
            return step + ": " + stop.what();
        }
    }

    /// Nothing covers the screen for good, and what a dialog asks can be answered.
    void ExpectUsable(Kind kind) {
        // A download that stalls or trickles is given up by the client only after a while.
        Wait(kind == Kind::TimeOut || kind == Kind::Trickle ? Fault::STALL_S + PATIENCE_S : PATIENCE_S);
        for (int dialog = 0; dialog < 3 && (View("DialogView") || View("SystemDialogView")); ++dialog) {
            const auto buttons = Reachable();
            ASSERT_FALSE(buttons.empty()) << "A dialog that cannot be answered. " << DescribeScreen();
            User().Tap(buttons.front());
            Wait(PATIENCE_S);
        }
        EXPECT_FALSE(View("LoadingScrimView")) << "A scrim stays up. " << DescribeScreen();
        EXPECT_TRUE(CanTapAnything()) << "Nothing can be tapped. " << DescribeScreen();
    }

    /// The client never holds more of anything than the server has given.
    void ExpectNothingCountedTwice() {
        const serverproto::Player player = Server().Player();
        const Ref<PlayerDomainController> client = Get<PlayerDomainController>();
        for (const auto& item : client->Record().item_inventory()) {
            int64_t given = 0;
            for (const auto& held : player.item_inventory()) {
                given += held.id() == item.id() ? held.count() : 0;
            }
            EXPECT_LE(item.count(), given) << "item " << item.id();
        }
    }
};

class FaultSweep : public ThePath, public testing::WithParamInterface<Case> {};

TEST_P(FaultSweep, ThePathToAWonBattle) {
    const auto [kind, request] = GetParam();
    AllowErrors();
    BecomeReturningPlayer();
    Server().InjectAt(request, Make(kind));
    const std::string stop = PlayThePath();
    const std::vector<std::string> requests = Server().Requests();
    ASSERT_GT(requests.size(), request) << "The path made only " << requests.size() << " requests";
    SCOPED_TRACE("The request was " + requests[request] + ". " +
                 (stop.empty() ? "The path went on to its end" : "The path stopped at " + stop));
    ExpectUsable(kind);
    ExpectNothingCountedTwice();
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Request, FaultSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return NameOf(info.param.What) + "_" + std::to_string(info.param.Request);
                         });

/// Counts the path's requests for `scripts/soak`, and shows that it can be played at all.
TEST_F(ThePath, IsWonWithNoFault) {
    const std::string stop = PlayThePath();
    EXPECT_EQ(stop, "");
    std::cout << "The path makes " << Server().Requests().size() << " requests\n";
}

}  // namespace
}  // namespace Taviolo
