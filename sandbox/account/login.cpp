// The first calls of every session.

#include "engine/core/guid.h"
#include "sandbox/core/content_host.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/logins.h"
#include "sandbox/settings/account_link.h"
#include "sandbox/social/chat.h"
#include "sandbox/store/iap_catalog.h"

namespace Taviolo::Sandbox {
namespace {

void Meta(World& world, const MetadataRequest&, MetadataResponse& response) {
    world.Content().Describe(response);
    response.set_cdn_base_url(world.Url());
    response.set_loc_cdn_base_url(world.Url());
    response.set_asset_cdn_base_url(world.Url());
}
SANDBOX_READ("meta", Meta);

/// There is one player, so whoever asks is that player, unless a device link has handed over another.
void AuthToken(World& world, const AuthTokenRequest& request, AuthTokenResponse& response) {
    CallOutUnless(request.auth_type() != INVALID, BadRequest, "no way of signing in");
    AccountLink::SignInWith(world, request.anon_id());
    response.set_auth_token(NewGuid());
    response.set_public_id(world.Player().id());
    world.Memory<Logins>().Tokens.insert(response.auth_token());
    world.Memory<Logins>().Language = request.language();
}
SANDBOX_CHANGE("auth_token", AuthToken);

void Auth(World& world, const AuthRequest& request, AuthResponse& response) {
    RefuseUnless(world.Memory<Logins>().Tokens.contains(request.auth_id()), InvalidAuthToken);
    response.set_auth_token(request.auth_id());
    response.set_account_id(world.Player().id());
    response.set_sync_time(world.Now());
    *response.mutable_player() = world.Player();
}
SANDBOX_CHANGE("auth", Auth);

void GetPlayer(World& world, const PlayerRequest&, PlayerResponse& response) {
    *response.mutable_player() = world.Player();
    response.set_sync_time(world.Now());
    response.set_total_spend(TotalSpendUsd(world));
    FillChatHistory(world, response);
}
SANDBOX_READ("player", GetPlayer);

}  // namespace
}  // namespace Taviolo::Sandbox
