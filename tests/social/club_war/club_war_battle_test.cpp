/*
 * Checks three static lookups that settle what the end of a club war battle shows: which score
 * deltas go to the two sides, which refusal codes carry a text key, and which end reasons do.
 * Replies are written as protobuf text and parsed by a helper, so each case gives just the fields
 * it is about.
 */
#include "social/club_war/battle/club_war_battle_end_handler.h"
#include "social/club_war/battle/club_war_battle_results_view.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using ResultReply = Serverproto::ClubWarBattleResultResponse;
using Reason = BattleUpdate::BattleEnded;

class ClubWarBattleTest : public SocialFixture {
protected:
    // Flattens both picks to "id:score", or "none" for a null one, so that a case compares a
    // single pair. The player's club is fixed as c1.
    std::pair<std::string, std::string> Deltas(const std::string& reply) {
        const auto [attacker, defender] =
            ClubWarBattleEndHandler::PickScoreDeltas(*FromText<ResultReply>(reply), "c1");
        const auto describe = [](const Message<Serverproto::ClubWarClubScoreDelta>& delta) {
            return delta ? delta->club().id() + ":" + std::to_string(delta->new_score())
                         : std::string("none");
        };
        return {describe(attacker), describe(defender)};
    }
};

TEST_F(ClubWarBattleTest, TheAttackersDeltaIsThePlayersClubsAndTheLastOtherIsTheDefenders) {
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(Deltas(""), Pair("none", "none"));
    EXPECT_EQ(Deltas("scoreDeltas [{club {id: 'c2'} new_score: 5}]"), Pair("none", "c2:5"));
    EXPECT_EQ(Deltas("scoreDeltas [{club {id: 'c1'} new_score: 9}]"), Pair("c1:9", "none"));
    // c1 stands between two others, so its place in the list does not decide its side; c3 replaces
    // c2 because it comes later.
    EXPECT_EQ(Deltas("scoreDeltas [{club {id: 'c2'} new_score: 5}, {club {id: 'c1'} new_score: 9},"
                     " {club {id: 'c3'} new_score: 7}]"),
              Pair("c1:9", "c3:7"));
}

TEST_F(ClubWarBattleTest, OnlyARefusalThePlayerCanActOnKeepsTheResultsScreen) {
    struct Case {
        int64_t Code;
        const char* Key;
    };
    // An empty key marks a code without a text, as with 2024, which directly follows two codes
    // that have one.
    for (const Case& each : {Case{2019, "CLUB_WAR_INVALID_PHASE_FOR_BATTLE"},
                             Case{2022, "RPC_ERROR_CLUB_WAR_NODE_OWNER_CHANGED"},
                             Case{2023, "RPC_ERROR_CLUB_WAR_DEFENSE_ALREADY_DEFEATED"}, Case{2024, ""},
                             Case{2001, ""}, Case{1000, ""}}) {
        SCOPED_TRACE(each.Code);
        EXPECT_EQ(ClubWarBattleEndHandler::RefusalKey(each.Code), each.Key);
    }
}

TEST_F(ClubWarBattleTest, OnlyTheReasonsThatNeedTellingHaveAText) {
    EXPECT_STREQ(AClubWarBattleResultsView::EndReasonKey(Reason::TurnLimitReached),
                 "BATTLE_END_REASON_TURN_LIMIT_REACHED");
    EXPECT_STREQ(AClubWarBattleResultsView::EndReasonKey(Reason::AllyDied), "BATTLE_END_REASON_ALLY_DIED");
    EXPECT_STREQ(AClubWarBattleResultsView::EndReasonKey(Reason::Forfeit), "BATTLE_END_REASON_FORFEIT");
    // A reason without a text gives a null pointer, not an empty string, so callers must check
    // before using it.
    EXPECT_EQ(AClubWarBattleResultsView::EndReasonKey(Reason::Default), nullptr);
    EXPECT_EQ(AClubWarBattleResultsView::EndReasonKey(Reason::INVALID), nullptr);
}

}  // namespace
}  // namespace Taviolo
