/*
 * Exercises the rules behind the squad lists and the node popup: the order of the roster, the
 * buttons a squad or a slot offers, when a squad may be made, and the telemetry sent for one. The
 * fixture loads a small map, signs the player in and gives the domain controller a war, from which
 * the rules read phase, owners and participation. Tests move to another situation by calling
 * SetWar or SignIn again, and the next rule call sees the new state.
 */
#include "app/services/telemetry_translator.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/node/club_war_node_popup_rules.h"
#include "social/club_war/roster/club_war_roster_rules.h"
#include "social/club_war/roster/club_war_squad_telemetry.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using ActionType = DClubWarSquadListItemAction::ActionType;
using NodeDetail = Serverproto::ClubWarNodeDetailResponse;
using Slot = ClubWarNodePopupRules::SlotButtons;
using Squad = Serverproto::ClubWarSquad;

/// A map of a line: home - near - front - far - base, with a side node off near. The player's team A holds
/// near and the side, which is rebuilding. The phases come in the order Battle, Downtime, Planning,
/// Registration.
class ClubWarSquadListsTest : public SocialFixture {
protected:
    // The game data goes in first because SetWar needs to find definition_id 1 in it. _war already
    // exists at this point, as member initialisers run before the constructor's body.
    ClubWarSquadListsTest() {
        _gamedata->SetGamedata(GamedataFromJson(R"({constants: [{}], unit: [{id: 1101}, {id: 1102}],
            spell: [{id: 2101}], club_war: [{id: 1,
            phases: [{phase_type: Battle}, {phase_type: Downtime}, {phase_type: Planning},
                     {phase_type: Registration}], max_defenses_committed: 2,
            nodes: [{id: "home", node_type: HomeBase, initial_owner: TeamA}, {id: "near", node_type: Normal},
                    {id: "side", node_type: Normal}, {id: "front", node_type: Normal}, {id: "far", node_type: Normal},
                    {id: "base", node_type: HomeBase, initial_owner: TeamB}],
            edges: [{a: "home", b: "near"}, {a: "near", b: "side"}, {a: "near", b: "front"}, {a: "front", b: "far"},
                    {a: "far", b: "base"}]}]})"));
        SignIn("id: 'me' club_id: 'c1' club_role: MEMBER_ROLE");
        SetWar(0);
    }

    // The phase is an index into the definition's list, so 0 is Battle and 3 is Registration.
    // Leaving out player_state is what makes the player a non-participant. The two home bases are
    // not listed, so their owners come from initial_owner.
    void SetWar(int phase, bool participating = true) {
        _war->SetWar(FromText<Serverproto::ClubWar>(std::string(participating ? "player_state {} " : "") +
                                                    "definition_id: 1 phase: " + std::to_string(phase) + R"(
            clubs [{club {id: 'c1'} gd_team_id: 1}, {club {id: 'c2'} gd_team_id: 2}]
            nodes [{gd_node_id: 'near' owner_team_id: 1}, {gd_node_id: 'side' owner_team_id: 1 rebuild_finish_time: 1001},
                   {gd_node_id: 'front' owner_team_id: 2}, {gd_node_id: 'far' owner_team_id: 2}])"),
                     *_container->Resolve<TelemetryTranslator>());
    }

    static std::vector<Message<Squad>> Squads(const std::vector<std::string>& texts) {
        std::vector<Message<Squad>> squads;
        for (const std::string& text : texts) {
            squads.push_back(FromText<Squad>(text));
        }
        return squads;
    }

    static std::vector<std::string> Ids(const std::vector<Message<Squad>>& squads) {
        std::vector<std::string> ids;
        for (const auto& squad : squads) {
            ids.push_back(squad->id());
        }
        return ids;
    }

    Ref<ClubWarDomainController> _war = Start<ClubWarDomainController>();
};

