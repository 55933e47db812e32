// The badges of a limited-time arena, its milestones reached and not yet claimed and its reopening after a
// time closed, and of a friend's challenge that the player missed. Each is made to wait through the sandbox,
// found counted on every badge that shows it, the modes' row of the arena, its row on the schedule, the
// arena's own screens and the friendly challenges' ways in alike, and counted no longer once it is claimed or
// looked at, also at the next start; a claim or a reset that the server refuses leaves its count.

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/milestones/event_milestone_reward_view.h"
#include "events/screen/event_group_list_item.h"
#include "framework/badges/badge.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/friendly_challenges.h"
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

    /// From home, into the arena's squad.
    void EnterTheArenasSquad() {
        EnterTheArena();
        WaitForView("LtaSquadSelectView");
        Settle();
    }

    /// The player has looked at the arena already: its run new to them is no longer told.
    void LookAtTheArena() {
        EnterTheArenasSquad();
        ExpectEveryBadgeCounted("the arena's squad");
        Tap("HudView.HomeButton");
        WaitForHome();
    }

    /// What the milestones' entry of the arena's footer counts, as it shows.
    int FootersMilestones() { return Counted("LtaSquadSelectView.FooterView._leaderboardProgressWidget"); }

    /// What the milestones' entry of the footer of the arena's tabs counts, as it shows: the tabs opened over
    /// the arena's squad, and closed again.
    int TabsFootersMilestones() {
        Tap("LtaPvpLobbyView.UnitsButton");
        WaitForView("LtaUnitsRewardsTabFooterView");
        Settle();
        ExpectEveryBadgeCounted("the arena's tabs");
        const int count = Counted("LtaUnitsRewardsTabFooterView.FooterView._leaderboardProgressWidget");
        Tap("LtaUnitsRewardsTabView.ScrimButton");
        WaitUntilGone("LtaUnitsRewardsTabFooterView");
        Settle();
        return count;
    }

    /// From the arena's squad, its milestones by their entry in the footer.
    void OpenTheMilestonesFromTheFooter() {
        Tap("LtaSquadSelectView.FooterView._leaderboardProgressWidget");
        WaitForState<EventMilestoneRewardGameState>();
        WaitUntil([this] { return IsShowing(PersonalRungsRow(0)); }, "the rungs");
        Settle();
        ExpectEveryBadgeCounted("the arena's milestones");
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

    /// From the milestones, back to the arena's squad.
    void BackToTheSquad() {
        PressBack();
        WaitForState<SquadSelectGameState>();
        WaitForView("LtaSquadSelectView");
        Settle();
    }

    /// On the milestones: the personal track's tab counts `waiting`, and its rungs offer `rungs`.
    void ExpectTheMilestones(int waiting, const std::vector<Rung>& rungs, std::string_view when) {
        EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), waiting) << when;
        EXPECT_THAT(Rungs(), testing::ElementsAreArray(rungs)) << when;
    }

    /// From the milestones back to the arena's squad, whose footer counts `waiting`, and home, where the
    /// arena's rows among the modes and on the schedule count it too.
    void ExpectCountedBackInTheSquadAndFromHome(int waiting, std::string_view when) {
        BackToTheSquad();
        EXPECT_EQ(FootersMilestones(), waiting) << when;
        EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(waiting, waiting)) << when;
    }

    /// The arena's row among the modes that show.
    Ref<PvpModeListItem> ModesArenaRow() {
        return FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect").at(1);
    }

    /// From the modes, into the arena's squad and back: what its run told counts no more, among the modes,
    /// from home and at the next start.
    void EnterTheArenaAndExpectItCountedNoMore() {
        EnterTheArenasSquad();
        ExpectEveryBadgeCounted("the arena entered");
        PressBack();
        WaitForView("PvpModeView");
        Settle();
        EXPECT_EQ(ArenasBadge(ModesArenaRow()), 0) << "the modes, come back to";
        EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
        Quit();
        StartAtHome();
        EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0)) << "at the next start";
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
    EnterTheArenasSquad();
    EXPECT_EQ(FootersMilestones(), 2);
    EXPECT_EQ(TabsFootersMilestones(), 2);
    OpenTheMilestonesFromTheFooter();
    ExpectTheMilestones(2, {Rung::Claim, Rung::Claim, Rung::NotReached}, "two rungs reached");

    ClaimPersonalRung(0);
    ExpectTheMilestones(1, {Rung::Claimed, Rung::Claim, Rung::NotReached}, "the first claimed");
    ExpectCountedBackInTheSquadAndFromHome(1, "the first claimed");

    // The rung claimed is the server's to tell at the next start.
    Quit();
    StartAtHome();
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1)) << "at the next start";
    EnterTheArenasSquad();
    EXPECT_EQ(FootersMilestones(), 1);
    OpenTheMilestonesFromTheFooter();
    ExpectTheMilestones(1, {Rung::Claimed, Rung::Claim, Rung::NotReached}, "at the next start");

    ClaimPersonalRung(1);
    ExpectTheMilestones(0, {Rung::Claimed, Rung::Claimed, Rung::NotReached}, "both claimed");
    BackToTheSquad();
    EXPECT_EQ(FootersMilestones(), 0);
    EXPECT_EQ(TabsFootersMilestones(), 0);
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
}

