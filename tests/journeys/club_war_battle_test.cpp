// A club war attack from the war map: a rival's base, its popup with the defence squads, the squad screen,
// the battle on the battle server and the results with both clubs' scores, back to the map; a start that the
// server refuses; and the club's own squads in the roster and on its bases.

#include <algorithm>
#include <functional>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/model/alert_text_actions.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/model/club_war_actions.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/roster/club_war_squad_list_item.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class ClubWarBattleJourney : public BattleJourney {
protected:
    static constexpr int WAR_LEVEL = 12;
    static constexpr int64_t BATTLE_PHASE = 3;
    static constexpr int64_t PLANNING_PHASE = 2;
    static constexpr const char* POPUP_ROWS = "ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem";

    /// Signed up, in that phase, with the club hub's war button tapped.
    void OpenWar(int64_t phase = BATTLE_PHASE) {
        SetLevel(WAR_LEVEL);
        Server().Edit([phase](World& world) {
            world.Number("club_war.phase") = phase;
            auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(15001);
            war.add_registered_player_ids(world.Player().id());
        });
        StartAtHome();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
    }

    void OpenNode(std::string_view nodeId) {
        const auto overlays = View<ClubWarView>()->NodeOverlays();
        const auto overlay = std::ranges::find_if(
            overlays, [nodeId](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == nodeId; });
        ASSERT_NE(overlay, overlays.end()) << nodeId;
        Tap((*overlay)->NodeButton());
        WaitForView("ClubWarNodePopupView");
    }

    std::string Row(int index, const char* part) const {
        return std::string(POPUP_ROWS) + "[" + std::to_string(index) + "]." + part;
    }

    /// From the first defence of the open popup to the squad screen's battle button.
    void Attack() {
        Tap(Row(0, "_battleButton"));
        WaitForState<SquadSelectGameState>();
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
        Tap("SquadSelectView.BattleButton");
    }

    static DKelvoSdkLogEventAction Event(const AnalyticsLog& log, std::string_view st2) {
        for (const DKelvoSdkLogEventAction& event : log.All<DKelvoSdkLogEventAction>()) {
            if (event.St2 == st2) {
                return event;
            }
        }
        throw std::runtime_error("No event " + std::string(st2));
    }
};

TEST_F(ClubWarBattleJourney, AWonAttackOnARivalsBaseScoresAndLeadsBackToTheMap) {
    // Seasoned fighters, who beat the shrine's defenders.
    Server().Edit([](World& world) {
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            unit = Sandbox::MakeUnit(world, unit.definition_id(), 40);
        }
    });
    OpenWar();
    OpenNode("sunken_shrine");
    EXPECT_THAT(Server().Calls(), Contains("club_war_node_detail"));
    // Three defenders of five slots stand on the shrine; none has been beaten by the player's club yet.
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "3/5");
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubWarNodePopupView.DefensesScrollRect"))->DataCount(), 5);
    EXPECT_TRUE(IsShowing(Row(0, "_battleButton")));
    EXPECT_FALSE(IsShowing(Row(0, "_removeButton")));
    EXPECT_FALSE(IsShowing("ClubWarNodePopupView.CaptureButton"));
    EXPECT_TRUE(IsShowing("ClubWarNodePopupView.HasMutatorsContainer"));
    EXPECT_THAT(Text("ClubWarNodePopupView.MutatorDescLabel"), HasSubstr(Localize("CLUB_WAR_MUTATOR_MIRE")));
    PhotographAtEveryShape("club_war_node_popup_rival");

    const auto analytics = WatchAnalytics();
    Attack();
    WaitUntil(
        [this] {
            return IsIn<ClubWarBattleGameState>() && !View("BattleStateTransitionView") &&
                   !View("RemoteBattleStateTransitionView");
        },
        "the attack");
    EXPECT_THAT(Server().Calls(), Contains("club_war_battle_start"));
    EXPECT_EQ(Event(*analytics, "BATTLE_PREPARE").St3, "CLUB_WARS");
    EXPECT_EQ(Event(*analytics, "OPPONENT_TEAM").St3, "CLUB_WARS");
    FightToTheEnd();
    WaitForState<ClubWarBattleResultsGameState>();
    EXPECT_THAT(Server().Calls(), Contains("club_war_battle_result"));
    WaitForView("ClubWarBattleResultsVictoryView");
    ExpectUnaskedAdEndsChangeNothing("the club war's victory");
    const DKelvoSdkLogEventAction completed = Event(*analytics, "BATTLE_COMPLETED");
    EXPECT_EQ(completed.Data.at("BATTLE_OUTCOME").As<std::string>(), "Win");
    EXPECT_EQ(completed.Data.at("ITEM").As<std::string>(), "sunken_shrine");
    const DKelvoSdkLogEventAction outcome = Event(*analytics, "BASE_NO_CAPTURE");
    EXPECT_EQ(outcome.Val, 2);
    EXPECT_FALSE(IsShowing("ClubWarBattleResultsVictoryView.AlertContainer"));
    // The results carry no count of bases held and no rate, so neither card shows one, nor the line for them.
    for (const char* card : {"AttackerScore", "DefenderScore"}) {
        EXPECT_FALSE(IsShowing(Format("ClubWarBattleResultsVictoryView.{0}._nodesLabel", card)));
        EXPECT_FALSE(IsShowing(Format("ClubWarBattleResultsVictoryView.{0}._warStatsRow", card)));
        EXPECT_TRUE(IsShowing(Format("ClubWarBattleResultsVictoryView.{0}._scoreLabel", card)));
    }
    PhotographAtEveryShape("club_war_results_victory_start");
    Wait(2.0f);
    PhotographAtEveryShape("club_war_results_victory_tallied");
    // Each card's bar stands at its club's score out of the war's winning score, as on the map.
    for (const char* card : {"AttackerScore", "DefenderScore"}) {
        std::string score = Text(Format("ClubWarBattleResultsVictoryView.{0}._scoreLabel", card));
        std::erase(score, ',');
        const auto bar =
            Cast<Image>(Find(Format("ClubWarBattleResultsVictoryView.{0}._scoreFillImage", card)));
        ASSERT_TRUE(bar) << card;
        EXPECT_FLOAT_EQ(bar->FillAmount(), std::stof(score) / 20000.0f) << card;
    }

    Tap("ClubWarBattleResultsVictoryView.ContinueButton");
    WaitForView("ClubWarView");
    EXPECT_TRUE(IsIn<ClubWarGameState>());
    // The shrine's popup comes back as it was left, with the beaten squad counted and no longer to attack.
    WaitForView("ClubWarNodePopupView");
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "2/5");
    EXPECT_FALSE(Cast<Selectable>(Find(Row(0, "_battleButton")))->IsInteractable());
}

