// The badges of a limited-time arena: its milestones reached and not yet claimed, and its reopening after a
// time closed. Each is made to wait through the sandbox, found counted on every badge that shows it, the
// modes' row of the arena, its row on the schedule and the arena's own screens alike, and counted no longer
// once it is claimed or looked at, also at the next start.

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/milestones/event_milestone_reward_view.h"
#include "framework/badges/badge.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/badge_counts.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// Above the arenas' unlock.
constexpr int ARENAS_LEVEL = 15;
/// The arena's points that the player's battles have earned: past its first two rungs, of 100 and 300, and
/// short of its third, of 600.
constexpr int64_t POINTS_PAST_TWO_RUNGS = 350;
constexpr int64_t HOUR_S = 60 * 60;

/// What a rung of the milestones' track offers.
enum class Rung { Claim, Claimed, NotReached };

void PrintTo(Rung rung, std::ostream* out) {
    *out << (rung == Rung::Claim ? "its claim" : rung == Rung::Claimed ? "claimed" : "not reached");
}

class ArenaBadges : public BadgeCounts {
protected:
    static std::string ArenasKey(const std::string& what) {
        return "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + what;
    }

    /// The sample arena, joined by the player, `sinceS` into its run.
    void OpenTheArena(int64_t sinceS) {
        Server().Edit([sinceS](Sandbox::World& world) {
            world.Number("events.schedule_start") =
                static_cast<int64_t>(world.Now()) - static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - sinceS;
            world.Number(ArenasKey("joined")) = 1;
        });
    }

    /// The player has looked at the arena already: its run new to them is no longer told.
    void LookAtTheArena() {
        EnterTheArena();
        WaitForView("LtaSquadSelectView");
        Settle();
        ExpectEveryBadgeCounted("the arena's squad");
        Tap("HudView.HomeButton");
        WaitForHome();
    }

    /// What the milestones' entry of the arena's footer counts, as it shows.
    int FootersMilestones() { return Counted("LtaSquadSelectView.FooterView._leaderboardProgressWidget"); }

    /// From the arena's squad, its milestones by their entry in the footer.
    void OpenTheMilestonesFromTheFooter() {
        Tap("LtaSquadSelectView.FooterView._leaderboardProgressWidget");
        WaitForState<EventMilestoneRewardGameState>();
        WaitUntil([this] { return IsShowing(RungsRow(0)); }, "the rungs");
        Settle();
        ExpectEveryBadgeCounted("the arena's milestones");
    }

    static std::string RungsRow(int index) {
        return "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[" +
               std::to_string(index) + "]";
    }

    /// What each rung of the personal track offers, in its order: the rows that the list lays, each by its
    /// claim or the mark of its claim.
    std::vector<Rung> Rungs() {
        std::vector<Ref<EventMilestoneRewardListItem>> rows = Lists::Filter(
            FindAll<EventMilestoneRewardListItem>("EventMilestoneRewardView.PersonalRewardsScrollRect"),
            [](const auto& row) { return row->IsVisible(); });
        std::ranges::stable_sort(rows, {}, &EventMilestoneRewardListItem::ListItemDataIndex);
        const auto shows = [](const Ref<EventMilestoneRewardListItem>& row, std::string_view part) {
            const Ref<Transform> found = row->GetTransform()->FindDescendant(part);
            return found && found->GetSceneObject()->IsActiveInHierarchy();
        };
        std::vector<Rung> rungs;
        for (const auto& row : rows) {
            rungs.push_back(shows(row, "_claimButton")        ? Rung::Claim
                            : shows(row, "_claimedIndicator") ? Rung::Claimed
                                                              : Rung::NotReached);
        }
        return rungs;
    }

    void ClaimRung(int index) {
        Server().ClearCalls();
        Tap(RungsRow(index) + "._claimButton");
        Settle();
        AnswerTheAlerts();
        ASSERT_THAT(Server().Calls(), Contains("claim_event_milestone_reward"));
    }

    /// From the milestones, back to the arena's squad.
    void BackToTheSquad() {
        PressBack();
        WaitForState<SquadSelectGameState>();
        WaitForView("LtaSquadSelectView");
        Settle();
    }
};