// The arena's battle earns the points of a second rung: the milestones' entry of its results counts the two
// that wait, and so does the footer of the arena's squad once the player is back in it.
TEST_F(ArenaBadges, AnArenasRungReachedInABattleIsCountedOnItsResults) {
    /// Past the first rung, of 100, and short of the second, of 300, by less than the least that a battle
    /// lost earns.
    constexpr int64_t SHORT_OF_THE_SECOND_RUNG = 290;
    SetLevel(ARENAS_LEVEL);
    OpenTheArena(HOUR_S);
    Give(Sandbox::ARENA_POINTS_ID, SHORT_OF_THE_SECOND_RUNG);
    StartAtHome();
    EnterTheArenasSquad();
    EXPECT_EQ(FootersMilestones(), 1);

    Tap("LtaSquadSelectView.FooterView._battleButton");
    WaitUntil(
        [this] {
            return IsIn<LtaPvpBattleGameState>() && !View("BattleStateTransitionView") &&
                   !View("LtaBattleStateTransitionView");
        },
        "the arena's battle");
    FightToTheEnd();
    WaitForView("LtaPvpBattleResultsView");
    Settle();
    ASSERT_GE(Get<PlayerDomainController>()->GetItemCount(Sandbox::ARENA_POINTS_ID), 300);
    ExpectEveryBadgeCounted("the arena's results");
    EXPECT_EQ(Counted("LtaPvpBattleResultsView.LeaderBoardProgressWidget"), 2);
    Tap("LtaPvpBattleResultsView.ConfirmButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
    Settle();
    EXPECT_EQ(FootersMilestones(), 2);
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(2, 2));
}

// A claim that the server refuses gives nothing: the rung still waits, and every badge still counts it.
TEST_F(ArenaBadges, AnArenasRungWhoseClaimIsRefusedIsStillCounted) {
    SetLevel(ARENAS_LEVEL);
    OpenTheArena(HOUR_S);
    Give(Sandbox::ARENA_POINTS_ID, POINTS_PAST_TWO_RUNGS);
    StartAtHome();
    LookAtTheArena();
    EnterTheArenasSquad();
    OpenTheMilestonesFromTheFooter();
    Server().Inject("claim_event_milestone_reward", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to claim event milestone reward");
    ClaimPersonalRung(0);
    ExpectTheMilestones(2, {Rung::Claim, Rung::Claim, Rung::NotReached}, "the claim refused");
    ExpectCountedBackInTheSquadAndFromHome(2, "the claim refused");
}

// A rung reached and left unclaimed as the arena's run ends can be claimed no more, and the server hands it
// out by itself: the arena's rows count it while the run lasts, and no longer once it has ended under the
// player's eyes, nor on the schedule.
TEST_F(ArenaBadges, AnArenasRungLeftUnclaimedAtItsEndIsCountedNoMore) {
    constexpr int64_t RUN_S = 3 * 24 * HOUR_S;
    constexpr int64_t UNTIL_IT_ENDS_S = 2 * 60;
    SetLevel(ARENAS_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - RUN_S +
                                                UNTIL_IT_ENDS_S;
    });
    Give(Sandbox::ARENA_POINTS_ID, POINTS_PAST_TWO_RUNGS);
    StartAtHome();
    LookAtTheArena();
    EXPECT_EQ(ArenasBadge(ArenasModeRow()), 2) << "the run's last minutes";

    Skip(TimeSpan::FromSeconds(static_cast<double>(UNTIL_IT_ENDS_S + 60)));
    Settle();
    EXPECT_EQ(ArenasBadge(ModesArenaRow()), 0) << "the modes, as the run ends";
    ExpectEveryBadgeCounted("the modes of a run ended");
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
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
    EXPECT_EQ(ArenasBadge(ModesArenaRow()), 1) << "the modes, as the arena reopens";
    EXPECT_EQ(Counted(ModesArenaRow()), 1) << "the modes, as the arena reopens";
    ExpectEveryBadgeCounted("the modes");
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1));

    EnterTheArenaAndExpectItCountedNoMore();
}

