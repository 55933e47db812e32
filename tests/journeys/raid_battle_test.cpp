// Raid battles: from the raid's summary into a battle against the Warden, its report, and the chest that
// beating it brings.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "battle/cinematics/show_cinematic_game_state.h"
#include "battle/hud/battle_choice_icon_widget.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_records.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "events/raid/battle/raid_battle_game_state.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/details/raid_details_units_view.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/progress/raid_battle_progress_game_state.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/raid/select/raid_select_game_state.h"
#include "framework/badges/badge.h"
#include "framework/prefs/account_prefs.h"
#include "framework/text/text_util.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "support/action_log.h"
#include "support/battle_journey.h"
#include "support/battle_ways.h"
#include "support/held_items.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr int RAIDS_LEVEL = 12;
constexpr uint32_t WARDEN_PERSISTENT_ID = 1;
/// The boss, at the level that the raid sets it.
constexpr uint64_t WARDEN_ID = 1104;
constexpr uint64_t WARDEN_LEVEL = 3;
/// As the sandbox numbers the squad's units in a raid battle, in the squad's order.
constexpr uint64_t FIRST_OWN_PERSISTENT_ID = 101;
constexpr const char* SUMMARY = "RaidDetailsSummaryView";
constexpr const char* PROGRESS = "RaidBattleProgressView";
constexpr const char* CHESTS = "RaidRewardsView";

class RaidBattles : public BattleJourney {
protected:
    RaidBattles() { SetLevel(RAIDS_LEVEL); }

    /// The player is a member of a club whose leader has started the Elder tier, and the Warden has
    /// `health` left of it.
    void JoinRunningRaid(float health) {
        Server().Edit([health](Sandbox::World& world) {
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(14101);
            world.Player().set_club_role(Serverproto::LEADER_ROLE);
            world.Number(Sandbox::CLUB_RAID_TICKETS) = 5;
            auto request = Serverproto::StartRaidRequest();
            request.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
            request.set_tier_index(1);
            Serverproto::StartRaidResponse response;
            Sandbox::Answer(world, "start_raid", request, response);
            world.Player().set_club_role(Serverproto::MEMBER_ROLE);
            world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS).set_currenthealth(health);
        });
    }

    /// By taps, from home to the first turn of a battle of the raid.
    void EnterRaidBattle() {
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
        WaitForView(SUMMARY);
        Tap("RaidDetailsSummaryView.BattleButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<RaidBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        EXPECT_THAT(Server().Calls(), Contains("raid_battle_start"));
    }

    /// Plays the first card of every turn until the text stands over the battle.
    void FightUntilShown(const std::string& text) {
        constexpr int STEADY_FRAMES = 12;
        while (!Shows(text)) {
            int frames = 0;
            PlayUntil([&] {
                if (Shows(text)) {
                    return true;
                }
                const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
                frames = isDealt ? frames + 1 : 0;
                return frames >= STEADY_FRAMES;
            });
            if (!Shows(text)) {
                PlayCard(0);
            }
        }
    }

    /// Turns every card of the reveal and leaves it.
    void FinishReveal() {
        TurnEveryCard();
        Tap("PackOpeningView.ContinueButton");
    }

    /// Chests for the player: of the running Thornwood raid, or of a raid that has gone.
    void HoldChests(int count, uint64_t raidId = Sandbox::THORNWOOD_RAID_ID) {
        Server().Edit([count, raidId](Sandbox::World& world) {
            auto& pending =
                world.Record<Serverproto::GetPendingRewardsResponse>(Sandbox::RAIDS_PENDING_REWARDS);
            for (int index = 0; index < count; ++index) {
                Serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
                chest.set_id(Format("chest-{0}-{1}", raidId, index));
                chest.set_raid_id(raidId);
                chest.set_tier_index(0);
                chest.set_raid_title_key("RAID_THORNWOOD_NAME");
                chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
                chest.set_reward_model("ui_raids/reward_chest_sapling");
                chest.set_cinematic_environment("env_raid_thornwood_0/showcase");
                chest.set_cinematic_asset("battle_stage/SquadTriumph");
                chest.set_source(Serverproto::Raid);
            }
        });
    }

    void OpenHub() {
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
    }

    /// The health points that the Warden loses from `before` to `after` of its health, as the battle counts
    /// them: its health as the battle sets it up, its start rounded up.
    int64_t WardensLoss(float before, float after) {
        double health = 0;
        Server().Edit([&health](Sandbox::World& world) {
            health = static_cast<double>(
                Sandbox::EnemyLineup(world, {WARDEN_ID}, WARDEN_LEVEL).Fighters.front().Unit.health());
        });
        return static_cast<int64_t>(std::ceil(health * before)) - std::llround(health * after);
    }

    /// Fights a battle of the raid with the Warden at `health` to its end, and reads the damage that it did
    /// where the player sees it: the battle's report, the points that it earned, the player's row on the
    /// summary's board and the raid's health left. They all tell the Warden's loss.
    void ExpectTheBattlesDamageToReadAlike(float health) {
        JoinRunningRaid(health);
        EnterRaidBattle();
        FightToTheEnd();
        const auto ended = Server().LastRequest<Serverproto::RaidBattleEndRequest>("raid_battle_end");
        const auto warden = std::ranges::find(ended.units(), WARDEN_PERSISTENT_ID,
                                              &Serverproto::UnitBattleResult::persistent_id);
        ASSERT_NE(warden, ended.units().end());
        const float left = warden->is_alive() ? warden->health_percent() : 0.0f;
        const int64_t damage = WardensLoss(health, left);
        ASSERT_GT(damage, 0) << "the squad hurts the Warden";
        EXPECT_FLOAT_EQ(WardenHealth(), left) << "the raid's health falls by the battle's damage";

        WaitForView(PROGRESS);
        const int64_t points = damage / 100;
        EXPECT_EQ(Text("RaidBattleProgressView.XPEarntNumLabel"),
                  Tessark::UI::TextUtil::FormatNumber(points));
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::RAID_MARKS_ID), points);
        std::string told = Text("RaidBattleProgressView.TotalDamageNumLabel");
        std::erase(told, ',');
        const int64_t total = std::stoll(told);
        // The report adds up every blow of the squad: where the Warden's minions, the units that the end
        // tells of with no persistent id, came through unhurt, all of it fell on the Warden.
        const bool minionsUnhurt = std::ranges::all_of(ended.units(), [](const auto& unit) {
            return unit.persistent_id() != 0 || (unit.is_alive() && unit.health_percent() == 1.0f);
        });
        if (minionsUnhurt) {
            EXPECT_EQ(total, damage) << "the report tells what the board and the points count";
        } else {
            EXPECT_GE(total, damage) << "the report counts the blows on the minions as well";
        }
        Wait(3);
        PhotographAtEveryShape(
            Format("raid_battle_progress_{0}", warden->is_alive() ? "standing" : "felled"));
        Tap("RaidBattleProgressView.ContinueButton");
        if (!warden->is_alive()) {
            WaitForView(CHESTS);
            Tap("RaidRewardsView.ClaimButton");
            WaitForState<PackOpeningGameState>();
            FinishReveal();
        }
        WaitForView(SUMMARY);
        const std::string damageText = Format("{0} damage", Tessark::UI::TextUtil::FormatNumber(damage));
        WaitForText(damageText);
        bool isOwnRow = false;
        constexpr std::string_view ROW =
            "RaidDetailsSummaryView.LeaderboardScrollRect/RaidDamageClubMemberListItem";
        for (int index = 0; index < 3; ++index) {
            const std::string row = Format("{0}[{1}]", ROW, index);
            if (Text(row + "._playerNameLabel") == Server().Player().username()) {
                isOwnRow = true;
                EXPECT_EQ(Text(row + "._playerScoreLabel"), damageText);
            }
        }
        EXPECT_TRUE(isOwnRow) << "the player's row on the club's board";
        Wait(1);
        PhotographAtEveryShape(Format("raid_summary_board_{0}", warden->is_alive() ? "standing" : "felled"));
    }

    float WardenHealth() {
        float health = 0.0f;
        Server().Edit([&health](Sandbox::World& world) {
            health = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS).currenthealth();
        });
        return health;
    }
};

