#pragma once

#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace Taviolo {

namespace Sandbox {
class Server;
}

/// A shape that the server's timed records may come in, which no sample record has: the events and their
/// tiers, the raids and their tiers, the milestone tables and their tracks, the leaderboard challenges'
/// bands of ranks, and the limited-time arenas' closed windows and stamina prices. Each shape changes every
/// record of those kinds in an answer alike, wherever the answer holds it.
struct TimedRecordShape {
    enum class Kind {
        /// No tiers, rungs or bands at all.
        Empty,
        /// Tiers, rungs and bands in the opposite order: a track's highest threshold first.
        Reversed,
        /// An end before its start: each record's two times swapped.
        EndBeforeStart,
        /// Every reward of a count of nothing.
        RewardsOfNothing,
        /// Every reward of the largest count that its field holds.
        FarRewards,
        /// Every reward's range turned round: its least count above its most.
        RangesTurnedRound,
        /// Every rung or band alike: the same threshold or rank for each.
        AllAlike,
    };

    Kind What{};

    /// A name for a test's case, of letters only.
    std::string Name() const;
    /// Changes every timed record in the answer to this shape. False where the answer holds none.
    bool ApplyTo(google::protobuf::Message& answer) const;
};

/// Every shape, in the order of `Kind`.
std::vector<TimedRecordShape> TimedRecordShapes();

/// From now on the server's answers carry their timed records in that shape. The server keeps its own
/// records: a change that the client asks for of a record so shaped is the server's to judge, by its own.
void ServeTimedRecordsShaped(Sandbox::Server& server, const TimedRecordShape& shape);

}  // namespace Taviolo
