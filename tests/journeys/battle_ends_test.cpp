// The end of a battle of every kind on a slow network: from the last card played until the screen after the
// battle has started, while each answer comes late, the way stays covered, the back key takes the player
// nowhere else and a tap beneath sends nothing; the end is reported once and the player arrives. An end asked
// for again, or through another mode's call, gives nothing.

#include "battle/results/battle_results_game_state.h"
#include "engine/core/lists.h"
#include "engine/render/screen.h"
#include "events/arena/results/lta_pvp_battle_results_game_state.h"
#include "events/raid/progress/raid_battle_progress_game_state.h"
#include "journeys/coop_journey.h"
#include "sandbox/core/handlers.h"
#include "sandbox/pve/campaign_content.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "support/battle_end_asks.h"
#include "support/battle_ways.h"

namespace Taviolo {
namespace {

class BattleEnds;

/// A kind of battle: the way to its start, the call that reports its end, and the screen that follows.
struct EndedBattle {
    std::string Name;
    /// Gives the path of the button that starts the battle.
    std::function<std::string(BattleEnds&)> OpenSquad;
    std::string EndCall;
    Type After;
};

class BattleEnds : public CoopJourney, public testing::WithParamInterface<EndedBattle> {
public:
    static std::vector<EndedBattle> Kinds() {
        return {
            {"Campaign", &BattleEnds::OpenCampaignBattleSquad, "pve_battle_end",
             TypeOf<BattleResultsGameState>()},
            {"Tower", &BattleEnds::OpenTowerFloorSquad, "tower_battle_end", TypeOf<BattleResultsGameState>()},
            {"ClubDungeon", &BattleEnds::OpenClubDungeonSquad, "club_dungeon_battle_end",
             TypeOf<BattleResultsGameState>()},
            {"Raid", &BattleEnds::OpenRaidSquad, "raid_battle_end", TypeOf<RaidBattleProgressGameState>()},
            {"Expedition", &BattleEnds::OpenExpeditionSquad, "club_expedition_battle_end",
             TypeOf<BattleResultsGameState>()},
            {"Hill", &BattleEnds::OpenKothSquad, "koth_battle_result", TypeOf<KothBattleResultsGameState>()},
            {"Arena", &BattleEnds::OpenArenaSquad, "multiplayer_battle_result",
             TypeOf<PvpBattleResultsGameState>()},
            {"LimitedTimeArena", &BattleEnds::OpenLimitedTimeArenaSquad, "limited_time_arena_battle_result",
             TypeOf<LtaPvpBattleResultsGameState>()},
            {"Friendly", &BattleEnds::OpenFriendlyChallengeSquad, "multiplayer_battle_result",
             TypeOf<SocialPvpBattleResultsGameState>()},
            {"Coop", &BattleEnds::OpenCoopSquadButton, "multiplayer_battle_result",
             TypeOf<BattleResultsGameState>()},
        };
    }

protected:
    std::string OpenCampaignBattleSquad() {
        OpenCampaignSquad({HERO_CAMPAIGN, 0, 1, 0});
        return "SquadSelectView.BattleButton";
    }
    std::string OpenCoopSquadButton() {
        OpenCoopSquad();
        return "SquadSelectView.BattleButton";
    }
};

TEST_P(BattleEnds, OnASlowNetworkTheWayToWhatFollowsStaysCovered) {
    const EndedBattle& kind = GetParam();
    Tap(kind.OpenSquad(*this));
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ASSERT_TRUE(WaitForTurn());
    const auto playToTheEnd = [this, &kind] {
        while (!Lists::Contains(Server().Calls(), kind.EndCall) && WaitForTurn()) {
            PlayCard(0);
        }
    };
    Server().ClearCalls();
    ChangeScreenOnASlowNetwork({.What = "what follows the battle", .Into = kind.After, .Call = kind.EndCall},
                               playToTheEnd, Screen::Size() / 2.0f);
}

TEST_P(BattleEnds, AnEndAskedAgainOrThroughAnotherModeGivesNothing) {
    const EndedBattle& kind = GetParam();
    Tap(kind.OpenSquad(*this));
    WaitUntil([this] { return IsFighting(); }, "the battle");
    Server().ClearCalls();
    // A refused end holds the battle under its dialog, so the turns are awaited only until the end is sent.
    const auto endSent = [this, &kind] { return Lists::Contains(Server().Calls(), kind.EndCall); };
    while (!endSent() && WaitForTurn(endSent)) {
        PlayCard(0);
    }
    WaitUntil([this, &kind] { return Server().Unanswered(kind.EndCall) == 0; }, "the end's answer");
    Settle();
    EXPECT_THAT(AskForTheEndAgain(Server(), kind.EndCall), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, BattleEnds, testing::ValuesIn(BattleEnds::Kinds()),
                         [](const auto& info) { return info.param.Name; });

class ReportedWounds;

/// A kind of battle whose end tells what health each unit was left with, and whose next start sets its units
/// up from that: how a hostile client's end is made to tell `health` of every unit. (A raid's and an
/// expedition's ends hold their shares the same way, but their squads rest after a battle.)
struct WoundedBattle {
    std::string Name;
    std::function<std::string(ReportedWounds&)> OpenSquad;
    std::string StartCall;
    std::string EndCall;
    std::function<void(Sandbox::Server&, float health)> Forge;
};

/// Answers the end call as the sandbox does, for a request whose every unit tells `health`.
template <class Request, class Response>
std::function<void(Sandbox::Server&, float)> ForgedEnd(const std::string& rpcName) {
    return [rpcName](Sandbox::Server& server, float health) {
        server.Override<Request, Response>(
            rpcName, [rpcName, health](Sandbox::World& world, const Request& request, Response& response) {
                Request forged = request;
                for (Serverproto::UnitBattleResult& unit : *forged.mutable_units()) {
                    unit.set_health_percent(health);
                }
                Sandbox::Answer(world, rpcName, forged, response);
            });
    };
}

class ReportedWounds : public CoopJourney,
                       public testing::WithParamInterface<std::tuple<WoundedBattle, float>> {
public:
    static std::vector<WoundedBattle> Kinds() {
        return {
            {"Tower", &ReportedWounds::OpenTowerFloorSquad, "tower_battle_start", "tower_battle_end",
             ForgedEnd<Serverproto::TowerBattleEndRequest, Serverproto::TowerBattleEndResponse>(
                 "tower_battle_end")},
        };
    }

protected:
    /// The health shares of the units that the start call, asked again with that request, sets up.
    std::vector<float> HealthOfTheNextStart(const std::string& startCall, const std::string& startRequest) {
        const Sandbox::RpcHandler& handler = Sandbox::HandlerOf(startCall);
        const std::unique_ptr<google::protobuf::Message> request(handler.RequestType->New());
        const std::unique_ptr<google::protobuf::Message> response(handler.ResponseType->New());
        EXPECT_TRUE(request->ParseFromString(startRequest));
        Server().Edit([&](Sandbox::World& world) { Sandbox::Answer(world, startCall, *request, *response); });
        const auto* field = response->GetDescriptor()->FindFieldByName("bootstrap_bytes");
        BattleBootstrap setup;
        EXPECT_TRUE(setup.ParseFromString(response->GetReflection()->GetString(*response, field)));
        std::vector<float> shares;
        for (const BattleBootstrap::Player& player : setup.players()) {
            for (const auto& squad : player.squads()) {
                for (const auto& unit : squad.units()) {
                    shares.push_back(unit.health_percent());
                }
            }
        }
        return shares;
    }
};

/// A share above the whole is held to what the unit had; one that is no number is refused. Either way the
/// next battle of the kind sets every unit up with a share of its health between none and the whole.
TEST_P(ReportedWounds, AHealthNoBattleLeavesIsNeverKeptForTheNextBattle) {
    const auto& [kind, health] = GetParam();
    Tap(kind.OpenSquad(*this));
    WaitUntil([this] { return IsFighting(); }, "the battle");
    kind.Forge(Server(), health);
    if (std::isnan(health)) {
        ExpectClientFault(kind.EndCall + " refused with BadRequest, a unit's health is no number");
        ExpectError("call failed, code: 2005");
    }
    const std::string started = Server().LastEnvelope(kind.StartCall).payload();
    Server().ClearCalls();
    // A refused end holds the battle under its dialog, so the turns are awaited only until the end is sent.
    const auto endSent = [this, &kind] { return Lists::Contains(Server().Calls(), kind.EndCall); };
    while (!endSent() && WaitForTurn(endSent)) {
        PlayCard(0);
    }
    WaitUntil([this, &kind] { return Server().Unanswered(kind.EndCall) == 0; }, "the end's answer");
    Settle();
    for (const float share : HealthOfTheNextStart(kind.StartCall, started)) {
        EXPECT_TRUE(share >= 0.0f && share <= 1.0f) << share;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ReportedWounds,
                         testing::Combine(testing::ValuesIn(ReportedWounds::Kinds()),
                                          testing::Values(5.0f, std::numeric_limits<float>::quiet_NaN())),
                         [](const auto& info) {
                             const float health = std::get<1>(info.param);
                             return std::get<0>(info.param).Name +
                                    (std::isnan(health) ? "NoNumber" : "Above");
                         });

class GarbledStarts;

/// A kind of battle that the device runs, from the set-up that its start's answer carries.
struct LocalStart {
    std::string Name;
    std::function<std::string(GarbledStarts&)> OpenSquad;
    /// Answers the start as the sandbox does, with a set-up that does not parse.
    std::function<void(Sandbox::Server&)> Garble;
};

template <class Request, class Response>
std::function<void(Sandbox::Server&)> GarbledStart(const std::string& rpcName) {
    return [rpcName](Sandbox::Server& server) {
        server.Override<Request, Response>(
            rpcName, [rpcName](Sandbox::World& world, const Request& request, Response& response) {
                Sandbox::Answer(world, rpcName, request, response);
                response.set_bootstrap_bytes("\xff\xff\xff\xff");
            });
    };
}

class GarbledStarts : public CoopJourney, public testing::WithParamInterface<LocalStart> {
public:
    static std::vector<LocalStart> Kinds() {
        return {
            {"Tower", &GarbledStarts::OpenTowerFloorSquad,
             GarbledStart<Serverproto::TowerBattleStartRequest, Serverproto::TowerBattleStartResponse>(
                 "tower_battle_start")},
            {"ClubDungeon", &GarbledStarts::OpenClubDungeonSquad,
             GarbledStart<Serverproto::ClubDungeonBattleStartRequest,
                          Serverproto::ClubDungeonBattleStartResponse>("club_dungeon_battle_start")},
            {"Raid", &GarbledStarts::OpenRaidSquad,
             GarbledStart<Serverproto::RaidBattleStartRequest, Serverproto::RaidBattleStartResponse>(
                 "raid_battle_start")},
            {"Expedition", &GarbledStarts::OpenExpeditionSquad,
             GarbledStart<Serverproto::ClubExpeditionBattleStartRequest,
                          Serverproto::ClubExpeditionBattleStartResponse>("club_expedition_battle_start")},
        };
    }
};

/// The battle gives up at once and the player is back on the squad screen, free to start again.
TEST_P(GarbledStarts, ASetUpThatDoesNotParseLeadsBackToTheSquad) {
    const LocalStart& kind = GetParam();
    const std::string button = kind.OpenSquad(*this);
    kind.Garble(Server());
    ExpectError("no valid serverproto.BattleLib_Bootstrap");
    ExpectError("Failed to init battle lib");
    Tap(button);
    WaitUntil([this, &button] { return !View("BattleStateTransitionView") && IsInteractable(button); },
              "the squad screen again");
    EXPECT_FALSE(IsFighting());
}

INSTANTIATE_TEST_SUITE_P(Each, GarbledStarts, testing::ValuesIn(GarbledStarts::Kinds()),
                         [](const auto& info) { return info.param.Name; });

using StarlessWins = BattleWays;

/// A win that the end tells with no stars (the engine's result had no entry for the player's side) counts as
/// the least win: the node shows a star, and the battle's first-win rewards are not given again by the next.
TEST_F(StarlessWins, AWinToldWithNoStarsCountsOneAndPaysItsFirstWinOnce) {
    static constexpr DCampaignAddress BATTLE{HERO_CAMPAIGN, 0, 1, 0};
    Server().Override<Serverproto::PveBattleEndRequest, Serverproto::PveBattleEndResponse>(
        "pve_battle_end", [](Sandbox::World& world, const Serverproto::PveBattleEndRequest& request,
                             Serverproto::PveBattleEndResponse& response) {
            Serverproto::PveBattleEndRequest starless = request;
            starless.set_star_level(0);
            Sandbox::Answer(world, "pve_battle_end", starless, response);
        });
    std::vector<std::string> firstWinRewards;
    for (int battle = 0; battle < 2; ++battle) {
        if (battle > 0) {
            ComeBackHome();
        }
        OpenCampaignSquad(BATTLE);
        Server().ClearCalls();
        Tap("SquadSelectView.BattleButton");
        FightToTheEnd();
        WaitUntil([this] { return Server().Unanswered("pve_battle_end") == 0; }, "the end's answer");
        const auto answer =
            ParseMessage<Serverproto::PveBattleEndResponse>(Server().ChangingAnswers().back().Payload);
        for (const Serverproto::InventoryItem& item : answer->inventory_delta().items()) {
            if (item.loot_tag() == Serverproto::FIRST_TIME_REWARD) {
                firstWinRewards.push_back(fmt::format("battle {}: {}", battle, item.id()));
            }
        }
        Server().Edit([](Sandbox::World& world) {
            EXPECT_EQ(Sandbox::FindProgress(world, BATTLE.ToProto())->star_level(), 1u);
        });
    }
    EXPECT_THAT(firstWinRewards, testing::Each(testing::StartsWith("battle 0")));
}

}  // namespace
}  // namespace Taviolo
