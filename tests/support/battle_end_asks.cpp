/*
 * Repeats a battle's end call that the sandbox server has already received, then puts the same
 * battle to the other result calls, to find rewards granted twice or by the wrong mode.
 * `AskForTheEndAgain` rebuilds the request from the server's last envelope, and `Ask` runs each
 * request on the world and folds what came of it into an `Asked`. Protobuf reflection lets the
 * same code serve every message type involved. An empty list of findings means that the repeat
 * gave nothing and the other calls refused.
 */
#include "support/battle_end_asks.h"

#include <array>
#include <memory>

#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"

namespace Taviolo {
namespace {

/// The calls that ask a battle server's battle for its outcome, by the battle's id.
constexpr std::array<const char*, 4> RESULT_CALLS{
    "multiplayer_battle_result",
    "koth_battle_result",
    "limited_time_arena_battle_result",
    "club_war_battle_result",
};

using Message = google::protobuf::Message;

/// The message's `battle_id`, or empty when it has none.
std::string BattleIdOf(const Message& message) {
    const auto* field = message.GetDescriptor()->FindFieldByName("battle_id");
    return field != nullptr ? message.GetReflection()->GetString(message, field) : std::string();
}

/// What the answer grants: its `inventory_delta`, written out, or empty.
std::string GrantedBy(const Message& response) {
    const auto* field = response.GetDescriptor()->FindFieldByName("inventory_delta");
    if (field == nullptr || !response.GetReflection()->HasField(response, field)) {
        return {};
    }
    const Message& delta = response.GetReflection()->GetMessage(response, field);
    // A delta that is set but has no content counts as no grant, just as an absent one does.
    return delta.ByteSizeLong() == 0 ? std::string() : delta.ShortDebugString();
}

// `IsRefused` is set for both kinds of refusal, while `Fault` is filled only for a client fault.
struct Asked {
    bool IsRefused = false;
    /// Why the call was refused as a client fault, or empty.
    std::string Fault;
    std::string Granted;
    bool HasChangedThePlayer = false;
};

Asked Ask(Sandbox::World& world, const std::string& rpcName, const Message& request) {
    const Sandbox::RpcHandler& handler = Sandbox::HandlerOf(rpcName);
    const std::unique_ptr<Message> response(handler.ResponseType->New());
    // The whole record is compared before and after, so a change shows even when the answer itself
    // names no grant.
    const std::string before = world.Player().SerializeAsString();
    Asked asked;
    try {
        Sandbox::Answer(world, rpcName, request, *response);
    } catch (const Sandbox::ClientFault& fault) {
        asked.IsRefused = true;
        asked.Fault = fault.what();
    } catch (const Sandbox::Refusal&) {
        asked.IsRefused = true;
    }
    // Read after a refusal too, so that whatever was filled in or changed before the throw is
    // still seen.
    asked.Granted = GrantedBy(*response);
    asked.HasChangedThePlayer = world.Player().SerializeAsString() != before;
    return asked;
}

}  // namespace

// The call must have been made before, as its last payload is parsed as the request to repeat; one
// that does not parse throws.
std::vector<std::string> AskForTheEndAgain(Sandbox::Server& server, const std::string& endCall) {
    const Sandbox::RpcHandler& handler = Sandbox::HandlerOf(endCall);
    const std::unique_ptr<Message> ended(handler.RequestType->New());
    if (!ended->ParseFromString(server.LastEnvelope(endCall).payload())) {
        throw std::runtime_error("the last " + endCall + " cannot be read");
    }
    std::vector<std::string> findings;
    server.Edit([&](Sandbox::World& world) {
        const Asked again = Ask(world, endCall, *ended);
        // A plain refusal of the repeat is no finding, only a grant, a changed record or a client
        // fault is.
        if (!again.Granted.empty()) {
            findings.push_back(endCall + " asked again granted " + again.Granted);
        }
        if (again.HasChangedThePlayer) {
            findings.push_back(endCall + " asked again changed the player's record");
        }
        // The player's other device, which ended the battle first, asks the same.
        if (!again.Fault.empty()) {
            findings.push_back(endCall + " asked again is taken for a client fault: " + again.Fault);
        }
        const std::string battleId = BattleIdOf(*ended);
        // This leaves only the lambda: for a request without a battle id, the findings on the
        // repeat are still returned.
        if (battleId.empty()) {
            return;
        }
        for (const std::string other : RESULT_CALLS) {
            if (other == endCall) {
                continue;
            }
            // Each call has its own request type, with nothing but the battle's id set. A call
            // listed in `RESULT_CALLS` must therefore take a string `battle_id`.
            const std::unique_ptr<Message> request(Sandbox::HandlerOf(other).RequestType->New());
            request->GetReflection()->SetString(
                request.get(), request->GetDescriptor()->FindFieldByName("battle_id"), battleId);
            const Asked asked = Ask(world, other, *request);
            // Either kind of refusal will do here. After "koth_battle_result" the three other
            // calls are asked, and each that answers gives one finding, with its grant added if it
            // has one.
            if (!asked.IsRefused) {
                findings.push_back(other + " answered for a battle of " + endCall +
                                   (asked.Granted.empty() ? "" : ", granting " + asked.Granted));
            }
        }
    });
    return findings;
}

}  // namespace Taviolo