TEST_F(RaidBattles, BeatingTheWardenReportsTheDamageThenOpensItsChestAndReturnsToTheSummary) {
    JoinRunningRaid(0.02f);
    EnterRaidBattle();
    // The Warden's panel and the raid's health stand at the top instead of its own bar.
    WaitForView("BattleBossHudView");
    EXPECT_TRUE(IsShowing("BattleBossHudView.RaidHealthBar"));
    ASSERT_TRUE(WaitForTurn());
    PhotographAtEveryShape("raid_battle");
    FightToTheEnd();
    const auto ended = Server().LastRequest<Serverproto::RaidBattleEndRequest>("raid_battle_end");
    EXPECT_TRUE(ended.win());
    EXPECT_EQ(ended.raid_id(), Sandbox::THORNWOOD_RAID_ID);
    EXPECT_EQ(ended.tier_index(), 1u);
    EXPECT_FALSE(ended.attempt_id().empty());
    EXPECT_TRUE(std::ranges::any_of(ended.units(), [](const auto& unit) {
        return unit.persistent_id() == WARDEN_PERSISTENT_ID && !unit.is_alive();
    })) << "The Warden's own result tells the server what it has left";

    WaitForView(PROGRESS);
    EXPECT_TRUE(IsIn<RaidBattleProgressGameState>());
    EXPECT_EQ(Text("RaidBattleProgressView.RaidBossLabel"), "Gloomwyrm, Warden of the Thornwood");
    EXPECT_EQ(Text("RaidBattleProgressView.XPItemName"), "Raid Points earned");
    const int64_t points = WardensLoss(0.02f, 0.0f) / 100;
    EXPECT_EQ(Text("RaidBattleProgressView.XPEarntNumLabel"), Tessark::UI::TextUtil::FormatNumber(points));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::RAID_MARKS_ID), points)
        << "the points told are the raid marks granted";
    EXPECT_NE(Text("RaidBattleProgressView.TotalDamageNumLabel"), "0");
    Wait(3);
    PhotographAtEveryShape("raid_battle_progress");

    // The Warden has fallen: its chest waits after the report, with no film, since the battle itself was
    // seen.
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView(CHESTS);
    EXPECT_TRUE(IsIn<RaidRewardsGameState>());
    EXPECT_EQ(Text("RaidRewardsView.TitleLabel"), "Heartwood Chest");
    EXPECT_EQ(Text("RaidRewardsView.DifficultyLabel"), "Tier 2");
    EXPECT_FALSE(IsShowing("RaidRewardsView.ToOpenCount")) << "One chest needs no counter";
    Wait(2);
    PhotographAtEveryShape("raid_rewards_chest");
    Tap("RaidRewardsView.ClaimButton");
    WaitForState<PackOpeningGameState>();
    EXPECT_THAT(Server().Calls(), Contains("claim_pending_raid_reward"));
    EXPECT_TRUE(Get<RaidDomainController>()->GetPendingRewardsForRaid(Sandbox::THORNWOOD_RAID_ID).empty());

    // Back from the reveal, no chest is left, and the raid's summary shows it beaten.
    FinishReveal();
    WaitForView(SUMMARY);
    EXPECT_TRUE(IsIn<RaidDetailsGameState>());
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.BattleButton"));

    // The Elder tier beaten opens the Ancient, whose reason said that it would.
    constexpr int ANCIENT_TIER = 2;
    Serverproto::GetRaidTiersStatusResponse tiers;
    Server().Edit([&tiers](Sandbox::World& world) {
        Serverproto::GetRaidTiersStatusRequest request;
        request.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
        Sandbox::Answer(world, "get_raid_tiers_status", request, tiers);
    });
    ASSERT_GT(tiers.status().statuses_size(), ANCIENT_TIER);
    EXPECT_FALSE(tiers.status().statuses(ANCIENT_TIER).is_locked());
    EXPECT_TRUE(tiers.status().statuses(ANCIENT_TIER).locked_description().empty());
}

