#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/server.h"

namespace google::protobuf {
class Message;
}

namespace Taviolo {

/// Where a player's numbers are moved: past 32 bits, with the bit that an int's sign takes set below them, so
/// that a count cut to 32 bits reads as a small one and one cut to an int reads below zero.
constexpr uint64_t FAR_NUMBER_OFFSET = (uint64_t{1} << 32) + (uint64_t{1} << 31);

/// Moves the player's item counts, and the levels and stats of their units and spells, past 32 bits by
/// `FAR_NUMBER_OFFSET`: the server's fields are 64 bits, and nothing of the client may read them narrower.
void MoveNumbersPastThirtyTwoBits(Sandbox::World& world);

/// Where the game data's counts of items are moved: past the largest int, within their unsigned 32 bits.
constexpr uint32_t FAR_GAMEDATA_COUNT_OFFSET = 3'000'000'000;

/// The sample game data, each count of an item in it (a reward's, a cost's, a recipe's) moved up by
/// `FAR_GAMEDATA_COUNT_OFFSET`, as the bytes that a server serves: a count read as an int reads below zero.
std::string SampleGamedataFileWithFarCounts();

/// Those of `texts` that show a number below zero, as a count cut to an int does.
std::vector<std::string> NumbersBelowZero(const std::vector<std::string>& texts);
/// Those of `texts` that show a number past the largest int, with or without its thousands' commas: what a
/// difference of two small unsigned numbers that wrapped below zero shows ("+4,294,967,291").
std::vector<std::string> NumbersPastTheLargestInt(const std::vector<std::string>& texts);

/// What `LayBesideTheGains` laid in front of a delta's items: an item spent and an item at 0.
struct BesideTheGains {
    uint64_t SpentId = 0;
    uint64_t NothingId = 0;
    /// The items beside them that give something, in every delta laid.
    int Gains = 0;
};

/// Lays in front of the items of each inventory delta in `answer` that gives something what a claim's answer
/// may carry beside it: an item that the claim spent, one of the player's that `world` takes from them too,
/// and an item at 0. Neither is a reward: no screen may show either as one, or let it fly to the top bar.
/// What was laid in the last delta laid so, with the gains of all; nothing for an answer that gives nothing.
BesideTheGains LayBesideTheGains(Sandbox::World& world, google::protobuf::Message& answer);

/// How many items that give something the answers laid so have told, all answers together.
using GainsTold = std::shared_ptr<std::atomic<int>>;

/// From now on answers the call as the sandbox does, with `LayBesideTheGains` laid in its answer.
template <class Request, class Response>
GainsTold AnswerWithSpentAndNothingBesideTheGains(Sandbox::Server& server, const std::string& rpcName) {
    const auto told = std::make_shared<std::atomic<int>>(0);
    server.Override<Request, Response>(
        rpcName, [rpcName, told](Sandbox::World& world, const Request& request, Response& response) {
            Sandbox::Answer(world, rpcName, request, response);
            *told += LayBesideTheGains(world, response).Gains;
        });
    return told;
}

/// Those of `texts` that count nothing, or less, as a reward's count does: "x0", "X-1", "×0", "+0". A count
/// below zero that a letter precedes is no number below zero to `NumbersBelowZero`.
std::vector<std::string> RewardCountsOfNothingOrLess(const std::vector<std::string>& texts);

}  // namespace Taviolo