// A lost attack books the defending club's points: the defeat shows its card counting up by them and the
// attacker's standing still, the analytics book the defence to the defending club, and the map shows the
// defender's new score.
TEST_F(ClubWarBattleJourney, ALostAttackScoresForTheDefendersAndLeadsBackToTheMap) {
    Server().Edit([](World& world) { world.Number("club_war.defender_level") = 60; });
    OpenWar();
    const auto war = Get<ClubWarDomainController>();
    const uint64_t defendersBefore = war->GetClubForTeam(Gamedata::ClubWarTeam::TeamB)->score();
    OpenNode("sunken_shrine");
    const auto analytics = WatchAnalytics();
    Attack();
    WaitUntil([this] { return IsIn<ClubWarBattleGameState>() && !View("RemoteBattleStateTransitionView"); },
              "the attack");
    FightToTheEnd();
    WaitForState<ClubWarBattleResultsGameState>();
    WaitForView("ClubWarBattleResultsDefeatView");
    Wait(2.0f);
    const auto score = [this](const char* card) {
        std::string text = Text(Format("ClubWarBattleResultsDefeatView.{0}._scoreLabel", card));
        std::erase(text, ',');
        return std::stoull(text);
    };
    const uint64_t defended = score("DefenderScore");
    EXPECT_GE(defended, defendersBefore + 10) << "a successful defence's points";
    const DKelvoSdkLogEventAction outcome = Event(*analytics, "DEFENSE_WIN");
    EXPECT_EQ(outcome.Val, 3);
    EXPECT_THAT(outcome.Name, HasSubstr("sandbox-club-3"));
    PhotographAtEveryShape("club_war_results_defeat");

    Tap("ClubWarBattleResultsDefeatView.ContinueButton");
    WaitForView("ClubWarView");
    Settle();
    EXPECT_GE(Get<ClubWarDomainController>()->GetClubForTeam(Gamedata::ClubWarTeam::TeamB)->score(),
              defended);
}

// The bases cover much of the map: a finger that starts its drag on one pans the map under it as on open
// water, and opens nothing, either way across; a tap on the base where the drag has left it opens it.
// A defence that the club has beaten already shows its Attack greyed; a tap on it says why, and starts
// nothing.
TEST_F(ClubWarBattleJourney, AnAttackOnADefenceTheClubHasBeatenSaysSo) {
    OpenWar();
    OpenNode("peat_cuttings");
    Settle();
    ASSERT_TRUE(IsShowing(Row(0, "_battleButton")));
    ASSERT_FALSE(IsInteractable(Row(0, "_battleButton")));
    Server().ClearCalls();
    Tap(Row(0, "_battleButton"));
    WaitForText(Localize("CLUB_WAR_ATTACK_ALREADY_DEFEATED"));
    EXPECT_FALSE(IsIn<SquadSelectGameState>());
    EXPECT_THAT(Server().Calls(), Not(Contains("club_war_battle_start")));
    EXPECT_TRUE(View("ClubWarNodePopupView"));
}

