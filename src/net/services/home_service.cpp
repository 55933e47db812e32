/*
 * Answers the combined home request from the cache part by part and asks the server for the rest.
 * Home moves the cached parts into a first response and reports it, then sends what is left with a
 * wrapped success callback, which caches the new parts before the caller sees them. One static
 * table ties the RPC name of a part to its protobuf fields, so lookup and storing work from the
 * same list.
 */
#include "net/services/home_service.h"

namespace Serverproto {
namespace {

using google::protobuf::FieldDescriptor;

/// A part of the combined request. It is cached just as a call of its own RPC would be.
struct Part {
    // FindFieldByName returns null for an unknown name, and the reflection calls need a real
    // field, so names must match the proto exactly. The settings name is built from the response
    // field: home_store gives home_store_cache_settings.
    Part(std::string_view rpcName, const std::string& requestField, const std::string& responseField)
        : RpcName(rpcName),
          Request(HomeRequest::descriptor()->FindFieldByName(requestField)),
          Response(HomeResponse::descriptor()->FindFieldByName(responseField)),
          Settings(HomeResponse::descriptor()->FindFieldByName(responseField + "_cache_settings")) {}

    // A view, not a copy: the table fills it from string literals, which live as long as the
    // program.
    std::string_view RpcName;
    const FieldDescriptor* Request;
    const FieldDescriptor* Response;
    const FieldDescriptor* Settings;
};

/// The showcase, the stamp card and the quests are always asked for.
const std::vector<Part>& CacheableParts() {
    // Built once, on first use. The RPC name may differ from the field names, as with
    // home_get_raid_statuses, and it is the name used both to find and to store a part.
    static const std::vector<Part> PARTS{
        {"home_daily_events", "home_daily_events", "home_daily_events"},
        {"home_scheduled_events", "home_scheduled_events", "home_scheduled_events"},
        {"home_tower_status", "home_tower_status", "home_tower_status"},
        {"home_club_dungeon_status", "home_club_dungeon_status", "home_club_dungeon_status"},
        {"home_club_donations", "home_club_donations", "home_club_donations"},
        {"home_club_invites", "home_club_invites", "home_club_invites"},
        {"home_store", "home_store", "home_store"},
        {"home_inbox", "home_inbox", "home_inbox"},
        {"home_player_activity", "home_player_activity", "home_player_activity"},
        {"home_koth", "home_koth", "home_koth"},
        {"home_club_war", "home_club_war", "home_club_war"},
        {"home_pvp", "home_pvp", "home_pvp"},
        {"home_friends", "home_friends", "home_friends"},
        {"home_battle_select", "home_battle_select", "home_battle_select"},
        {"home_get_raid_statuses", "home_raid_statuses_request", "home_raid_statuses_response"},
        {"home_club_inventory", "home_club_inventory_request", "home_club_inventory_response"},
        {"home_raid_pending_rewards", "home_raid_pending_rewards_request",
         "home_raid_pending_rewards_response"},
        {"home_lta_statuses", "home_lta_status_request", "home_lta_status_response"},
    };
    return PARTS;
}

bool Has(const google::protobuf::Message& message, const FieldDescriptor* field) {
    return message.GetReflection()->HasField(message, field);
}

// For an absent field this returns the default instance of its type, which is how TakeCachedParts
// shows the cache what response type it wants.
const google::protobuf::Message& Get(const google::protobuf::Message& message, const FieldDescriptor* field) {
    return message.GetReflection()->GetMessage(message, field);
}

/// For a field that is present.
Tessark::AnyMessage ShareField(google::protobuf::Message& message, const FieldDescriptor* field) {
    // On an absent field MutableMessage would create an empty message, and the field would then
    // count as set.
    return message.GetReflection()->MutableMessage(&message, field);
}

/// Sets the field to the record itself, not to a copy.
void AdoptField(google::protobuf::Message& message, const FieldDescriptor* field,
                google::protobuf::Message& record) {
    // The unsafe setter neither copies nor checks ownership, so the record must live as long as
    // the message; LinkInto is given the message's arena first.
    auto* linked =
        static_cast<google::protobuf::Message*>(Engine::Detail::LinkInto(message.GetArena(), record));
    message.GetReflection()->UnsafeArenaSetAllocatedMessage(&message, linked, field);
}

}  // namespace

void HomeService::Home(const Message<HomeRequest>& request, RpcCallbacks<HomeResponse> callbacks) {
    // This changes the caller's request too: parts found are cleared from it. If three parts are
    // asked for and two are cached, one is left to send.
    const Message<HomeResponse> cached = TakeCachedParts(*request);
    const bool silent = callbacks.silence && callbacks.silence();
    // A size of zero means no part was found. Even an empty cached part counts, as its field still
    // takes a tag and a length.
    if (!silent && cached->ByteSizeLong() != 0) {
        callbacks.success(cached);
    }
    // With nothing left to ask, the call ends without reaching the server. A request that was
    // empty from the start also ends here, with done but no success.
    if (request->ByteSizeLong() == 0) {
        if (!silent) {
            callbacks.done();
        }
        return;
    }
    // The request is captured because its remaining parts are needed again when the reply is
    // cached. The caller's success is copied into the lambda before the member is replaced.
    callbacks.success = {this,
                         [this, request, success = callbacks.success](const Message<HomeResponse>& response) {
                             CacheParts(*request, *response);
                             success(response);
                         }};
    // The qualified name calls the base version; a plain call would come back into this method.
    AHomeService::Home(request, std::move(callbacks));
}

Message<HomeResponse> HomeService::TakeCachedParts(HomeRequest& request) {
    const auto cached = Engine::NewMessage<HomeResponse>();
    for (const Part& part : CacheableParts()) {
        if (!Has(request, part.Request)) {
            continue;
        }
        const auto& responseType = Get(HomeResponse::default_instance(), part.Response);
        if (const auto found = FindCached(part.RpcName, &Get(request, part.Request), responseType)) {
            AdoptField(*cached, part.Response, *found);
            // Cleared after the lookup, which reads this part. Left in place, it would be asked of
            // the server as well.
            request.GetReflection()->ClearField(&request, part.Request);
        }
    }
    return cached;
}

void HomeService::CacheParts(HomeRequest& request, HomeResponse& response) {
    for (const Part& part : CacheableParts()) {
        // A part is stored if it was sent, was answered and came with cache settings. Without
        // settings the caller still gets it, but the next request asks the server again.
        if (Has(request, part.Request) && Has(response, part.Response) && Has(response, part.Settings)) {
            AServiceClient::CacheResponse(part.RpcName, ShareField(request, part.Request),
                                          ShareField(response, part.Response),
                                          static_cast<const CacheSettings&>(Get(response, part.Settings)));
        }
    }
}

}  // namespace Serverproto