// The far squad is the strongest of the living at 90, yet it follows both squads at near, so node
// order is weighed before power. Among the dead, free squads do not go first: dead-strong is
// placed and still precedes dead-weak, which is free. The rebuilding squad is left out of the
// result altogether.
TEST_F(ClubWarSquadListsTest, TheRosterPutsTheLivingAndFreeFirstThenGoesByNodeAndPower) {
    const auto ordered = ClubWarRosterRules::RosterOrder(
        Squads({"id: 'dead-weak' dead: true power_rating: 1", "id: 'far' gd_node_id: 'far' power_rating: 90",
                "id: 'near-weak' gd_node_id: 'near' power_rating: 5",
                "id: 'dead-strong' dead: true gd_node_id: 'near' power_rating: 80",
                "id: 'free-weak' power_rating: 10", "id: 'rebuilding' rebuilding_defense_squad: true",
                "id: 'near-strong' gd_node_id: 'near' power_rating: 50",
                "id: 'free-strong' power_rating: 70"}),
        *_war);
    EXPECT_THAT(Ids(ordered), testing::ElementsAre("free-strong", "free-weak", "near-strong", "near-weak",
                                                   "far", "dead-strong", "dead-weak"));
}

TEST_F(ClubWarSquadListsTest, OnlyThePlayersOwnFreeSquadsCanBeEditedAndOnlyMovableOnesAssigned) {
    using Mode = ClubWarRosterRules::Mode;
    using Buttons = std::pair<ActionType, ActionType>;
    const auto own = FromText<Squad>("id: 'a' profile {id: 'me'}");
    const auto ownPlaced = FromText<Squad>("id: 'b' profile {id: 'me'} gd_node_id: 'near'");
    const auto other = FromText<Squad>("id: 'c' profile {id: 'mate'}");
    // The lambda reads _war at each call, so the same squads can be tried again after SignIn and
    // SetWar.
    const auto buttons = [this](Mode mode, const Message<Squad>& squad) {
        return ClubWarRosterRules::SquadButtons(mode, *squad, "me", *_war);
    };
    const Buttons none{ActionType::None, ActionType::None};
    EXPECT_EQ(buttons(Mode::Edit, own), Buttons(ActionType::Edit, ActionType::Remove));
    EXPECT_EQ(buttons(Mode::Edit, ownPlaced), none);
    EXPECT_EQ(buttons(Mode::Edit, other), none);
    EXPECT_EQ(buttons(Mode::Assign, own), Buttons(ActionType::Assign, ActionType::None));
    EXPECT_EQ(buttons(Mode::Assign, ownPlaced), none);
    EXPECT_EQ(buttons(Mode::Assign, other), none);
    EXPECT_EQ(buttons(Mode::None, own), none);

    // A co-leader may assign a clubmate's squad, which was refused to the plain member above.
    SignIn("id: 'me' club_id: 'c1' club_role: CO_LEADER_ROLE");
    EXPECT_EQ(buttons(Mode::Assign, other), Buttons(ActionType::Assign, ActionType::None));
    // Participation outranks role: the co-leader now loses the button even for an own squad.
    SetWar(0, false);
    EXPECT_EQ(buttons(Mode::Assign, own), none);
}