TEST_F(ClubWarBattleJourney, ADragThatStartsOnABasePansTheMapAndOpensNothing) {
    OpenWar();
    Settle();
    const auto overlays = View<ClubWarView>()->NodeOverlays();
    const auto shrine = std::ranges::find_if(
        overlays, [](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == "sunken_shrine"; });
    ASSERT_NE(shrine, overlays.end());
    const Ref<Button> base = (*shrine)->NodeButton();
    for (const float across : {-240.0f, 240.0f}) {
        SCOPED_TRACE(across);
        const Vector2 before = OnScreen(base).Center();
        User().Drag(base, {across, 0.0f});
        Settle();
        const Vector2 after = OnScreen(base).Center();
        // The map's window scrolls farther than the camera pans: the base goes a good part of the way.
        EXPECT_GT((after.x - before.x) / across, 0.25f) << "the map stayed";
        EXPECT_FALSE(IsShowing("ClubWarNodePopupView"));
        EXPECT_THAT(Server().Calls(), Not(Contains("club_war_node_detail")));
    }
    OpenNode("sunken_shrine");
    EXPECT_THAT(Server().Calls(), Contains("club_war_node_detail"));
}

TEST_F(ClubWarBattleJourney, AClubLeaderMarksARivalBaseAsTheTargetAndClearsItWithASecondTap) {
    OpenWar();
    // The club has made the player its co-leader since.
    Server().Edit([](World& world) { world.Player().set_club_role(Serverproto::CO_LEADER_ROLE); });
    Restart();
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    OpenNode("sunken_shrine");
    ASSERT_TRUE(IsShowing("ClubWarNodePopupView.TargetButton"));
    EXPECT_EQ(Text("ClubWarNodePopupView.TargetButton.Label"), Localize("CLUB_WAR_TARGET_BASE_BUTTON"));
    const auto analytics = WatchAnalytics();
    Tap("ClubWarNodePopupView.TargetButton");
    EXPECT_EQ(Server()
                  .LastRequest<Serverproto::ClubWarSetNodeTargetRequest>("club_war_set_node_target")
                  .gd_node_id(),
              "sunken_shrine");
    EXPECT_EQ(Text("ClubWarNodePopupView.TargetButton.Label"), Localize("CLUB_WAR_UNTARGET_BASE_BUTTON"));
    EXPECT_EQ(Event(*analytics, "FOCUS_BASE").Data.at("ITEM").As<std::string>(), "sunken_shrine");
    PhotographAtEveryShape("club_war_node_popup_target");
    analytics->Clear();

    Tap("ClubWarNodePopupView.TargetButton");
    EXPECT_EQ(Server()
                  .LastRequest<Serverproto::ClubWarSetNodeTargetRequest>("club_war_set_node_target")
                  .gd_node_id(),
              "");
    EXPECT_EQ(Text("ClubWarNodePopupView.TargetButton.Label"), Localize("CLUB_WAR_TARGET_BASE_BUTTON"));
    EXPECT_EQ(Event(*analytics, "FOCUS_BASE").Data.at("ITEM").As<std::string>(), "");
}

TEST_F(ClubWarBattleJourney, ARefusedAttackExplainsItselfAndLeadsBackToTheMap) {
    OpenWar();
    OpenNode("sunken_shrine");
    Server().Inject("club_war_battle_start", Fault::Fail(Serverproto::ClubWarInvalidPhase));
    Attack();
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr(Localize("CLUB_WAR_INVALID_PHASE_FOR_BATTLE"))));
    PhotographAtEveryShape("club_war_attack_refused");
    Tap("DialogView.ButtonOne");
    WaitForState<ClubWarGameState>();
    WaitForView("ClubWarView");
}

/// What changes while an attack is fought so that the server no longer counts it, and the reason it gives.
struct ChangedMeanwhile {
    const char* Name;
    std::function<void(World&)> Change;
    const char* ReasonKey;
    int64_t Code;
    /// Whether the base's popup still has something to show once the player is back on the map.
    bool PopupBack = true;
};

class ClubWarResultNotCounted : public ClubWarBattleJourney,
                                public testing::WithParamInterface<ChangedMeanwhile> {};

