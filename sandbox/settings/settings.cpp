// What the settings ask of the server: codes, the hill's payout hour and how far e-mail connect got.

#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/social/inbox.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t SECONDS_PER_HOUR = 3600;
constexpr uint64_t HOURS_PER_DAY = 24;
constexpr const char* EMAIL_GIFT_ID = "email-connect";
constexpr const char* EMAIL_GIFT_SENT = "settings.email_connect_gift_sent";
constexpr uint64_t EMAIL_GIFT_KEPT_DAYS = 30;
constexpr int64_t EMAIL_GIFT_GEMS = 100;

/// The codes that the sandbox's code campaigns hand out, and what each grants, once per player.
struct CodeCampaign {
    const char* Code;
    int32_t CampaignId;
    int64_t Gold;
    int64_t Gems;
};

constexpr CodeCampaign CODE_CAMPAIGNS[] = {
    {"TAVIOLO2027", 2027, 2500, 50},
    {"CASEOPENED", 1001, 500, 0},
};

void RedeemRedemptionCode(World& world, const RedeemRedemptionCodeRequest& request,
                          RedeemRedemptionCodeResponse& response) {
    const CodeCampaign* campaign = nullptr;
    for (const CodeCampaign& each : CODE_CAMPAIGNS) {
        if (Strings::EqualsIgnoreCase(request.code(), each.Code)) {
            campaign = &each;
        }
    }
    RefuseUnless(campaign != nullptr, Error, "no such code");
    int64_t& claims = world.Number(std::string("settings.code_claims.") + campaign->Code);
    RefuseUnless(claims == 0, Error, "already redeemed");
    ++claims;
    InventoryDelta* delta = response.mutable_inventory_delta();
    Grant(world, delta, world.GoldId(), campaign->Gold);
    if (campaign->Gems > 0) {
        Grant(world, delta, world.GemsId(), campaign->Gems);
    }
    response.set_campaign_id(campaign->CampaignId);
    response.set_code(campaign->Code);
    response.set_player_claim_count(static_cast<int32_t>(claims));
}
SANDBOX_CHANGE("redeem_redemption_code", RedeemRedemptionCode);

/// The next payout falls at the chosen hour of the UTC day, today or tomorrow.
void UpdatePlayerTimeSettings(World& world, const UpdatePlayerTimeSettingsRequest& request,
                              UpdatePlayerTimeSettingsResponse& response) {
    const uint64_t hour = request.koth_payout_custom_time_offset();
    CallOutUnless(hour >= 1 && hour <= HOURS_PER_DAY, BadRequest, "no such hour");
    Player& player = world.Player();
    const uint64_t allowed = world.Constants().TimeSettingsChangesAllowed();
    CallOutUnless(allowed == 0 || player.time_settings_changed_count() < allowed, Error, "no changes left");
    player.set_time_settings_changed_count(player.time_settings_changed_count() + 1);
    player.set_koth_payout_custom_time_offset(hour);
    uint64_t payout = world.DayStart() + hour * SECONDS_PER_HOUR;
    if (payout <= world.Now()) {
        payout += HOURS_PER_DAY * SECONDS_PER_HOUR;
    }
    player.set_koth_payout_timestamp(payout);
    response.set_time_settings_changed_count(player.time_settings_changed_count());
    response.set_koth_payout_timestamp(payout);
}
SANDBOX_CHANGE("update_player_time_settings", UpdatePlayerTimeSettings);

/// The first address that an account verifies earns it the lifetime reward, which marks the account as linked
/// before, and a few gems with it, through the inbox. A player who holds the reward, or was sent it, gets
/// nothing more for another address.
void SendEmailConnectGift(World& world) {
    const uint64_t reward = world.Constants().EmailConnectLifetimeReward();
    int64_t& sent = world.Number(EMAIL_GIFT_SENT);
    if (reward == 0 || sent != 0 || CountOf(world, reward) > 0) {
        return;
    }
    sent = 1;
    InboxMessage& message = SendToInbox(world, EMAIL_GIFT_ID, "EMAIL_CONNECT", EMAIL_GIFT_KEPT_DAYS);
    InventoryItem& badge = *message.add_attachments();
    badge.set_id(reward);
    badge.set_count(1);
    InventoryItem& gems = *message.add_attachments();
    gems.set_id(world.GemsId());
    gems.set_count(EMAIL_GIFT_GEMS);
}

void SetLastKnownEmailConnectState(World& world, const SetLastKnownEmailConnectStateRequest& request,
                                   SetLastKnownEmailConnectStateResponse&) {
    CallOutUnless(request.state() != EMAIL_CONNECT_INVALID, BadRequest, "no state");
    world.Player().set_last_known_email_connect_state(request.state());
    if (request.state() == EMAIL_CONNECT_VERIFIED) {
        SendEmailConnectGift(world);
    }
}
SANDBOX_CHANGE("set_last_known_email_connect_state", SetLastKnownEmailConnectState);

}  // namespace
SANDBOX_FEATURE(TimeSettings, "update_player_time_settings");
SANDBOX_FEATURE(EmailConnect, "set_last_known_email_connect_state");

}  // namespace Taviolo::Sandbox