TEST_F(ClubWarSquadListsTest, SquadsAreMadeUnderTheCommitLimitOrForARebuildingNode) {
    std::string reason;
    // A true first argument is enough by itself. With false, a rebuilding node opens the way, so
    // side passes where near fails.
    EXPECT_TRUE(ClubWarRosterRules::CreateSquadAllowed(true, "", *_war, reason));
    EXPECT_EQ(reason, "");
    EXPECT_FALSE(ClubWarRosterRules::CreateSquadAllowed(false, "", *_war, reason));
    EXPECT_EQ(reason, "CLUB_WAR_ERROR_ALERT_AT_DEFENSE_CAP");
    EXPECT_FALSE(ClubWarRosterRules::CreateSquadAllowed(false, "near", *_war, reason));
    EXPECT_TRUE(ClubWarRosterRules::CreateSquadAllowed(false, "side", *_war, reason));
    // The same string has been through refusals, so finding it empty means that success does not
    // leave an old key behind.
    EXPECT_EQ(reason, "");

    const auto mine = ClubWarRosterRules::OwnSquads(
        Squads({"id: 'a' profile {id: 'me'}", "id: 'b' profile {id: 'mate'}", "id: 'c' profile {id: 'me'}"}),
        "me");
    EXPECT_THAT(Ids(mine), testing::ElementsAre("a", "c"));
    // One 7 and the 9 are struck out, the first 7 rather than the second. The 4 is not in the list
    // and changes nothing.
    EXPECT_THAT(ClubWarRosterRules::WithoutOneOfEach({7, 8, 7, 9}, {7, 9, 4}), testing::ElementsAre(8, 7));
}

TEST_F(ClubWarSquadListsTest, TheArrowsStepRoundTheClubsOwnNodesOnly) {
    // Home belongs to team A as well but is not among the results, so the arrows do not stop at
    // the home base.
    const auto nodes = ClubWarNodePopupRules::CycleNodes(*_war, "c1");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(Str(nodes[0]->Id()), "near");
    EXPECT_EQ(Str(nodes[1]->Id()), "side");
    // The index wraps both ways over two nodes: one step from 0 gives 1, one step from 1 gives 0,
    // and a step back from 0 gives 1. A single node gives -1, as there is nowhere to go.
    EXPECT_EQ(ClubWarNodePopupRules::CycleIndex(nodes, "near", 1), 1);
    EXPECT_EQ(ClubWarNodePopupRules::CycleIndex(nodes, "side", 1), 0);
    EXPECT_EQ(ClubWarNodePopupRules::CycleIndex(nodes, "near", -1), 1);
    EXPECT_EQ(ClubWarNodePopupRules::CycleIndex({nodes[0]}, "near", 1), -1);
    EXPECT_TRUE(ClubWarNodePopupRules::CycleNodes(*_war, "c9").empty());
}

TEST_F(ClubWarSquadListsTest, EachSlotOffersWhatThePhaseAllows) {
    const auto own =
        FromText<NodeDetail>("owner_team_id: 1 defenses [{squad {id: 'mine' profile {id: 'me'}}}]");
    const auto enemy = FromText<NodeDetail>(
        "owner_team_id: 2 defenses [{squad {id: 'beaten'} defeated_by_team_ids: 1}, {squad {id: 'fresh'}}]");
    const auto slot = [this](const char* node, bool ownNode, const Message<NodeDetail>& detail, int index) {
        // An index past the last defence becomes a null pointer, which stands for an empty slot:
        // own has one defence, so index 1 is empty.
        const Serverproto::ClubWarDefense* defense =
            index < detail->defenses_size() ? &detail->defenses(index) : nullptr;
        return ClubWarNodePopupRules::ButtonsForSlot(*_war, node, ownNode, *detail, defense);
    };
    struct Case {
        int Phase;
        Slot OwnDefense;
        Slot OwnEmpty;
        Slot RebuildingEmpty;
        Slot EnemyFresh;
    };
    // Still a Battle button, but the third field sets it apart, so it equals neither a usable
    // Battle slot nor an empty one.
    const Slot barred{ActionType::Battle, ActionType::None, true};
    for (const Case& each : {
             Case{0, {}, {}, {ActionType::Assign, ActionType::NewForRebuild}, {ActionType::Battle}},
             Case{1, {}, {ActionType::Assign}, {ActionType::Assign}, barred},
             Case{2, {ActionType::Remove}, {ActionType::Assign}, {ActionType::Assign}, barred},
             Case{3, {}, {}, {ActionType::Assign}, barred},
         }) {
        SCOPED_TRACE(each.Phase);
        SetWar(each.Phase);
        EXPECT_EQ(slot("near", true, own, 0), each.OwnDefense);
        EXPECT_EQ(slot("near", true, own, 1), each.OwnEmpty);
        // The detail is the same one as for near, so the rebuilding state has to come from the
        // war's own summary of side. It allows Assign in all four phases.
        EXPECT_EQ(slot("side", true, own, 1), each.RebuildingEmpty);
        // far borders front and base, both held by team B, so it stays barred even during Battle.
        // front borders near and can be fought for, except against the squad already beaten by
        // team 1.
        EXPECT_EQ(slot("far", false, enemy, 1), barred);
        EXPECT_EQ(slot("front", false, enemy, 1), each.EnemyFresh);
        EXPECT_EQ(slot("front", false, enemy, 0), barred);
        EXPECT_EQ(slot("front", false, enemy, 2), Slot{});
    }
    // Planning is the phase that offered both Remove and Assign above, so losing them shows that
    // they depend on participation.
    SetWar(2, false);
    EXPECT_EQ(slot("near", true, own, 0), Slot{});
    EXPECT_EQ(slot("near", true, own, 1), Slot{});
}