// What a battle credits the player is what it did to the Warden: the fixed worth of the Warden's whole health
// once counted a felled Warden at many times the damage that its report showed.
TEST_F(RaidBattles, TheDamageOfABattleThatFellsTheWardenReadsAlikeOnTheBoardAndInThePoints) {
    ExpectTheBattlesDamageToReadAlike(0.02f);
}

TEST_F(RaidBattles, TheDamageOfABattleThatLeavesTheWardenStandingReadsAlikeOnTheBoardAndInThePoints) {
    ExpectTheBattlesDamageToReadAlike(0.97f);
}

TEST_F(RaidBattles, ABattlesStandingOnTheRaidsMilestonesShowsOnTheSummaryWithTheClubsPoints) {
    JoinRunningRaid(0.02f);
    EnterRaidBattle();
    FightToTheEnd();
    WaitForView(PROGRESS);
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView(CHESTS);
    Tap("RaidRewardsView.ClaimButton");
    WaitForState<PackOpeningGameState>();
    FinishReveal();
    WaitForView(SUMMARY);
    Settle();

    // The battle's end tells the player's standing on the raids' table, bound to the club, whose mates have
    // given enough for its first club rung.
    const auto standing =
        Get<EventDomainController>()->GetEventMilestoneRewardStatus(Sandbox::RAID_MILESTONES_ID);
    ASSERT_TRUE(standing) << "the battle's end tells the standing on the raids' milestones";
    EXPECT_EQ(standing->stamped_public_club_id(), "sandbox-club-1");
    EXPECT_GE(Cast<Badge>(Find("RaidDetailsSummaryView.MilestoneRewardsBadge"))->Count(), 1);

    // The table's own screen shows the same points for the club.
    Tap("RaidDetailsSummaryView.MilestonesButton");
    WaitForState<EventMilestoneRewardGameState>();
    Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
    Wait(0.3f);
    EXPECT_EQ(Text("EventMilestoneRewardView.TotalCurrencyLabel"),
              Format(Localize("EVENT_MILESTONE_CLUB_CURRENCY_TOTAL"),
                     Tessark::UI::TextUtil::FormatNumber(standing->club_points())));
}

TEST_F(RaidBattles, AMembersClubChatOpensOverTheBattleAndGoesWhenItEnds) {
    JoinRunningRaid(0.02f);
    EnterRaidBattle();
    ASSERT_TRUE(WaitForTurn());
    ASSERT_TRUE(IsShowing("BattleAutoBattleView.ChatPreviewIconWidget"));
    PhotographAtEveryShape("raid_battle_club_chat_button");

    // Auto battle plays on under the chat.
    Tap("BattleAutoBattleView.PlayToggle");
    Tap("BattleAutoBattleView.ChatPreviewIconWidget._button");
    WaitForView("ChatPopupView");
    EXPECT_EQ(Text("ChatPopupView.HeaderLabel"), "Lantern Keepers");
    EXPECT_TRUE(IsIn<RaidBattleGameState>());
    // The back key closes the chat and leaves the battle running.
    PressBack();
    WaitUntilGone("ChatPopupView");
    EXPECT_FALSE(IsShowing("BattleMenuView"));
    Tap("BattleAutoBattleView.ChatPreviewIconWidget._button");
    WaitForView("ChatPopupView");
    const auto ended = Watch<DBattleEndedAction>();
    PlayUntil([&] { return !ended->All<DBattleEndedAction>().empty(); });
    EXPECT_TRUE(IsIn<RaidBattleGameState>());
    EXPECT_FALSE(IsShowing("ChatPopupView")) << "The chat goes with the battle's end, before its results";
    WaitForView(PROGRESS);
}

TEST_F(RaidBattles, AWardenThatSurvivesKeepsItsWoundsAndTheReportLeadsBackToTheSummary) {
    JoinRunningRaid(1.0f);
    EnterRaidBattle();
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitForTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("raid_battle_quit"));
    EXPECT_THAT(Server().Calls(), Not(Contains("raid_battle_end")));
    WaitForView("BattleDefeatView");
    EXPECT_EQ(Text("BattleDefeatView.EndReasonLabel"), "The battle was forfeited.");
    EXPECT_FLOAT_EQ(WardenHealth(), 1.0f);
    Tap("BattleDefeatView.ContinueButton");
    WaitForView(SUMMARY);
    EXPECT_EQ(Text("RaidDetailsSummaryView.AttemptsLabel"), "1/5") << "A battle given up still counts";
}

