// Every way a battle of the locally played modes ends, won or given up, leads to a results screen on which no
// captioned box stands with nothing in it.

#include "journeys/coop_journey.h"
#include "support/results_screens.h"

namespace Taviolo {
namespace {

class ResultsBoxes;

/// A mode's battle, the way it ends, and the screen that shows then.
struct EndedWay {
    std::string Name;
    /// Gives the path of the button that starts the battle.
    std::function<std::string(ResultsBoxes&)> OpenSquad;
    bool Retreat = false;

    friend void PrintTo(const EndedWay& way, std::ostream* out) { *out << way.Name; }
};

class ResultsBoxes : public CoopJourney, public testing::WithParamInterface<EndedWay> {
public:
    static std::vector<EndedWay> Ways() {
        struct Mode {
            std::string Name;
            std::function<std::string(ResultsBoxes&)> OpenSquad;
            bool CanWin = true;
            bool CanRetreat = true;
        };
        // A raid's won battle leads to its progress, not to these screens; a co-op battle offers no retreat.
        const std::vector<Mode> modes{
            {"Campaign", &ResultsBoxes::OpenCampaignSquadButton},
            {"Tower", &ResultsBoxes::OpenTowerFloorSquad},
            {"ClubDungeon", &ResultsBoxes::OpenClubDungeonSquad},
            {"Expedition", &ResultsBoxes::OpenExpeditionSquad},
            {"Raid", &ResultsBoxes::OpenRaidSquad, false},
            {"Coop", &ResultsBoxes::OpenCoopSquadButton, true, false},
        };
        std::vector<EndedWay> ways;
        for (const Mode& mode : modes) {
            if (mode.CanWin) {
                ways.push_back({mode.Name + "Won", mode.OpenSquad, false});
            }
            if (mode.CanRetreat) {
                ways.push_back({mode.Name + "Retreated", mode.OpenSquad, true});
            }
        }
        return ways;
    }

protected:
    std::string OpenCampaignSquadButton() {
        OpenCampaignSquad({HERO_CAMPAIGN, 0, 1, 0});
        return "SquadSelectView.BattleButton";
    }

    std::string OpenCoopSquadButton() {
        OpenCoopSquad();
        return "SquadSelectView.BattleButton";
    }

    void Retreat() {
        Tap("BattleAutoBattleView.MenuButton");
        Tap("BattleMenuView.QuitButton");
        Tap("DialogView.CancelButton");
        WaitForTheEnd();
    }
};

TEST_P(ResultsBoxes, NoCaptionedBoxStandsEmpty) {
    const EndedWay& way = GetParam();
    Tap(way.OpenSquad(*this));
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ASSERT_TRUE(WaitForTurn());
    if (way.Retreat) {
        Retreat();
    } else {
        FightToTheEnd();
    }
    const std::string view = way.Retreat ? "BattleDefeatView" : "BattleVictoryView";
    WaitForView(view);
    Wait(1);
    EXPECT_THAT(ResultsScreens::EmptyCaptionedBoxes(View(view)), testing::IsEmpty());
}

// A battle beaten, and one forfeited on the battle server, of the mode that gives gold only for a win.
TEST_F(ResultsBoxes, ABattleLostOrForfeitedShowsNoCaptionedBoxEmpty) {
    StartBattle({.Waves = {{GLOOMWYRM}}, .SquadLevel = 1, .EnemyLevel = 60});
    FightToTheEnd();
    WaitForView("BattleDefeatView");
    Wait(1);
    EXPECT_THAT(ResultsScreens::EmptyCaptionedBoxes(View("BattleDefeatView")), testing::IsEmpty())
        << "beaten";
    PhotographAtEveryShape("results_lost_nothing_given");
    Tap("BattleDefeatView.ContinueButton");
    WaitForHome();

    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    Retreat();
    WaitForView("BattleDefeatView");
    Wait(1);
    EXPECT_EQ(Text("BattleDefeatView.EndReasonLabel"), "The battle was forfeited.");
    EXPECT_THAT(ResultsScreens::EmptyCaptionedBoxes(View("BattleDefeatView")), testing::IsEmpty())
        << "forfeited";
}

INSTANTIATE_TEST_SUITE_P(Each, ResultsBoxes, testing::ValuesIn(ResultsBoxes::Ways()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