// The arena opens while the player, who looked at its preview, looks at the modes: its rows among the modes
// and on the schedule tell that its run is new to the player, once each, until the player has entered it;
// then neither does, also at the next start.
TEST_F(ArenaBadges, AnArenaJustOpenedIsCountedUntilItIsEntered) {
    SetLevel(ARENAS_LEVEL);
    StartAtHome();
    OpenTheSchedule();
    LookAtTheArenasPreview(ScheduledRowOf(Sandbox::CINDER_ARENA_ID));
    EXPECT_EQ(ArenasBadge(ScheduledRowOf(Sandbox::CINDER_ARENA_ID)), 0) << "the preview looked at";
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_EQ(ArenasBadge(ArenasModeRow()), 0) << "the preview looked at";

    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    Settle();
    EXPECT_EQ(ArenasBadge(ModesArenaRow()), 1) << "the modes, as the arena opens";
    ExpectEveryBadgeCounted("the modes");
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1));

    EnterTheArenaAndExpectItCountedNoMore();
}

/// The friendly challenges' badges, of a friend's challenge that the player missed.
class MissedChallengeBadges : public BadgeCounts {
protected:
    /// What each badge of a missed challenge counts, as it shows, from home: the social area's tab of the
    /// challenges, the battle choice's friendly card, the friendly mode's way in, and the friends' tab of the
    /// challenges while the friends show. Leaves the player on the challenges, as the friendly mode opens
    /// them.
    std::vector<int> MissedFromHome() {
        std::vector<int> counts;
        Tap("HomeView.SocialButton");
        WaitForView("SocialTabView");
        Settle();
        ExpectEveryBadgeCounted("the social area");
        counts.push_back(Counted("SocialTabView.SocialPvpTab"));
        Tap("HudView.HomeButton");
        WaitForHome();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Settle();
        counts.push_back(Counted("HomeBattleSelectionView.SocialPvpButton"));
        Tap("HomeBattleSelectionView.SocialPvpButton");
        WaitForView("SocialPvpModeView");
        Settle();
        ExpectEveryBadgeCounted("the friendly mode");
        counts.push_back(Counted("SocialPvpModeView.EnterSocialPvp"));
        Tap("SocialPvpModeView.EnterSocialPvp");
        WaitForView("FriendsView");
        Settle();
        Tap("FriendsView.FriendsToggle");
        Settle();
        ExpectEveryBadgeCounted("the friends, beside the challenges");
        counts.push_back(Counted("FriendsView.SocialPvpToggle"));
        Tap("FriendsView.SocialPvpToggle");
        Settle();
        return counts;
    }
};

// A friend's challenge that the player lets run out unanswered is one more missed, besides the one by which
// the friend who is away missed the player before: every badge of the friendly challenges counts the two.
// Once the challenges have been looked at and left, none counts them, also at the next start.
TEST_F(MissedChallengeBadges, AChallengeLeftToRunOutIsCountedUntilTheChallengesAreLookedAt) {
    constexpr int FRIENDS_LEVEL = 8;
    /// Longer than a friend's challenge stands unanswered.
    constexpr double PAST_THE_CHALLENGE_S = 5 * 60;
    SetLevel(FRIENDS_LEVEL);
    StartAtHome();
    EXPECT_THAT(MissedFromHome(), ElementsAre(1, 1, 1, 1)) << "the challenge missed before";
    Tap("HudView.HomeButton");
    WaitForHome();

    Server().Edit([](Sandbox::World& world) { Sandbox::FriendChallengesThePlayer(world, 0); });
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView"); }, "the challenge");
    Skip(TimeSpan::FromSeconds(PAST_THE_CHALLENGE_S));
    Settle();
    EXPECT_THAT(MissedFromHome(), ElementsAre(2, 2, 2, 2));

    Server().ClearCalls();
    Tap("HudView.BackButton");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("reset_missed_social_pvp_invites"));
    WaitForView("SocialPvpModeView");
    Settle();
    EXPECT_EQ(Counted("SocialPvpModeView.EnterSocialPvp"), 0) << "the friendly mode, come back to";
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_THAT(MissedFromHome(), ElementsAre(0, 0, 0, 0));
    Quit();
    StartAtHome();
    EXPECT_THAT(MissedFromHome(), ElementsAre(0, 0, 0, 0)) << "at the next start";
}

// The server refuses to forget the challenges missed: the friends' screen closes all the same, and every
// badge still counts the challenge, which the server still holds missed.
TEST_F(MissedChallengeBadges, AChallengeMissedWhoseResetIsRefusedIsStillCounted) {
    SetLevel(8);
    StartAtHome();
    EXPECT_THAT(MissedFromHome(), ElementsAre(1, 1, 1, 1));
    Server().Inject("reset_missed_social_pvp_invites", Sandbox::Fault::Fail(Serverproto::Error));
    Tap("HudView.BackButton");
    WaitForView("SocialPvpModeView");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("reset_missed_social_pvp_invites"));
    Tap("HudView.HomeButton");
    WaitForHome();
    EXPECT_THAT(MissedFromHome(), ElementsAre(1, 1, 1, 1));
}

}  // namespace
}  // namespace Taviolo