// The squad's units carry what a battle left them through the attempt: a unit that fell, and a spell taken
// into the battle, are listed among those that may not fight until the units return, and the squad select
// takes them out of the next squad.
TEST_F(RaidBattles, TheUnitsThatFallToTheWardenStayOutOfTheAttemptUntilTheyReturn) {
    JoinRunningRaid(1.0f);
    EnterRaidBattle();
    FightToTheEnd();
    const auto ended = Server().LastRequest<Serverproto::RaidBattleEndRequest>("raid_battle_end");
    ASSERT_FALSE(ended.win()) << "the Warden at full health outlasts a new player's squad";
    const auto started = Server().LastRequest<Serverproto::RaidBattleStartRequest>("raid_battle_start");
    const auto fallen = std::ranges::count_if(ended.units(), [](const Serverproto::UnitBattleResult& unit) {
        return unit.persistent_id() != WARDEN_PERSISTENT_ID && !unit.is_alive();
    });
    ASSERT_GT(fallen, 0) << "the Warden fells some of the squad";
    ASSERT_LE(fallen, started.units_size());
    WaitForView(PROGRESS);
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView(SUMMARY);

    TapText("Units");
    WaitForView("RaidDetailsUnitsView");
    const auto units = View<RaidDetailsUnitsView>();
    ASSERT_TRUE(units);
    const int owned = Server().Player().unit_inventory_size();
    EXPECT_EQ(units->DisallowedUnitStartIndex(), owned - static_cast<int>(fallen));
    Serverproto::RaidStatus status;
    Server().Edit([&status](World& world) {
        Serverproto::GetRaidStatusResponse reply;
        Sandbox::Answer(world, "get_raid_status", Serverproto::GetRaidStatusRequest(), reply);
        status = reply.raid_status(0);
    });
    EXPECT_THAT(status.used_spell_ids(), testing::UnorderedElementsAreArray(started.spells()));
    EXPECT_TRUE(IsShowing("RaidDetailsUnitsView.UnitSpellRefreshContainer")) << "a countdown to their return";
    PhotographAtEveryShape("raid_units_tab_after_a_defeat");

    // The next squad leaves them out.
    TapText("Summary");
    WaitForView(SUMMARY);
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForView("SquadSelectView");
    Tap("SquadSelectView.BattleButton");
    WaitUntil(
        [this] { return Server().Calls().back() == "raid_battle_start" || IsIn<RaidBattleGameState>(); },
        "the next battle");
    const auto again = Server().LastRequest<Serverproto::RaidBattleStartRequest>("raid_battle_start");
    for (const Serverproto::UnitBattleResult& unit : ended.units()) {
        if (unit.persistent_id() != WARDEN_PERSISTENT_ID && !unit.is_alive()) {
            EXPECT_THAT(again.units(), Not(Contains(started.units(static_cast<int>(
                                           unit.persistent_id() - FIRST_OWN_PERSISTENT_ID)))));
        }
    }
    // A spell is spent for the attempt once the squad has taken it into a battle.
    ASSERT_FALSE(started.spells().empty());
    for (const uint64_t spell : started.spells()) {
        EXPECT_THAT(again.spells(), Not(Contains(spell)));
    }
}

// The Elder tier's three encounters follow one another as the Warden's health falls through its stages: a
// Warden that a battle leaves in its last stage shows the last encounter from then on.
TEST_F(RaidBattles, AWardenWoundedIntoItsLastStageShowsItsLastEncounter) {
    JoinRunningRaid(0.97f);
    EnterRaidBattle();
    FightToTheEnd();
    ASSERT_FALSE(Server().LastRequest<Serverproto::RaidBattleEndRequest>("raid_battle_end").win());
    const float left = WardenHealth();
    ASSERT_GT(left, 0.0f);
    ASSERT_LT(left, 1.0f / 3) << "the squad has hurt the Warden into its last stage";
    WaitForView(PROGRESS);
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView(SUMMARY);
    const auto status = Get<RaidDomainController>()->GetStatusForRaid(
        Get<RaidDomainController>()->GetRaidDefinition(Sandbox::THORNWOOD_RAID_ID));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_tier_stages(), 3);
    EXPECT_EQ(status->current_encounter_index(), 2u);
}

TEST_F(RaidBattles, AnEndTheRaidNoLongerTakesIsExplainedAndLeadsToTheHub) {
    JoinRunningRaid(0.02f);
    EnterRaidBattle();
    Server().Inject("raid_battle_end", Sandbox::Fault::Fail(Serverproto::RaidIsNoLongerAvailable));
    // The explanation stands over the battle until it is acknowledged.
    FightUntilShown("This raid is no longer available.");
    EXPECT_FALSE(View(PROGRESS));
    PhotographAtEveryShape("raid_battle_end_refused");
    Tap("SystemDialogView.ButtonOne");
    WaitForState<RaidSelectGameState>();
    WaitForView("RaidSelectView");
    // History starts afresh: back from the hub goes home, not into the battle.
    PressBack();
    WaitForState<HomeGameState>();
}

TEST_F(RaidBattles, AnEndThatFailsOtherwiseGoesHome) {
    JoinRunningRaid(0.02f);
    EnterRaidBattle();
    Server().Inject("raid_battle_end", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("End raid battle call failed, code: ");
    FightToTheRefusedResult();
    WaitForState<HomeGameState>();
    WaitForView("HomeView");
    EXPECT_FALSE(View(PROGRESS));
}

TEST_F(RaidBattles, AStartThatIsRefusedStaysOnTheSquad) {
    JoinRunningRaid(0.5f);
    StartAtHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
              "the hub's rows");
    Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
    WaitForView(SUMMARY);
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForView("SquadSelectView");
    Server().Inject("raid_battle_start", Sandbox::Fault::Fail(Serverproto::RaidIsNoLongerAvailable));
    Tap("SquadSelectView.BattleButton");
    WaitForText("This raid is no longer available.");
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    PhotographAtEveryShape("raid_battle_start_refused");
}