// Two rungs of the arena's milestones reached, the third not: the arena's rows among the modes and on the
// schedule, the milestones' entry of the arena's footer and the milestones' tab count the two, and each rung
// that waits offers its claim. A rung claimed counts no more, on each of them and at the next start as the
// server tells it; once the last is claimed none counts anything.
TEST_F(ArenaBadges, AnArenasRungsReachedAreCountedOnEveryBadgeUntilEachIsClaimed) {
    SetLevel(ARENAS_LEVEL);
    OpenTheArena(HOUR_S);
    StartAtHome();
    LookAtTheArena();
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0)) << "no rung reached";
    Quit();

    Give(Sandbox::ARENA_POINTS_ID, POINTS_PAST_TWO_RUNGS);
    StartAtHome();
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(2, 2));
    EnterTheArena();
    WaitForView("LtaSquadSelectView");
    Settle();
    EXPECT_EQ(FootersMilestones(), 2);
    OpenTheMilestonesFromTheFooter();
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 2);
    EXPECT_THAT(Rungs(), ElementsAre(Rung::Claim, Rung::Claim, Rung::NotReached));

    ClaimRung(0);
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 1);
    EXPECT_THAT(Rungs(), ElementsAre(Rung::Claimed, Rung::Claim, Rung::NotReached));
    BackToTheSquad();
    EXPECT_EQ(FootersMilestones(), 1);
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1));

    // The rung claimed is the server's to tell at the next start.
    Quit();
    StartAtHome();
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1)) << "at the next start";
    EnterTheArena();
    WaitForView("LtaSquadSelectView");
    Settle();
    EXPECT_EQ(FootersMilestones(), 1);
    OpenTheMilestonesFromTheFooter();
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 1);
    EXPECT_THAT(Rungs(), ElementsAre(Rung::Claimed, Rung::Claim, Rung::NotReached));

    ClaimRung(1);
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 0);
    EXPECT_THAT(Rungs(), ElementsAre(Rung::Claimed, Rung::Claimed, Rung::NotReached));
    BackToTheSquad();
    EXPECT_EQ(FootersMilestones(), 0);
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
}

// A claim that the server refuses gives nothing: the rung still waits, and every badge still counts it.
TEST_F(ArenaBadges, AnArenasRungWhoseClaimIsRefusedIsStillCounted) {
    SetLevel(ARENAS_LEVEL);
    OpenTheArena(HOUR_S);
    Give(Sandbox::ARENA_POINTS_ID, POINTS_PAST_TWO_RUNGS);
    StartAtHome();
    LookAtTheArena();
    EnterTheArena();
    WaitForView("LtaSquadSelectView");
    Settle();
    OpenTheMilestonesFromTheFooter();
    Server().Inject("claim_event_milestone_reward", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to claim event milestone reward");
    ClaimRung(0);
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 2);
    EXPECT_THAT(Rungs(), ElementsAre(Rung::Claim, Rung::Claim, Rung::NotReached));
    BackToTheSquad();
    EXPECT_EQ(FootersMilestones(), 2);
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(2, 2));
}

// The arena reopens after its time closed while the player looks at the modes: the arena's rows among the
// modes and on the schedule tell it, once each, until the player has looked at the arena again; then neither
// does, also at the next start.
TEST_F(ArenaBadges, AnArenaJustReopenedIsCountedUntilItIsLookedAt) {
    SetLevel(ARENAS_LEVEL);
    constexpr int64_t UNTIL_IT_REOPENS_S = 2 * 60;
    OpenTheArena(static_cast<int64_t>(Sandbox::ARENA_CLOSES_AFTER_S + Sandbox::ARENA_CLOSED_FOR_S) -
                 UNTIL_IT_REOPENS_S);
    StartAtHome();
    LookAtTheArena();
    EXPECT_EQ(ArenasBadge(ArenasModeRow()), 0) << "closed";

    Skip(TimeSpan::FromSeconds(static_cast<double>(UNTIL_IT_REOPENS_S + 60)));
    Settle();
    const auto modes = [this] { return FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect").at(1); };
    EXPECT_EQ(ArenasBadge(modes()), 1) << "the modes, as the arena reopens";
    EXPECT_EQ(Counted(modes()), 1) << "the modes, as the arena reopens";
    ExpectEveryBadgeCounted("the modes");
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1));

    EnterTheArena();
    WaitForView("LtaSquadSelectView");
    Settle();
    ExpectEveryBadgeCounted("the arena reopened");
    PressBack();
    WaitForView("PvpModeView");
    Settle();
    EXPECT_EQ(ArenasBadge(modes()), 0) << "the modes, come back to";
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
    Quit();
    StartAtHome();
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0)) << "at the next start";
}

}  // namespace
}  // namespace Taviolo
