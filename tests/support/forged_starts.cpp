/*
 * Sends requests straight to the sandbox's handlers, and judges whether each is answered or
 * refused and whether the player's record moved. Both the forged starts and the repeated requests
 * go through one helper, which keeps the answer, the refusal's reason and the record serialized
 * before and after. Calls are looked up by name in the registry of handlers, and fields are
 * reached by reflection, so one piece of code serves every request and response type.
 */
#include "support/forged_starts.h"

#include <algorithm>
#include <stdexcept>

#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"

namespace Taviolo {
namespace {

using Message = google::protobuf::Message;

// What one request led to. Comparing the two serialized records shows any change to the player
// without naming a field.
struct Asked {
    std::unique_ptr<Message> Response;
    /// The refusal's reason, when refused.
    std::optional<std::string> Refusal;
    std::string PlayerBefore;
    std::string PlayerAfter;
};

// The response is made from the handler's own type, as the caller knows the call only by name.
// Request and both snapshots share one `Edit`, so the snapshots bracket just this call. Only a
// `Refusal` is caught here; another exception passes on to the caller.
Asked Ask(Sandbox::Server& server, const std::string& call, const Message& request) {
    Asked asked{.Response = std::unique_ptr<Message>(Sandbox::HandlerOf(call).ResponseType->New())};
    server.Edit([&](Sandbox::World& world) {
        asked.PlayerBefore = world.Player().SerializeAsString();
        try {
            Sandbox::Answer(world, call, request, *asked.Response);
        } catch (const Sandbox::Refusal& refusal) {
            asked.Refusal = refusal.what();
        }
        // Taken after the catch, so that a refused call is measured too: a handler may have
        // changed the record before it threw.
        asked.PlayerAfter = world.Player().SerializeAsString();
    });
    return asked;
}

/// The answer's `battle_id`, or empty when it has none.
std::string BattleIdOf(const Message& message) {
    const auto* field = message.GetDescriptor()->FindFieldByName("battle_id");
    return field != nullptr ? message.GetReflection()->GetString(message, field) : std::string();
}

}  // namespace

// The forging runs before the first snapshot, so what it does to ready the world is not counted as
// a change made by the call. The checks go from answered, to refused for another reason, to
// refused with a changed record, and the first that holds is the finding.
std::optional<std::string> AskForged(Sandbox::Server& server, const ForgedStart& start) {
    const std::unique_ptr<Message> request = start.Forge(server);
    const Asked asked = Ask(server, start.Call, *request);
    const std::string what = start.Mode + ": " + start.Call + " " + start.How;
    if (!asked.Refusal) {
        const std::string battleId = BattleIdOf(*asked.Response);
        return what + " is answered" + (battleId.empty() ? "" : ", with battle " + battleId);
    }
    // An unset `Because` is found in any reason, so this check only bites for rows that set one.
    if (asked.Refusal->find(start.Because) == std::string::npos) {
        return what + " is refused for another reason: " + *asked.Refusal;
    }
    if (asked.PlayerAfter != asked.PlayerBefore) {
        return what + " is refused (" + *asked.Refusal + ") but changed the player's record";
    }
    return std::nullopt;
}

std::optional<ForgedStart> WithALeaderOutsideTheSquad(const std::string& mode, const std::string& call,
                                                      uint64_t strayLeader,
                                                      std::function<std::unique_ptr<Message>()> fair) {
    // Looked up on the request type before anything is forged, so a table can pass every call
    // through here and skip those that give none.
    if (Sandbox::HandlerOf(call).RequestType->GetDescriptor()->FindFieldByName("leader_unit") == nullptr) {
        return std::nullopt;
    }
    return ForgedStart{
        .Mode = mode,
        .Call = call,
        .How = "with a leader who is not in its squad",
        .Forge =
            [call, strayLeader, fair = std::move(fair)](Sandbox::Server&) {
                std::unique_ptr<Message> request = fair();
                const auto* descriptor = request->GetDescriptor();
                const auto* reflection = request->GetReflection();
                const auto* units = descriptor->FindFieldByName("units");
                // A stray leader who is in the squad would make the start a fair one, so the
                // mistake in the table is thrown as a logic error rather than reported as a
                // finding. A request without `units` skips the search.
                for (int index = 0; units != nullptr && index < reflection->FieldSize(*request, units);
                     ++index) {
                    if (reflection->GetRepeatedUInt64(*request, units, index) == strayLeader) {
                        throw std::logic_error(call + "'s squad holds the stray leader");
                    }
                }
                reflection->SetUInt64(request.get(), descriptor->FindFieldByName("leader_unit"), strayLeader);
                return request;
            },
        .Because = "a leader who is not in the squad"};
}

std::optional<std::string> RefusalOf(Sandbox::Server& server, const std::string& call,
                                     const Message& request) {
    return Ask(server, call, request).Refusal;
}

std::vector<std::string> BattleStartCalls() {
    std::vector<std::string> calls;
    // Found by the shape of the answer rather than by a list of names, so a newly registered start
    // is included without a change here.
    for (const auto& [name, handler] : Sandbox::RpcHandlers()) {
        const std::unique_ptr<Message> response(handler.ResponseType->New());
        if (response->GetDescriptor()->FindFieldByName("bootstrap_bytes") != nullptr) {
            calls.push_back(name);
        }
    }
    std::ranges::sort(calls);
    return calls;
}

std::vector<std::string> AskTwice(Sandbox::Server& server, const std::string& call, const Message& request) {
    const Asked first = Ask(server, call, request);
    if (first.Refusal) {
        return {call + " is refused the first time: " + *first.Refusal};
    }
    // The first request's changes stay in the world, so this one meets the state that a resent
    // request would.
    const Asked again = Ask(server, call, request);
    if (again.Refusal) {
        return {call + " asked again is refused: " + *again.Refusal};
    }
    std::vector<std::string> findings;
    if (BattleIdOf(*again.Response) != BattleIdOf(*first.Response)) {
        findings.push_back(call + " asked again opened another battle, " + BattleIdOf(*again.Response) +
                           " after " + BattleIdOf(*first.Response));
    }
    // Only the second call's own snapshots are compared, since the first may rightly take its
    // price from the player.
    if (again.PlayerAfter != again.PlayerBefore) {
        findings.push_back(call + " asked again changed the player's record");
    }
    return findings;
}

}  // namespace Taviolo