TEST_F(RaidBattles, TheHubHandsOutTheChestsOfRaidsThatHaveGoneOneAfterAnotherAndComesBack) {
    JoinRunningRaid(1.0f);
    constexpr uint64_t RETIRED_RAID = 499;
    HoldChests(2, RETIRED_RAID);
    OpenHub();
    WaitForView(CHESTS);
    EXPECT_THAT(Server().Calls(), Contains("get_pending_raid_rewards"));
    EXPECT_FALSE(View("ShowCinematicView")) << "The hub's chests come without a film";
    EXPECT_EQ(Text("RaidRewardsView.ToOpenCount"), "1 / 2");
    EXPECT_FALSE(IsShowing("RaidRewardsView.RewardChestPedestal"));
    EXPECT_FALSE(IsShowing("RaidRewardsView.DifficultyLabel"));
    Wait(2);
    PhotographAtEveryShape("raid_rewards_hub");
    Tap("RaidRewardsView.ClaimButton");
    FinishReveal();
    WaitForView(CHESTS);
    EXPECT_EQ(Text("RaidRewardsView.ToOpenCount"), "2 / 2");
    Tap("RaidRewardsView.ClaimButton");
    FinishReveal();
    WaitForView("RaidSelectView");
    WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
              "the hub's rows");
    int left = -1;
    Server().Edit([&left](Sandbox::World& world) {
        left = world.Record<Serverproto::GetPendingRewardsResponse>(Sandbox::RAIDS_PENDING_REWARDS)
                   .pending_rewards_size();
    });
    EXPECT_EQ(left, 0);
}

TEST_F(RaidBattles, TheSummaryPlaysTheRaidsFilmBeforeItsChestAndShowsItselfAfter) {
    JoinRunningRaid(1.0f);
    HoldChests(1);
    StartAtHome();
    Enter<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
        Get<RaidDomainController>()->GetRaidDefinitions().front(), RaidDetailsGameState::Tabs::Summary));
    WaitForText("Raid complete: The Thornwood Warden");
    Tap("ShowCinematicView.SkipButton");
    WaitForView(CHESTS);
    EXPECT_FALSE(IsShowing("RaidRewardsView.ToOpenCount"));
    EXPECT_EQ(Text("RaidRewardsView.DifficultyLabel"), "Tier 1");
    Tap("RaidRewardsView.ClaimButton");
    FinishReveal();
    WaitForView(SUMMARY);
    EXPECT_TRUE(IsShowing("RaidDetailsSummaryView.BattleButton"));
}

// Each moment of the film and the chest that takes a tap offers a way on, or does within the drivers'
// patience: the film's Skip, and the chest's Open, which the screen stands for and which leads on to what the
// chest held and from there to the summary.
TEST_F(RaidBattles, EachMomentOfTheFilmAndTheChestThatTakesATapOffersAWayOn) {
    constexpr float WAY_ON_PATIENCE_S = 2.5f;
    JoinRunningRaid(1.0f);
    HoldChests(1);
    StartAtHome();
    std::set<std::string> stranded;
    std::optional<TimeSpan> strandedSince;
    LookAfterEachFrame([&] {
        const bool isWatched = IsIn<ShowCinematicGameState>() || IsIn<RaidRewardsGameState>();
        const std::string strands = isWatched && CanTapAnything()
                                        ? ScreenTour::WhatStrands(Get<ViewController>()->Views(), Reachable())
                                        : std::string{};
        if (strands.empty()) {
            strandedSince.reset();
            return;
        }
        const TimeSpan now = Clock::Elapsed();
        strandedSince = strandedSince.value_or(now);
        if (now - *strandedSince > TimeSpan::FromSeconds(WAY_ON_PATIENCE_S)) {
            stranded.insert(strands + ": " + DescribeScreen());
        }
    });
    Enter<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
        Get<RaidDomainController>()->GetRaidDefinitions().front(), RaidDetailsGameState::Tabs::Summary));
    WaitForText("Raid complete: The Thornwood Warden");
    Wait(1);
    Tap("ShowCinematicView.SkipButton");
    WaitForView(CHESTS);
    Wait(3);
    Tap("RaidRewardsView.ClaimButton");
    FinishReveal();
    WaitForView(SUMMARY);
    LookAfterEachFrame({});
    EXPECT_THAT(stranded, testing::IsEmpty());
}

TEST_F(RaidBattles, AChestPressedTwiceWhileItOpensIsOpenedAndClaimedOnce) {
    JoinRunningRaid(1.0f);
    constexpr uint64_t RETIRED_RAID = 499;
    HoldChests(2, RETIRED_RAID);
    OpenHub();
    WaitForView(CHESTS);
    Wait(2);
    Server().ClearCalls();
    Server().Inject("claim_pending_raid_reward", Sandbox::Fault::Delay(TimeSpan::FromSeconds(1)));
    const Ref<Component> claim = Find("RaidRewardsView.ClaimButton");
    User().Tap(claim);
    Wait(0.1f);
    User().Tap(claim);
    WaitForState<PackOpeningGameState>();
    const std::vector<std::string> calls = Server().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "claim_pending_raid_reward"), 1);
    // The other chest is still the player's.
    EXPECT_EQ(Get<RaidDomainController>()->GetPendingRewardsForRaid(RETIRED_RAID).size(), 1u);
    FinishReveal();
    WaitForView(CHESTS);
    EXPECT_EQ(Text("RaidRewardsView.ToOpenCount"), "2 / 2");
}

TEST_F(RaidBattles, AChestClaimedFromTheSummaryLeavesTheChestsOfOtherRaidsWaiting) {
    JoinRunningRaid(1.0f);
    constexpr uint64_t RETIRED_RAID = 499;
    HoldChests(1);
    HoldChests(1, RETIRED_RAID);
    StartAtHome();
    Enter<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
        Get<RaidDomainController>()->GetRaidDefinitions().front(), RaidDetailsGameState::Tabs::Summary));
    WaitForText("Raid complete: The Thornwood Warden");
    Tap("ShowCinematicView.SkipButton");
    WaitForView(CHESTS);
    // The summary hands this screen the Thornwood's chest alone.
    EXPECT_FALSE(IsShowing("RaidRewardsView.ToOpenCount"));
    ASSERT_EQ(Get<RaidDomainController>()->GetPendingRewardsForRaid(RETIRED_RAID).size(), 1u);
    Tap("RaidRewardsView.ClaimButton");
    WaitForState<PackOpeningGameState>();
    const auto& domain = *Get<RaidDomainController>();
    EXPECT_TRUE(domain.GetPendingRewardsForRaid(Sandbox::THORNWOOD_RAID_ID).empty());
    EXPECT_EQ(domain.GetPendingRewardsForRaid(RETIRED_RAID).size(), 1u);
    FinishReveal();
    WaitForView(SUMMARY);
}