TEST_F(ClubWarSquadListsTest, MutatorsReadAsTheTextsOfTheirKeysAndTheNodesOwnIconWhenOneIsNamed) {
    const auto detail =
        FromText<NodeDetail>("mutator_desc_keys: ['GREETING', '', 'FRIEND'] mutator_icons: ['', '']");
    auto& lm = *_container->Resolve<LocalizationManager>();
    // One space follows each text, the last included. The empty key adds nothing, and the
    // placeholders stay unfilled.
    EXPECT_EQ(ClubWarNodePopupRules::MutatorDescription(lm, detail->mutator_desc_keys()),
              "{0} greets {1} a friend ");
    EXPECT_FALSE(ClubWarNodePopupRules::HasMutatorIcon(detail->mutator_icons()));
    detail->add_mutator_icons("icon");
    EXPECT_TRUE(ClubWarNodePopupRules::HasMutatorIcon(detail->mutator_icons()));
}

TEST_F(ClubWarSquadListsTest, ASquadIsDetailedUnitByUnitThenSpellBySpellUnderTheEventsReference) {
    // Listening has to start before the send, or the events would not be recorded.
    const auto log = Listen<DKelvoSdkLogEventAction>();
    const auto squad = FromText<Squad>(
        "leader_unit_id: 1102 units [{definition_id: 1101}, {definition_id: 1102}] spells [{definition_id: "
        "2101}]");
    DClubWarTelemetryInfo info("c1", "c1_900", "match", 12, 3);
    SendClubWarSquadTelemetry(*_dispatch, *_gamedata, info, 77, *squad);
    ASSERT_EQ(log->All<DKelvoSdkLogEventAction>().size(), 3u);
    std::vector<std::string> events;
    for (const DKelvoSdkLogEventAction& event : log->All<DKelvoSdkLogEventAction>()) {
        EXPECT_EQ(event.ReferenceId, 77);
        EXPECT_EQ(event.Name, "c1_900");
        EXPECT_EQ(event.St3, "CLUB_WARS");
        EXPECT_EQ(event.Data.at("CW_MATCH_ID").As<std::string>(), "match");
        events.push_back(event.St2);
    }
    EXPECT_THAT(events, testing::ElementsAre("CHOOSE_CHAR", "CHOOSE_CHAR", "CHOOSE_SPELL"));
    const auto units = log->All<DKelvoSdkLogEventAction>();
    // Units are reported in the squad's order. The leader, 1102, is the second, so the flags read
    // 0 and then 1.
    EXPECT_EQ(units[0].Data.at("LEADER_CHAR").As<int32_t>(), 0);
    EXPECT_EQ(units[1].Data.at("LEADER_CHAR").As<int32_t>(), 1);
}

}  // namespace
}  // namespace Taviolo