TEST_P(ClubWarResultNotCounted, ShowsWhyAndStillLeadsBackToTheWar) {
    const ChangedMeanwhile& meanwhile = GetParam();
    Server().Edit([](World& world) {
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            unit = Sandbox::MakeUnit(world, unit.definition_id(), 40);
        }
    });
    OpenWar();
    OpenNode("sunken_shrine");
    Attack();
    WaitUntil([this] { return IsIn<ClubWarBattleGameState>() && !View("RemoteBattleStateTransitionView"); },
              "the attack");
    Server().Edit(meanwhile.Change);
    ExpectError(Format("Request club war battle results call failed, code: {0}", meanwhile.Code));
    FightToTheEnd();
    WaitForView("ClubWarBattleResultsVictoryView");
    EXPECT_TRUE(IsShowing("ClubWarBattleResultsVictoryView.AlertContainer"));
    EXPECT_EQ(Text("ClubWarBattleResultsVictoryView.AlertLabel"),
              Localize(meanwhile.ReasonKey) + Localize("CLUB_WAR_VICTORY_ERROR"));
    EXPECT_EQ(Text("ClubWarBattleResultsVictoryView.EndReasonLabel"), "");
    if (meanwhile.Code == Serverproto::ClubWarNodeOwnerChanged) {
        PhotographAtEveryShape("club_war_results_refused");
    }
    Tap("ClubWarBattleResultsVictoryView.AlertDismissButton");
    EXPECT_FALSE(IsShowing("ClubWarBattleResultsVictoryView.AlertContainer"));
    // Once the alert has gone, nothing claims the defence broken, and no blank score cards stand for the
    // scores that the server never told.
    EXPECT_FALSE(IsShowing("ClubWarBattleResultsVictoryView.AttackerScore"));
    EXPECT_FALSE(IsShowing("ClubWarBattleResultsVictoryView.DefenderScore"));
    EXPECT_THAT(Texts(), Not(Contains(Localize("CLUB_WAR_RESULTS_ATTACK_WON"))));
    if (meanwhile.Code == Serverproto::ClubWarNodeOwnerChanged) {
        PhotographAtEveryShape("club_war_results_refused_dismissed");
    }
    Tap("ClubWarBattleResultsVictoryView.ContinueButton");
    WaitForState<ClubWarGameState>();
    WaitForView("ClubWarView");
    Settle();
    // The shrine's popup comes back only where the war still shows its bases.
    EXPECT_EQ(static_cast<bool>(View("ClubWarNodePopupView")), meanwhile.PopupBack);
}

/// A rival's shrine, as a club mate leaves it when they take it while the player fights.
void TakenByAClubMate(World& world) {
    auto& node = world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.sunken_shrine");
    node.clear_defenses();
    node.set_owner_team_id(1);
}

/// The shrine's first defence, the player's opponent, beaten by a club mate while the player fights.
void DefenceBeatenByAClubMate(World& world) {
    world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.sunken_shrine")
        .mutable_defenses(0)
        ->add_defeated_by_team_ids(1);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, ClubWarResultNotCounted,
    testing::Values(ChangedMeanwhile{"TheBaseTaken", &TakenByAClubMate,
                                     "RPC_ERROR_CLUB_WAR_NODE_OWNER_CHANGED",
                                     Serverproto::ClubWarNodeOwnerChanged},
                    ChangedMeanwhile{"TheDefenceBeaten", &DefenceBeatenByAClubMate,
                                     "RPC_ERROR_CLUB_WAR_DEFENSE_ALREADY_DEFEATED",
                                     Serverproto::ClubWarDefenseAlreadyDefeated},
                    // The battle phase gives way to the downtime.
                    ChangedMeanwhile{"ThePhaseOver", [](World& world) { world.Number("club_war.phase") = 4; },
                                     "CLUB_WAR_INVALID_PHASE_FOR_BATTLE", Serverproto::ClubWarInvalidPhase},
                    // The war ends and the next one opens for sign-ups: no base is shown until its clubs
                    // are matched.
                    ChangedMeanwhile{"TheWarOver", [](World& world) { world.Number("club_war.phase") = 7; },
                                     "CLUB_WAR_INVALID_PHASE_FOR_BATTLE", Serverproto::ClubWarInvalidPhase,
                                     false}),
    [](const testing::TestParamInfo<ChangedMeanwhile>& info) { return std::string(info.param.Name); });

TEST_F(ClubWarBattleJourney, AnUndefendedRivalBaseNextToTheClubsIsCaptured) {
    OpenWar();
    // The barrow's last defenders have gone since the map was drawn.
    Server().Edit([](World& world) {
        world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.mossy_barrow").clear_defenses();
    });
    OpenNode("mossy_barrow");
    EXPECT_TRUE(IsShowing("ClubWarNodePopupView.CaptureButton"));
    EXPECT_FALSE(IsShowing("ClubWarNodePopupView.CycleRightButton"));
    PhotographAtEveryShape("club_war_node_popup_undefended");
    Tap("ClubWarNodePopupView.CaptureButton");
    EXPECT_THAT(Server().Calls(), Contains("club_war_capture_undefended_node"));
    // Now the club's own: it rebuilds, and the arrows lead to the club's other bases.
    WaitUntil([this] { return IsShowing("ClubWarNodePopupView.CycleRightButton"); }, "the captured base");
    EXPECT_FALSE(IsShowing("ClubWarNodePopupView.CaptureButton"));
    EXPECT_TRUE(IsShowing("ClubWarNodePopupView.RebuildContainer"));
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "0/5");
    // A rebuilding base of the club's own takes a new squad at once.
    EXPECT_TRUE(IsShowing(Row(0, "_newForRebuildButton")));
    EXPECT_TRUE(IsShowing(Row(0, "_assignButton")));
    PhotographAtEveryShape("club_war_node_popup_captured");
}