TEST_F(RaidBattles, AChestThatCannotBeOpenedSaysSoAndStaysAtTheHubToBeTriedAgain) {
    JoinRunningRaid(1.0f);
    constexpr uint64_t RETIRED_RAID = 499;
    HoldChests(1, RETIRED_RAID);
    OpenHub();
    WaitForView(CHESTS);
    Server().Inject("claim_pending_raid_reward", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error claiming the pending raid reward");
    Tap("RaidRewardsView.ClaimButton");
    WaitForText("The chest could not be opened. Please try again.");
    PhotographAtEveryShape("raid_rewards_claim_failed");
    EXPECT_EQ(Get<RaidDomainController>()->GetPendingRewardsForRaid(RETIRED_RAID).size(), 1u)
        << "the server still holds the chest, and so does the client";
    // The hub asks again, and the chest that the server still holds is there to be tried once more.
    Server().ClearCalls();
    Tap("DialogView.ButtonOne");
    WaitUntil([this] { return Lists::Contains(Server().Calls(), "get_pending_raid_rewards"); }, "the hub");
    WaitForView(CHESTS);
    Tap("RaidRewardsView.ClaimButton");
    FinishReveal();
    WaitForView("RaidSelectView");
}

TEST_F(RaidBattles, AChestWhoseClaimAnswerIsLostIsCountedAndNotOfferedAgainOnceTheRecordIsReadAgain) {
    JoinRunningRaid(1.0f);
    constexpr uint64_t RETIRED_RAID = 499;
    HoldChests(1, RETIRED_RAID);
    OpenHub();
    WaitForView(CHESTS);
    Wait(2);
    // The server hands out the chest, but its answer comes after the client has given up on it.
    Server().Inject("claim_pending_raid_reward", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Error claiming the pending raid reward");
    Tap("RaidRewardsView.ClaimButton");
    // Nothing says that the chest was not opened: once the record is read again, the hub comes.
    bool isToldToTryAgain = false;
    WaitUntil(
        [this, &isToldToTryAgain] {
            isToldToTryAgain = isToldToTryAgain || Shows("The chest could not be opened. Please try again.");
            return View("RaidSelectView") != nullptr;
        },
        "the hub");
    EXPECT_FALSE(isToldToTryAgain) << "a chest that the server opened is told as not opened";
    EXPECT_GE(std::ranges::count(Server().Calls(), "player"), 2) << "the record read again";
    WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
              "the hub's rows");
    Settle();
    EXPECT_FALSE(View(CHESTS)) << "what was claimed is not offered again";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_pending_raid_reward"), 1);
    EXPECT_TRUE(ItemsHeldOnTheServer(Server()).contains(Sample::GOLD));
    EXPECT_THAT(CountsOtherwiseThanTheServer(Server(), *Get<PlayerDomainController>()), testing::IsEmpty());
}

class AnyOrderRaid : public RaidBattles {
protected:
    static constexpr uint64_t CINDERLING = 1102;

    /// The Bramble Court stands beside the Thornwood, with its rogues in their places: the Cinderling beaten,
    /// the Thornling the player's pick and the Mudling the leader's mark.
    void JoinTheCourt() {
        JoinRunningRaid(1.0f);
        Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::BRAMBLE_COURT_SCHEDULED) = 1; });
    }

    void OpenCourt() {
        OpenHub();
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[1]"); },
                  "the court's row");
        EXPECT_EQ(Text("RaidSelectView.RaidList/RaidSelectListItem[1]._title"), "The Bramble Court");
        Tap("RaidSelectView.RaidList/RaidSelectListItem[1]._enterButton");
        WaitForView(SUMMARY);
    }

    static std::string Card(int place) {
        return Format("RaidDetailsSummaryView.EnemyRoot/RaidNonSeqEnemies[{0}]", place);
    }
};

TEST_F(AnyOrderRaid, TheCardsStandInTheirPlacesAndThePickedOneIsFought) {
    JoinTheCourt();
    OpenCourt();
    EXPECT_TRUE(IsShowing(Card(0)) && IsShowing(Card(1)) && IsShowing(Card(2)));
    EXPECT_EQ(Text(Card(0) + "._name"), "Cinderling") << "Laid out by place, not as the server listed them";
    EXPECT_EQ(Text(Card(2) + "._name"), "Mudling");
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.InProgressContent"));
    // The beaten Cinderling's fall plays once, with its status floating up.
    EXPECT_TRUE(Get<AccountPrefs>()->GetPlayerBool(PlayerPrefsKeys::GetRaidEnemyDefeatViewedKey(CINDERLING)));
    Wait(2);
    PhotographAtEveryShape("raid_summary_any_order");

    // A beaten rogue cannot be picked; the Mudling can, and is the one fought.
    Tap(Card(0));
    Tap(Card(2));
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForView("SquadSelectView");
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<RaidBattleGameState>() && !View("BattleStateTransitionView"); },
              "the battle");
    const auto started = Server().LastRequest<Serverproto::RaidBattleStartRequest>("raid_battle_start");
    EXPECT_EQ(started.battle_index(), 2);
    // The camera stays on the one rogue: its ability shots cannot be switched on.
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.MenuButton");
    WaitForView("BattleMenuView");
    EXPECT_FALSE(IsShowing("BattleMenuView.AbilityCamerasToggle"));
    Tap("BattleMenuView.ResumeButton");
    FightToTheEnd();
    EXPECT_EQ(Server().LastRequest<Serverproto::RaidBattleEndRequest>("raid_battle_end").battle_index(), 2u);
    WaitForView(PROGRESS);
    // The points that the report tells are the raid marks that the court's battle earned.
    EXPECT_EQ(Text("RaidBattleProgressView.XPEarntNumLabel"),
              std::to_string(Get<PlayerDomainController>()->GetItemCount(Sandbox::RAID_MARKS_ID)));
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(Sandbox::RAID_MARKS_ID), 0);
    // The rows of the damage dealt only tell it: they take no tap.
    const auto rows = FindAll<UnitListItem>("RaidBattleProgressView.UnitListScrollRect");
    EXPECT_FALSE(rows.empty());
    for (const Ref<UnitListItem>& row : rows) {
        EXPECT_FALSE(row->GetSceneObject()->GetComponentInChildren<Button>()->IsEnabled());
    }
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView(SUMMARY);
    EXPECT_TRUE(IsIn<RaidDetailsGameState>());
}

