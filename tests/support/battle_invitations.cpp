/*
 * Delivers a co-op invitation in three steps: it adds the sender to the player's friends in the
 * sandbox, keeps the invite there, and dispatches the same invite to the client as a base64 system
 * message.
 */
#include "support/battle_invitations.h"

#include <algorithm>

#include "app/kit/system_message_util.h"
#include "engine/core/encoding.h"
#include "sandbox/social/coop_invites.h"

namespace Taviolo {

void BattleInvitations::Send(const std::string& friendId, const std::string& name) {
    uint64_t now = 0;
    std::string playerId;
    _server.Edit([&](Sandbox::World& world) {
        now = static_cast<uint64_t>(world.Now());
        playerId = world.Player().id();
        auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
        const bool known = std::ranges::any_of(
            friends.friends(), [&friendId](const auto& entry) { return entry.profile().id() == friendId; });
        // A friend who is already listed keeps the name first given, and a new one shows only in
        // the message.
        if (!known) {
            Serverproto::PlayerProfileSimple& profile = *friends.add_friends()->mutable_profile();
            profile.set_id(friendId);
            profile.set_username(name);
            profile.set_level(14);
        }
    });
    Serverproto::BattleInviteMsg message;
    Serverproto::BattleInvite& invite = *message.mutable_invite();
    invite.set_sender_public_id(friendId);
    invite.set_friend_public_id(playerId);
    invite.set_match_type(Serverproto::COOP);
    // Counted from the sandbox's clock: sent at 1000, the invitation expires at 1600.
    invite.set_expire_timestamp(now + OPEN_FOR_S);
    message.mutable_sender_profile()->set_id(friendId);
    message.mutable_sender_profile()->set_username(name);
    message.mutable_sender_profile()->set_level(14);
    // Kept before the message goes out, so the sandbox knows the invite by the time the client can
    // answer it.
    _server.Edit([&invite](Sandbox::World& world) { Sandbox::KeepSentInvite(world, invite); });
    _messages.Dispatch("serverproto.battleinvitemsg", Encoding::ToBase64(message.SerializeAsString()));
}

}  // namespace Taviolo