TEST_F(ClubWarBattleJourney, ARefreshAnsweredAfterThePopupHasClosedChangesNothing) {
    OpenWar();
    OpenNode("sunken_shrine");
    // A squad has been placed on the shrine elsewhere; the popup refetches it, slowly, and the player closes
    // it.
    Server().Inject("club_war_node_detail", Fault::Delay(TimeSpan::FromSeconds(3)));
    Dispatch(DClubWarNodeDirtyAction{"sunken_shrine"});
    Step(2);
    PressBack();
    WaitUntilGone("ClubWarNodePopupView");
    Wait(4.0f);
    EXPECT_FALSE(View("ClubWarNodePopupView"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "club_war_node_detail"), 2);
    OpenNode("sunken_shrine");
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "3/5");
}

TEST_F(ClubWarBattleJourney, TheClubsOwnBaseShowsItsDefendersAndTheRosterItsSquads) {
    OpenWar();
    OpenNode("eel_ford");
    // The club's own base: five defenders and no attack, and the arrows to the club's other bases.
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "5/5");
    EXPECT_FALSE(IsShowing(Row(0, "_battleButton")));
    EXPECT_TRUE(IsShowing("ClubWarNodePopupView.CycleRightButton"));
    PhotographAtEveryShape("club_war_node_popup_own");
    Tap("ClubWarNodePopupView.CycleRightButton");
    WaitUntil([this] { return Text("ClubWarNodePopupView.DefenseCountLabel") == "3/5"; }, "the next base");
    EXPECT_EQ(std::ranges::count(Server().Calls(), "club_war_node_detail"), 2);
    PressBack();
    WaitUntilGone("ClubWarNodePopupView");

    // The player also has a squad rebuilding a base: the roster does not list it, but its units are taken.
    uint64_t rebuildingUnit = 0;
    Server().Edit([&rebuildingUnit](World& world) {
        auto& roster =
            *world.Record<Serverproto::ClubWarClubDefensesResponse>("club_war.roster").mutable_defenses();
        const auto own = std::ranges::find_if(
            roster, [&world](const auto& squad) { return squad.profile().id() == world.Player().id(); });
        ASSERT_NE(own, roster.end());
        Serverproto::ClubWarSquad rebuilding = *own;
        rebuilding.set_id("rebuilding-squad");
        rebuilding.set_rebuilding_defense_squad(true);
        rebuilding.mutable_units()->DeleteSubrange(1, rebuilding.units_size() - 1);
        rebuilding.mutable_units(0)->set_definition_id(1012);
        rebuildingUnit = rebuilding.units(0).definition_id();
        *roster.Add() = rebuilding;
    });

    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    EXPECT_THAT(Server().Calls(), Contains("club_war_club_defenses"));
    EXPECT_EQ(Text("ClubWarSquadRosterPopupView.HeaderLabel"),
              Format(Localize("CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER"), 1, 3));
    // The player's own squad, and two free places that make new ones.
    const std::string rows = "ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem";
    EXPECT_TRUE(IsShowing(rows + "[0]._editButton"));
    EXPECT_TRUE(IsShowing(rows + "[0]._removeButton"));
    EXPECT_TRUE(IsShowing(rows + "[1]._editButton"));
    PhotographAtEveryShape("club_war_roster_own");

    Tap(rows + "[0]._removeButton");
    WaitForView("DialogView");
    TapText(Localize("CLUB_WAR_SQUAD_REMOVE_CONFIRM"));
    WaitUntil(
        [this] {
            return Text("ClubWarSquadRosterPopupView.HeaderLabel") ==
                   Format(Localize("CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER"), 0, 3);
        },
        "the deleted squad");
    EXPECT_THAT(Server().Calls(), Contains("club_war_delete_defense"));
    EXPECT_THAT(Get<ClubWarDomainController>()->UsedDefenseUnitIds(), Contains(rebuildingUnit));

    Tap("ClubWarSquadRosterPopupView.FilterToggle");
    WaitUntil(
        [this] {
            return Text("ClubWarSquadRosterPopupView.HeaderLabel") ==
                   Format(Localize("CLUB_WAR_ROSTER_CLUB_HEADER"), 0, 3);
        },
        "the whole club");
    // A squad on a base names the base as the map does.
    std::vector<std::string> shown;
    for (const Ref<TextGraphic>& label :
         Find("ClubWarSquadRosterPopupView.SquadsScrollRect")->GetComponentsInChildren<TextGraphic>()) {
        if (label->GetSceneObject()->IsActiveInHierarchy()) {
            shown.push_back(label->PlainText());
        }
    }
    EXPECT_THAT(shown, Contains(Localize("CLUB_WAR_NODE_EEL_FORD")));
    EXPECT_THAT(shown, Not(Contains("eel_ford")));
    PhotographAtEveryShape("club_war_roster_club");
}

