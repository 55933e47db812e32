#include <exception>
#include <string>

#include "battle/services/remote_battle_websocket.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"
#include "net/proto_util.h"

namespace Taviolo::Fuzz {

namespace {

using BattleLib::ABattle;
using BattleLib::RemoteBattleWebsocket;

/// Asks the battle everything that the battle's screens ask of its bootstrap before the first result. A
/// question about a part that is not there throws, which the frame loop catches and logs.
void AskEverything(const ABattle& battle) {
    const auto ask = [](const auto& question) {
        try {
            question();
        } catch (const std::exception&) {
        }
    };
    ask([&] { (void)battle.GetAllSquads(); });
    ask([&] { (void)battle.GetAllSpells(); });
    ask([&] { (void)battle.GetLocalPlayerUnits(); });
    ask([&] { (void)battle.GetLocalPlayerAbilities(); });
    ask([&] { (void)battle.GetUnitAssets(); });
    ask([&] { (void)battle.GetEffectVisualIds(); });
    ask([&] { (void)battle.GetCinematicAssets(); });
    ask([&] { (void)battle.EventCinematics(); });
    ask([&] { (void)battle.GetFirstEncounterIndex(); });
    for (const auto& player : battle.GetAllPlayers()) {
        const auto id = static_cast<uint8_t>(player->player_id());
        ask([&] { (void)battle.GetAllUnits(id, true); });
        for (const auto& unit : battle.GetAllUnits(id)) {
            ask([&] { (void)battle.GetUnitData(unit->bootstrap_unique_id(), id); });
            for (const auto& ability : unit->abilities()) {
                ask([&] { (void)battle.GetAbilityIcon(unit->definition_id(), ability.id()); });
            }
        }
    }
    const int32_t encounters = battle.GetEncountersLength();
    for (int32_t index = -1; index <= encounters; ++index) {
        ask([&] { (void)battle.HasEnvironment(index); });
        ask([&] { (void)battle.GetEnvironmentAssets(index); });
        ask([&] { (void)battle.GetSpawnPoints(index); });
        ask([&] { (void)battle.GetEncounter(index); });
        ask([&] { (void)battle.GetEntryCinematicForEncounter(index); });
        ask([&] { (void)battle.GetBossCinematicForEncounter(index); });
        ask([&] { (void)battle.GetExitCinematicForEncounter(index); });
        for (uint8_t team = 0; team < 3; ++team) {
            ask([&] { (void)battle.GetSpawnPos(team, team, index); });
        }
    }
}

/// A battle of the server's, made from the bootstrap as the battle states make it; nothing connects until it
/// begins, which it never does here.
void OpenBattle(uint8_t playerId, std::string_view bootstrapBytes) {
    const Message<Serverproto::BattleLib_Bootstrap> bootstrap = ProtoUtil::TryParseBattleData(bootstrapBytes);
    if (!bootstrap) {
        return;
    }
    const auto battle = New<RemoteBattleWebsocket>(playerId, bootstrap, std::string(bootstrapBytes),
                                                   "127.0.0.1:1", "battle", "token");
    AskEverything(*battle);
}

}  // namespace

// The bootstrap of a battle from a start reply or the battle server, after a byte that names the local
// player.
void BattleBootstrap(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const QuietLog quiet(LogCategory::Battle);
    OpenBattle(static_cast<uint8_t>(input.front()) % 4, input.substr(1));
}

}  // namespace Taviolo::Fuzz