// The rogue picked already takes no tap, as a chosen tab, and another takes one; a beaten one still tells its
// state. A card's health bar only shows: a tap on it is the card's.
TEST_F(AnyOrderRaid, ThePickedRogueAndTheHealthBarsTakeNoTapOfTheirOwn) {
    JoinTheCourt();
    OpenCourt();
    const auto takes = [this](int place) { return Find(Card(place))->GetComponent<Button>()->IsEnabled(); };
    EXPECT_TRUE(takes(0)) << "the beaten Cinderling";
    EXPECT_FALSE(takes(1)) << "the Thornling, the player's pick";
    EXPECT_TRUE(takes(2));
    for (int place = 0; place < 3; ++place) {
        EXPECT_FALSE(Find(Card(place) + "._health")->GetComponent<Selectable>()->IsEnabled()) << place;
    }
    Tap(Card(2));
    EXPECT_TRUE(takes(1));
    EXPECT_FALSE(takes(2));
}

TEST_F(AnyOrderRaid, TheLastRogueToFallEndsTheCourtWithItsChest) {
    JoinTheCourt();
    // Only the Mudling stands, and barely.
    Server().Edit([](Sandbox::World& world) {
        Serverproto::GetRaidStatusRequest request;
        Serverproto::GetRaidStatusResponse response;
        Sandbox::Answer(world, "get_raid_status", request, response);
        for (auto& rogue : *world.Record<Serverproto::RaidStatus>(Sandbox::BRAMBLE_RAID_STATUS)
                                .mutable_nonseq_raid_enemies()) {
            rogue.set_health_percent(rogue.battle_index() == 2 ? 0.02f : 0.0f);
            rogue.set_is_alive(rogue.battle_index() == 2);
        }
    });
    OpenCourt();
    Tap(Card(2));
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForView("SquadSelectView");
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<RaidBattleGameState>() && !View("BattleStateTransitionView"); },
              "the battle");
    FightToTheEnd();
    ASSERT_TRUE(Server().LastRequest<Serverproto::RaidBattleEndRequest>("raid_battle_end").win());
    WaitForView(PROGRESS);
    Tap("RaidBattleProgressView.ContinueButton");

    // The damage that the player did to the court counts as the court's.
    Serverproto::RaidClubMembersDamageResponse damage;
    Server().Edit([&damage](Sandbox::World& world) {
        Serverproto::RaidClubMembersDamageRequest request;
        request.mutable_raid_identifier()->set_raid_id(Sandbox::BRAMBLE_RAID_ID);
        Sandbox::Answer(world, "get_raid_club_members_damage", request, damage);
    });
    const std::string own = Server().Player().id();
    EXPECT_TRUE(std::ranges::any_of(damage.damage_results(), [&own](const auto& entry) {
        return entry.player_profile().id() == own && entry.total_damage() > 0;
    })) << "the player's damage to the court";

    // The court is beaten: its chest, with no film and no pedestal, then the court at rest.
    WaitForView(CHESTS);
    EXPECT_EQ(Text("RaidRewardsView.RaidCompleteLabel"), "The Bramble Court");
    EXPECT_FALSE(IsShowing("RaidRewardsView.RewardChestPedestal"));
    Wait(2);
    PhotographAtEveryShape("raid_rewards_court_chest");
    // The chest holds what the court's tier shows: its guaranteed rewards and the least of its chest's.
    const Serverproto::RaidTier tier =
        Get<RaidDomainController>()->GetRaidDefinition(Sandbox::BRAMBLE_RAID_ID)->tiers(0);
    std::map<uint64_t, int64_t> shown;
    for (const auto& item : tier.guaranteed_rewards()) {
        shown[item.item_id()] += item.count();
    }
    for (const auto& item : tier.chest_rewards()) {
        shown[item.item_id()] += item.count_min();
    }
    shown.try_emplace(Sample::GOLD, 0);
    const auto held = [this, &shown] {
        std::map<uint64_t, int64_t> counts;
        Server().Edit([&](Sandbox::World& world) {
            for (const auto& [id, count] : shown) {
                counts[id] = Sandbox::CountOf(world, id);
            }
        });
        return counts;
    };
    const std::map<uint64_t, int64_t> before = held();
    Tap("RaidRewardsView.ClaimButton");
    WaitForState<PackOpeningGameState>();
    const std::map<uint64_t, int64_t> after = held();
    for (const auto& [id, count] : shown) {
        EXPECT_EQ(after.at(id) - before.at(id), count) << "item " << id;
    }
    FinishReveal();
    WaitForView(SUMMARY);
    EXPECT_TRUE(IsIn<RaidDetailsGameState>());
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.BattleButton"));
    EXPECT_TRUE(Get<RaidDomainController>()->GetPendingRewardsForRaid(Sandbox::BRAMBLE_RAID_ID).empty());
    Settle();
    PhotographAtEveryShape("raid_summary_court_at_rest");
}