// A base's details and the club's squads that cannot be read say so: the popup that would have shown them
// does not open, and the map stays to be tapped again.
TEST_F(ClubWarBattleJourney, ABaseAndARosterThatCannotBeReadSaySo) {
    OpenWar();
    const auto alerts = Watch<DAlertTextAction>();
    const auto told = [&alerts] {
        return Lists::Transform(alerts->All<DAlertTextAction>(),
                                [](const auto& alert) { return alert.Text; });
    };
    ExpectError("Failed to get node data, error code: 2001");
    ExpectError("Failed to get node detail data");
    Server().Inject("club_war_node_detail", Fault::Fail(Serverproto::Error));
    const auto overlays = View<ClubWarView>()->NodeOverlays();
    const auto base = std::ranges::find_if(
        overlays, [](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == "eel_ford"; });
    ASSERT_NE(base, overlays.end());
    Tap((*base)->NodeButton());
    WaitUntil([&] { return !told().empty(); }, "the word that the base could not be read");
    EXPECT_THAT(told(), testing::ElementsAre(Localize("CLUB_WAR_READ_FAILED")));
    Settle();
    EXPECT_FALSE(IsShowing("ClubWarNodePopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));

    ExpectError("Failed to get the club's defence squads, code: 2001");
    ExpectError("Failed to get club defense squads");
    Server().Inject("club_war_club_defenses", Fault::Fail(Serverproto::Error));
    Tap("ClubWarView.SquadRosterButton");
    WaitUntil([&] { return told().size() == 2; }, "the word that the squads could not be read");
    EXPECT_EQ(told().back(), Localize("CLUB_WAR_READ_FAILED"));
    Settle();
    EXPECT_FALSE(IsShowing("ClubWarSquadRosterPopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    // The map takes taps again: the base opens once it can be read.
    OpenNode("eel_ford");
}

TEST_F(ClubWarBattleJourney, ASquadDeletionWhoseAnswerIsLostLeavesTheRosterAsTheServerHasIt) {
    OpenWar();
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    const std::string rows = "ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem";
    ASSERT_EQ(Text("ClubWarSquadRosterPopupView.HeaderLabel"),
              Format(Localize("CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER"), 1, 3));
    Tap(rows + "[0]._removeButton");
    WaitForView("DialogView");
    // The server deletes the squad, but its answer never comes.
    ExpectError("squad delete failed");
    LoseTheAnswer({.Call = "club_war_delete_defense", .Reads = {"player", "club_war_club_defenses"}},
                  [this] { TapText(Localize("CLUB_WAR_SQUAD_REMOVE_CONFIRM")); });
    EXPECT_EQ(Text("ClubWarSquadRosterPopupView.HeaderLabel"),
              Format(Localize("CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER"), 0, 3))
        << "the deleted squad is not offered to delete again";
    EXPECT_FALSE(IsShowing(rows + "[0]._removeButton"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "club_war_delete_defense"), 1);
}

TEST_F(ClubWarBattleJourney, ARowBeatenByAClubWithoutACrestShowsNoCrestOfTheClubBefore) {
    OpenWar();
    OpenNode("willow_mill");
    const auto crest = [this] { return Cast<RawImage>(Find(Row(0, "_clubXAvatar")))->GetTexture(); };
    WaitUntil([&] { return crest() != nullptr; }, "the crest of the rival that beat the first defender");

    // By the next look the third club has beaten that defender instead, under a crest that the game data
    // does not know.
    Server().Edit([](World& world) {
        auto& node = world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.willow_mill");
        node.mutable_defenses(0)->clear_defeated_by_team_ids();
        node.mutable_defenses(0)->add_defeated_by_team_ids(3);
    });
    Get<ClubWarDomainController>()
        ->GetClubForTeam(Gamedata::ClubWarTeam::TeamC)
        ->mutable_club()
        ->mutable_settings()
        ->set_avatar_id(999999);
    ExpectError("999999");
    Dispatch(DClubWarNodeDirtyAction{"willow_mill"});
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "club_war_node_detail") == 2; },
              "the base fetched again");
    Settle();
    EXPECT_TRUE(IsShowing(Row(0, "_clubXRoot")));
    EXPECT_EQ(crest(), nullptr);
    EXPECT_EQ(Cast<RawImage>(Find(Row(0, "_clubXAvatar")))->GetColor().a, 0.0f) << "no blank square either";
}

TEST_F(ClubWarBattleJourney, InPlanningASquadGoesOntoAFreeSlotAndComesOffAgainWhileFogHidesTheRivals) {
    OpenWar(PLANNING_PHASE);
    // The fog hides who defends a rival's base.
    OpenNode("sunken_shrine");
    EXPECT_TRUE(IsShowing("ClubWarNodePopupView.FogContainer"));
    EXPECT_FALSE(IsShowing("ClubWarNodePopupView.DefenseCountLabel"));
    EXPECT_FALSE(IsShowing(Row(0, "_battleButton")));
    PhotographAtEveryShape("club_war_node_popup_fogged");
    PressBack();
    WaitUntilGone("ClubWarNodePopupView");

    // The hollow has one free slot of five; the player's squad from the roster goes onto it.
    OpenNode("frog_hollow");
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "4/5");
    EXPECT_FALSE(IsShowing(Row(0, "_removeButton")));
    Drag("ClubWarNodePopupView.DefensesScrollRect", {0, 500});
    TapText(Localize("CLUB_WAR_ASSIGN_BUTTON"));
    WaitForView("ClubWarSquadRosterPopupView");
    const std::string rows = "ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem";
    EXPECT_TRUE(IsShowing(rows + "[0]._assignButton"));
    EXPECT_FALSE(IsShowing(rows + "[0]._editButton"));
    PhotographAtEveryShape("club_war_roster_assign");
    const auto analytics = WatchAnalytics();
    Tap(rows + "[0]._assignButton");
    WaitUntilGone("ClubWarSquadRosterPopupView");
    EXPECT_THAT(Server().Calls(), Contains("club_war_set_defense"));
    WaitUntil([this] { return Text("ClubWarNodePopupView.DefenseCountLabel") == "5/5"; }, "the placed squad");
    // Only the player's own squad may be taken off again.
    EXPECT_EQ(std::ranges::count(Texts("ClubWarNodePopupView.DefensesScrollRect"),
                                 Localize("CLUB_WAR_SQUAD_REMOVE_BUTTON")),
              1);
    // A refusal whose code has no text of its own still says that the defence stayed.
    Server().Inject("club_war_unset_defense", Fault::Fail(Serverproto::ClubWarInvalidPhase));
    Drag("ClubWarNodePopupView.DefensesScrollRect", {0, 500});
    TapText(Localize("CLUB_WAR_SQUAD_REMOVE_BUTTON"));
    WaitForText(Localize("CLUB_WAR_GENERIC_EDIT_DEFENSE_ERROR_DIALOG"));
    PhotographAtEveryShape("club_war_remove_refused");
    Tap("DialogView.ButtonOne");
    WaitUntilGone("DialogView");
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "5/5");
    Drag("ClubWarNodePopupView.DefensesScrollRect", {0, 500});
    TapText(Localize("CLUB_WAR_SQUAD_REMOVE_BUTTON"));
    EXPECT_THAT(Server().Calls(), Contains("club_war_unset_defense"));
    WaitUntil([this] { return Text("ClubWarNodePopupView.DefenseCountLabel") == "4/5"; },
              "the squad taken off");
    // Each deed is booked with the base and the count of its defences, then the squad unit by unit.
    const DKelvoSdkLogEventAction assigned = Event(*analytics, "DEFENSE_ASSIGN");
    EXPECT_EQ(assigned.Val, 5);
    EXPECT_EQ(assigned.Data.at("ITEM").As<std::string>(), "frog_hollow");
    const DKelvoSdkLogEventAction removed = Event(*analytics, "DEFENSE_REMOVE");
    EXPECT_EQ(removed.Val, 4);
    std::vector<std::string> events;
    for (const DKelvoSdkLogEventAction& event : analytics->All<DKelvoSdkLogEventAction>()) {
        if (event.ReferenceId == removed.ReferenceId) {
            events.push_back(event.St2);
        }
    }
    EXPECT_THAT(events, testing::ElementsAre("DEFENSE_REMOVE", "CHOOSE_CHAR", "CHOOSE_CHAR", "CHOOSE_CHAR"));
}

