/*
 * Makes a change for server answers that overwrites the type of one raid in the two answers that
 * carry raid definitions.
 */
#include "support/unknown_raid_kind.h"

#include <string>

#include "proto/home.pb.h"
#include "proto/raids.pb.h"

namespace Taviolo {

Sandbox::Server::AnswerChange GiveRaidTheKind(uint64_t raidId, int kind) {
    const auto plant = [raidId,
                        kind](google::protobuf::RepeatedPtrField<serverproto::RaidDefinition>& raids) {
        for (serverproto::RaidDefinition& raid : raids) {
            if (raid.id() == raidId) {
                // The cast takes any int, also one that the enum has no name for.
                raid.set_raid_type(static_cast<serverproto::RaidType>(kind));
            }
        }
    };
    return [plant](const std::string& rpcName, google::protobuf::Message& answer) {
        if (rpcName == "home") {
            // Casting to a reference throws std::bad_cast if the answer is not of the type that
            // goes with the RPC's name.
            plant(*dynamic_cast<serverproto::HomeResponse&>(answer)
                       .mutable_home_raid_statuses_response()
                       ->mutable_raid_definitions());
            return true;
        }
        if (rpcName == "get_scheduled_raids") {
            plant(*dynamic_cast<serverproto::GetScheduledRaidsResponse&>(answer).mutable_raids());
            return true;
        }
        return false;
    };
}

}  // namespace Taviolo