TEST_F(RaidBattles, TheSummarysChatIconOpensTheClubsChat) {
    JoinRunningRaid(1.0f);
    OpenHub();
    WaitForView("RaidSelectView");
    WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
              "the hub's rows");
    Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
    WaitForView(SUMMARY);
    Tap("RaidDetailsSummaryView.ChatWidget");
    WaitForView("ChatPopupView");
}

TEST_F(AnyOrderRaid, TheMembersPanelStandsAsideForTheRoguesAndSlidesOutAndBack) {
    constexpr const char* PANEL = "RaidDetailsSummaryView.LeaderBoardTransform";
    constexpr const char* OPENER = "RaidDetailsSummaryView.LeaderboardOpenButton";
    const auto width = [this](const char* path) {
        return Cast<RectTransform>(Find(path)->GetTransform())->ScreenBounds().width;
    };
    JoinTheCourt();
    OpenCourt();
    Settle();
    // Closed at first, so that the rogues behind it are seen; its opener shows.
    const float closed = width(PANEL);
    EXPECT_TRUE(IsShowing(OPENER));
    PhotographAtEveryShape("raid_summary_any_order_members_closed");
    Tap(OPENER);
    Wait(1);
    const float open = width(PANEL);
    EXPECT_GT(open, closed * 3);
    EXPECT_FALSE(IsShowing(OPENER));
    EXPECT_THAT(Texts("RaidDetailsSummaryView.LeaderboardScrollRect"), Contains("18,400 damage"));
    PhotographAtEveryShape("raid_summary_any_order_members_open");
    Tap("RaidDetailsSummaryView.LeaderBoardSlideButton");
    Wait(1);
    EXPECT_NEAR(width(PANEL), closed, 1.0f);
    EXPECT_TRUE(IsShowing(OPENER));
}

TEST_F(AnyOrderRaid, ARoguesAuraOpensFromItsCard) {
    JoinTheCourt();
    OpenCourt();
    Tap(Card(2) + "._auraButton");
    WaitForView("RaidDetailsAuraPopupView");
    EXPECT_EQ(Text("RaidDetailsAuraPopupView.AuraNameLabel"), "Thorn Mantle");
    PhotographAtEveryShape("raid_summary_any_order_aura");
}

/// The raid's first tier, whose battle dares the player at their first turn: two enemies to defeat within
/// six of their turns.
class RaidDare : public BattleWays {
protected:
    using Ended = DBattleMsgAction<BattleUpdate::BattleChoiceEnded>;

    void OpenTheDare() {
        Tap(OpenRaidSquadOfTier(0));
        WaitForView("BattleChoiceView");
    }

    size_t Signs() const {
        return FindAll<BattleChoiceIconWidget>("BattlePlayerHandView.OpponentAuras").size();
    }
};

TEST_F(RaidDare, ADareTakenShowsItsSignUntilTwoDefeatsMeetIt) {
    OpenTheDare();
    EXPECT_THAT(Texts("BattleChoiceView"),
                testing::IsSupersetOf({Localize("RAID_DARE_OFFER"), Localize("RAID_DARE_ACCEPT"),
                                       Localize("RAID_DARE_DECLINE")}));
    const auto ends = Watch<Ended>();
    const auto updates = Watch<DBattleMsgAction<BattleUpdate::BattleChoiceStatusUpdated>>();
    Tap("BattleChoiceView.AcceptButton");
    WaitUntilGone("BattleChoiceView");
    WaitUntil([this] { return Signs() == 1; }, "the dare's sign");
    // Each blow goes to the Warden's last minion standing, which falls to it.
    while (ends->All<Ended>().empty() && WaitForTurn()) {
        TapUnit(Enemies().back());
        PlayCard(0);
    }
    ASSERT_EQ(ends->All<Ended>().size(), 1u);
    std::string statuses;
    for (const auto& status : updates->All<DBattleMsgAction<BattleUpdate::BattleChoiceStatusUpdated>>()) {
        statuses += Format("{0}/{1} with {2} left; ", status.Msg->progress_current(),
                           status.Msg->progress_goal(), status.Msg->expire_duration_remaining());
    }
    EXPECT_TRUE(ends->All<Ended>().front().Msg->success())
        << "two enemies fell within six turns: " << statuses;
    EXPECT_EQ(Signs(), 0u);
}

// A dare's Accept tapped twice 0.1 s apart, as a careless player does: it is taken once, and its sign shows
// once.
TEST_F(RaidDare, ADareAcceptedTwiceQuicklyIsTakenOnce) {
    OpenTheDare();
    const auto decisions = Watch<DBattleChoiceDecidedAction>();
    const Vector2 accept = OnScreen("BattleChoiceView.AcceptButton").Center();
    User().TapAt(accept);
    Wait(0.1f);
    User().TapAt(accept);
    WaitUntilGone("BattleChoiceView");
    WaitUntil([this] { return Signs() == 1; }, "the dare's sign");
    Wait(1);
    EXPECT_EQ(decisions->All<DBattleChoiceDecidedAction>().size(), 1u);
    EXPECT_EQ(Signs(), 1u);
}

TEST_F(RaidDare, ADareTurnedDownEndsAtOnceAndIsNotPutAgain) {
    OpenTheDare();
    const auto ends = Watch<Ended>();
    Tap("BattleChoiceView.RejectButton");
    WaitUntilGone("BattleChoiceView");
    WaitUntil([&] { return !ends->All<Ended>().empty(); }, "the dare's end");
    EXPECT_FALSE(ends->All<Ended>().front().Msg->success());
    for (int turn = 0; turn < 2 && WaitForTurn(); ++turn) {
        PlayCard(0);
    }
    EXPECT_FALSE(View("BattleChoiceView"));
    EXPECT_EQ(Signs(), 0u);
}

}  // namespace

}  // namespace Taviolo