// The server puts the squad on the base, but its answer never comes: once the roster has been read again the
// roster closes, the base shows the squad as the server holds it, and no alert says that it failed.
TEST_F(ClubWarBattleJourney, ASquadAssignedWhoseAnswerIsLostShowsOnTheBaseOnceItIsReadAgain) {
    OpenWar(PLANNING_PHASE);
    OpenNode("frog_hollow");
    ASSERT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "4/5");
    Drag("ClubWarNodePopupView.DefensesScrollRect", {0, 500});
    TapText(Localize("CLUB_WAR_ASSIGN_BUTTON"));
    WaitForView("ClubWarSquadRosterPopupView");
    const std::string rows = "ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem";
    LoseTheAnswer({.Call = "club_war_set_defense", .Reads = {"player", "club_war_club_defenses"}},
                  [&] { Tap(rows + "[0]._assignButton"); });
    WaitUntilGone("ClubWarSquadRosterPopupView");
    WaitUntil([this] { return Text("ClubWarNodePopupView.DefenseCountLabel") == "5/5"; }, "the placed squad");
    EXPECT_FALSE(View("DialogView"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "club_war_set_defense"), 1);
}

// The changes of a base's popup whose answers are lost: the server takes each, the client reads the player,
// the club's target and the base again, and the popup shows what the server holds, with no alert.
TEST_F(ClubWarBattleJourney, ATargetSetWhoseAnswerIsLostShowsAsTheServerHasIt) {
    OpenWar();
    Server().Edit([](World& world) { world.Player().set_club_role(Serverproto::CO_LEADER_ROLE); });
    Restart();
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    OpenNode("sunken_shrine");
    ASSERT_EQ(Text("ClubWarNodePopupView.TargetButton.Label"), Localize("CLUB_WAR_TARGET_BASE_BUTTON"));
    ExpectError("failed to set node target");
    const auto alerts = Watch<DAlertTextAction>();
    LoseTheAnswer(
        {.Call = "club_war_set_node_target", .Reads = {"player", "club_war", "club_war_node_detail"}},
        [this] { Tap("ClubWarNodePopupView.TargetButton"); });
    EXPECT_EQ(Text("ClubWarNodePopupView.TargetButton.Label"), Localize("CLUB_WAR_UNTARGET_BASE_BUTTON"))
        << "the base is the club's target on the server";
    EXPECT_THAT(alerts->All<DAlertTextAction>(), IsEmpty());
}

