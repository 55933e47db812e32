#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/net/web_socket_frame.h"
#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// What admits the player to a battle on the battle server.
struct BattleTicket {
    /// Host and port.
    std::string Address;
    std::string BattleId;
    std::string PlayerToken;
    std::string BootstrapBytes;

    /// Fills in what all start and match replies share. The player's id, `OWN_PLAYER_ID`, is 0 already.
    template <class Response>
    void WriteTo(Response& response) const {
        response.set_battle_server(Address);
        response.set_battle_id(BattleId);
        response.set_player_token(PlayerToken);
        response.set_bootstrap_bytes(BootstrapBytes);
        response.set_result(MATCHMAKER_RESULT_SUCCESS);
    }
};

/// Opens a battle on the battle server. It can be joined, and joined again, for as long as the sandbox runs.
BattleTicket HostBattle(World& world, const BattleLib_Bootstrap& setup);

/// Refuses with `NotFound` a battle that is unknown, still under way, or of none of `modes`: each mode's
/// result call answers for its own battles only, or one battle would pay twice. The player has won if team 0
/// has.
const BattleLib_UpdateResult::BattleEnded& BattleOutcome(World& world, const std::string& battleId,
                                                         std::initializer_list<Gamedata::GameMode> modes);
/// The same for the set-up, of any battle that is known.
const BattleLib_Bootstrap& HostedSetup(World& world, const std::string& battleId);

/// A battle of the ranked arena: its result moves the player's score.
void MarkRanked(World& world, const std::string& battleId);
bool IsRanked(World& world, const std::string& battleId);

/// True once after the player has asked to stop a search for an opponent or a partner: the search that it
/// stops spends it. A cancel that came after the search it was sent for had been answered, or so long ago
/// that the client has given that search up, stops none. Every search asks, as it begins.
bool TakeMatchmakingCancel(World& world);

// For tests: what happens to every client that is in a battle.

void DropBattleSockets(World& world);
/// The tokens that admit the player to the battles hosted so far, which no log line may show.
std::vector<std::string> BattleTokens(World& world);
/// Whether a hosted battle has ended on the server, whatever its clients have seen of it.
bool HasAnyBattleEnded(World& world);
/// While paused the battle server takes input but plays nothing and answers nothing, as one that lags would;
/// its sockets stay open and keep pinging.
void PauseBattles(World& world, bool paused);
/// While silent the battle server's sockets stay open but send no pings, as those of a server that has gone.
void SilenceBattles(World& world, bool silent);
/// A binary frame that holds a list of results is timed from the moment that its battle has reached on, as
/// the server's own results are, unless it is to be timed as given.
void SendToBattleClients(World& world, const std::string& bytes, FrameKind kind, bool isTimedAsGiven = false);

/// How the next batch of results that the battle server sends misses its way, as on a bad network or from a
/// faulty server: it arrives twice; after the batch that follows it; after the two that follow it; or again
/// after the battle's end. A batch held back goes after `HELD_FRAME_PATIENCE` when nothing follows it.
enum class FrameMishap { None, Twice, Swapped, Late, AgainAfterTheEnd };
inline constexpr TimeSpan HELD_FRAME_PATIENCE = TimeSpan::FromSeconds(5);
void MisdeliverBattleFrames(World& world, FrameMishap mishap);
/// The casts that the battle server has been sent, in every battle.
int CastsReceived(World& world);
/// The battles whose client has said that it is ready, whether or not it has been told that all are.
int ReadyClients(World& world);
/// The player's opponent leaves every battle under way, which ends it in the player's favour. A client that
/// is there sees the end at once; one that is away, when it joins again.
void LeaveBattlesToThePlayer(World& world);

}  // namespace Taviolo::Sandbox