TEST_F(ClubWarBattleJourney, ACaptureWhoseAnswerIsLostShowsTheBaseAsTheClubs) {
    OpenWar();
    Server().Edit([](World& world) {
        world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.mossy_barrow").clear_defenses();
    });
    OpenNode("mossy_barrow");
    ExpectError("Failed to capture node");
    const auto alerts = Watch<DAlertTextAction>();
    LoseTheAnswer({.Call = "club_war_capture_undefended_node", .Reads = {"player", "club_war_node_detail"}},
                  [this] { Tap("ClubWarNodePopupView.CaptureButton"); });
    EXPECT_FALSE(IsShowing("ClubWarNodePopupView.CaptureButton"));
    EXPECT_TRUE(IsShowing("ClubWarNodePopupView.RebuildContainer"));
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "0/5");
    EXPECT_THAT(alerts->All<DAlertTextAction>(), IsEmpty());
}

TEST_F(ClubWarBattleJourney, ADefenceRemovedWhoseAnswerIsLostIsOffTheBase) {
    OpenWar(PLANNING_PHASE);
    OpenNode("frog_hollow");
    Drag("ClubWarNodePopupView.DefensesScrollRect", {0, 500});
    TapText(Localize("CLUB_WAR_ASSIGN_BUTTON"));
    WaitForView("ClubWarSquadRosterPopupView");
    Tap("ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem[0]._assignButton");
    WaitUntilGone("ClubWarSquadRosterPopupView");
    WaitUntil([this] { return Text("ClubWarNodePopupView.DefenseCountLabel") == "5/5"; }, "the placed squad");
    Drag("ClubWarNodePopupView.DefensesScrollRect", {0, 500});
    const auto alerts = Watch<DAlertTextAction>();
    LoseTheAnswer({.Call = "club_war_unset_defense", .Reads = {"player", "club_war_node_detail"}},
                  [this] { TapText(Localize("CLUB_WAR_SQUAD_REMOVE_BUTTON")); });
    EXPECT_EQ(Text("ClubWarNodePopupView.DefenseCountLabel"), "4/5");
    EXPECT_FALSE(View("DialogView"));
    EXPECT_THAT(alerts->All<DAlertTextAction>(), IsEmpty());
}

// A defence squad saved from the squad screen, with the answer lost: the server keeps it, and once the record
// is read again the player is back at the roster, read again too, with no word that the squad failed.
TEST_F(ClubWarBattleJourney, ADefenceSquadSavedWhoseAnswerIsLostIsBackInTheRosterWithoutAWordOfFailure) {
    OpenWar();
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    Tap("ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem[0]._editButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.SetSquadButton"); }, "the squad");
    // Another of its units leads it now.
    std::string makeLeader;
    for (int slot = 0; slot < 5 && makeLeader.empty(); ++slot) {
        const std::string button = "SquadSelectView/UnitSlot" + std::to_string(slot) + "/_selectLeaderButton";
        if (IsShowing(button)) {
            makeLeader = button;
        }
    }
    ASSERT_FALSE(makeLeader.empty());
    Tap(makeLeader);
    ExpectError("Failed to make club war squad");
    const auto alerts = Watch<DAlertTextAction>();
    LoseTheAnswer({.Call = "club_war_make_defense", .Reads = {"player", "club_war_club_defenses"}},
                  [this] { Tap("SquadSelectView.SetSquadButton"); });
    WaitForState<ClubWarGameState>();
    WaitForView("ClubWarSquadRosterPopupView");
    Settle();
    EXPECT_FALSE(View("DialogView")) << "the squad stands on the server";
    EXPECT_THAT(alerts->All<DAlertTextAction>(), IsEmpty());
    EXPECT_EQ(Text("ClubWarSquadRosterPopupView.HeaderLabel"),
              Format(Localize("CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER"), 1, 3));
}

TEST_F(ClubWarBattleJourney, AnEditedSquadKeepsItsPlaceInTheRoster) {
    OpenWar();
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    const std::string rows = "ClubWarSquadRosterPopupView.SquadsScrollRect/ClubWarSquadListItem";
    Tap(rows + "[0]._editButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.SetSquadButton"); }, "the squad");
    PhotographAtEveryShape("club_war_defense_squad_select");
    Tap("SquadSelectView.SetSquadButton");
    EXPECT_THAT(Server().Calls(), Contains("club_war_make_defense"));
    WaitForState<ClubWarGameState>();
    WaitForView("ClubWarSquadRosterPopupView");
    EXPECT_EQ(Text("ClubWarSquadRosterPopupView.HeaderLabel"),
              Format(Localize("CLUB_WAR_ROSTER_LOCAL_PLAYER_HEADER"), 1, 3));
}

}  // namespace
}  // namespace Taviolo
