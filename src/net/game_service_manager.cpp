#include "net/game_service_manager.h"

#include "app/kit/system_message_util.h"
#include "app/model/account_actions.h"
#include "engine/core/lists.h"
#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_actions.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"
#include "pve/campaign/model/campaign_actions.h"
#include "social/chat/model/chat_actions.h"
#include "social/club/model/club_actions.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "store/model/store_actions.h"

namespace Taviolo {
namespace {

using enum Serverproto::DynamicMessageType;

constexpr uint64_t TEMPORARY_BAN_TYPE = 1;
constexpr uint64_t PERMANENT_BAN_TYPE = 2;

void Announce(DispatchSystem& bus, const Serverproto::PlayerActivity& activity) {
    bus.Dispatch(DPlayerActivityDynamicMessageAction{Share(activity)});
}

void Announce(DispatchSystem& bus, const Serverproto::CampaignProgress& progress) {
    bus.Dispatch(DCampaignProgressUpdatedAction{Share(progress)});
}

void Announce(DispatchSystem& bus, const Serverproto::ExpireRpcCacheMessage& expiry) {
    bus.Dispatch(DExpireRpcCacheAction{expiry.rpc_name()});
}

void Announce(DispatchSystem& bus, const Serverproto::PlayerCollectionPowerUpdated& update) {
    bus.Dispatch(DPlayerCollectionPowerDynamicMessageAction{update.collection_power()});
}

void Announce(DispatchSystem& bus, const Serverproto::ShowVipProfileBgUpdated& update) {
    bus.Dispatch(DShowVipProfileBgDynamicMessage{update.show_vip_profile_bg()});
}

void Announce(DispatchSystem& bus, const Serverproto::LockableFeatureUpdated& update) {
    for (const auto& entry : update.updated_features()) {
        bus.Dispatch(DLockableFeatureUpdatedDynamicMessage{entry.feature_index(), entry.is_unlocked()});
    }
}

void Announce(DispatchSystem& bus, const Serverproto::DisabledFeatureUpdated& update) {
    for (const auto& entry : update.updated_features()) {
        bus.Dispatch(DDisabledFeatureUpdatedDynamicMessage{entry.feature_index(), entry.is_disabled()});
    }
}

void Announce(DispatchSystem& bus, const Serverproto::EventUnlocked& unlocked) {
    for (const auto& entry : unlocked.progress()) {
        bus.Dispatch(
            DEventProgressUpdatedAction{Share(entry.id()), entry.star_count(), entry.reward_chest_claimed()});
    }
    for (const auto& status : unlocked.status()) {
        bus.Dispatch(DEventStatusUpdatedAction{Share(status)});
    }
}

void Announce(DispatchSystem& bus, const Serverproto::AgeGateStatusMessage& update) {
    bus.Dispatch(DAgeGateStatusAction{update.status()});
}

void Announce(DispatchSystem& bus, const Serverproto::ContextualMessageUnlockedMessage& update) {
    for (const uint64_t id : update.unlocked_message_group_ids()) {
        bus.Dispatch(DContextualMessageUnlockedAction{id});
    }
    for (const uint64_t id : update.auto_completed_existing_message_group_ids()) {
        bus.Dispatch(DContextualMessageAutoCompletedAction{id});
    }
    bus.Dispatch(DContextualMessageDynamicMessagesProcessed{});
}

void Announce(DispatchSystem& bus, const Serverproto::ChatMessage& message) {
    bus.Dispatch(DChatDynamicMessageAction{Share(message)});
}

void Announce(DispatchSystem& bus, const Serverproto::ChatMessageDeleted& deleted) {
    bus.Dispatch(DChatDeleteMessageAction{deleted.message_id()});
}

void Announce(DispatchSystem& bus, const Serverproto::SpecialOfferDynamicMessage& offers) {
    bus.Dispatch(DSpecialOfferDynamicMessageAction{ShareAll(offers.store_items())});
    bus.Dispatch(DAvailableStoreItemIdsUpdatedAction{Lists::ToVector(offers.available_store_item_ids())});
    bus.Dispatch(DAvailableDailyRewardIdsUpdatedAction{Lists::ToVector(offers.available_daily_reward_ids())});
}

void Announce(DispatchSystem& bus, const Serverproto::PlayerVipStatusUpdatedDynamicMessage& update) {
    bus.Dispatch(DPlayerVipStatusUpdatedAction{update.expire_timestamp()});
}

void Announce(DispatchSystem& bus, const Serverproto::ServerMaintenanceModeDynamicMessage& mode) {
    Log::Info(LogCategory::Service, "got server maintenance mode message");
    bus.Dispatch(DServerInMaintenanceModeAction{.UnderMaintenance = mode.under_maintenance(),
                                                .MaintenanceDuration = mode.maintenance_duration(),
                                                .MessageOverride = mode.message_override(),
                                                .RawMessageOverride = mode.raw_message_override()});
}

void Announce(DispatchSystem& bus, const Serverproto::AccountLinkCodeEnteredDynamicMessage&) {
    bus.Dispatch(DAccountLinkCodeEnteredDynamicMessageAction{});
}

void Announce(DispatchSystem& bus, const Serverproto::AccountLinkCodeVerifiedDynamicMessage& verified) {
    bus.Dispatch(DAccountLinkCodeVerifiedDynamicMessageAction{verified.new_anon_id()});
}

void Announce(DispatchSystem& bus, const Serverproto::PlayerBannedDynamicMessage& ban) {
    if (ban.ban_type() == TEMPORARY_BAN_TYPE) {
        bus.Dispatch(DFatalAction{DFatalAction::ReasonType::TemporaryBan});
    } else if (ban.ban_type() == PERMANENT_BAN_TYPE) {
        bus.Dispatch(DFatalAction{DFatalAction::ReasonType::PermanentBan});
    }
}

void Announce(DispatchSystem& bus, const Serverproto::ClubMemberRoleChangedDynamicMessage& change) {
    bus.Dispatch(DClubMemberRoleChangedDynamicMessageAction{change.new_club_role()});
}

void Announce(DispatchSystem& bus, const Serverproto::SocialPvpInviteStatusDynamicMessage& invite) {
    bus.Dispatch(DSocialPvpInviteStatusUpdatedDynamicMessageAction{
        .ChallengeId = invite.challenge_id(),
        .Status = invite.status(),
        .InviteExpiryUtc = invite.invite_expiry(),
        .BattleStartExpiryUtc = invite.battle_start_expiry(),
        .ChallngerPlayerProfile = Share(invite.player())});
}

void Announce(DispatchSystem& bus, const Serverproto::SocialPvpSquadUpdateDynamicMessage& squad) {
    bus.Dispatch(DSocialPvpSquadUpdateDynamicMessage{.ChallengeId = squad.challenge_id(),
                                                     .Username = squad.username(),
                                                     .Units = ShareAll(squad.units()),
                                                     .Spells = ShareAll(squad.spells()),
                                                     .LeaderUnit = squad.leader_unit(),
                                                     .IsBolsterApplied = squad.is_bolster_applied()});
}

void Announce(DispatchSystem& bus, const Serverproto::PlayerOnlineDynamicMessage& online) {
    bus.Dispatch(DSocialPvpPlayerIsOnline{Share(online.player())});
}

template <class Payload>
void Decode(DispatchSystem& bus, std::string_view bytes) {
    const Message<Payload> payload = ParseMessage<Payload>(bytes);
    if (!payload) {
        throw std::invalid_argument("A pushed message is no valid " +
                                    Payload::default_instance().GetTypeName());
    }
    Announce(bus, *payload);
}

using Decoder = void (*)(DispatchSystem&, std::string_view);

const std::map<int, Decoder> DECODERS{
    {PLAYER_ACTIVITY_DYNAMIC_MESSAGE, &Decode<Serverproto::PlayerActivity>},
    {CAMPAIGN_PROGRESS_DYNAMIC_MESSAGE, &Decode<Serverproto::CampaignProgress>},
    {EXPIRE_RPC_CACHE_MESSAGE, &Decode<Serverproto::ExpireRpcCacheMessage>},
    {PLAYER_COLLECTION_POWER_DYNAMIC_MESSAGE, &Decode<Serverproto::PlayerCollectionPowerUpdated>},
    {SHOW_VIP_PROFILE_BG_DYNAMIC_MESSAGE, &Decode<Serverproto::ShowVipProfileBgUpdated>},
    {LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, &Decode<Serverproto::LockableFeatureUpdated>},
    {DISABLED_FEATURE_UPDATED_DYNAMIC_MESSAGE, &Decode<Serverproto::DisabledFeatureUpdated>},
    {EVENT_UNLOCKED_DYNAMIC_MESSAGE, &Decode<Serverproto::EventUnlocked>},
    {AGE_GATE_STATUS_DYNAMIC_MESSAGE, &Decode<Serverproto::AgeGateStatusMessage>},
    {CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, &Decode<Serverproto::ContextualMessageUnlockedMessage>},
    {CHAT_DYNAMIC_MESSAGE, &Decode<Serverproto::ChatMessage>},
    {CHAT_MESSAGE_DELETED_DYNAMIC_MESSAGE, &Decode<Serverproto::ChatMessageDeleted>},
    {SPECIAL_OFFER_UPDATED_DYNAMIC_MESSAGE, &Decode<Serverproto::SpecialOfferDynamicMessage>},
    {PLAYER_VIP_STATUS_UPDATED_DYNAMIC_MESSAGE, &Decode<Serverproto::PlayerVipStatusUpdatedDynamicMessage>},
    {SERVER_MAINTENANCE_MODE_DYNAMIC_MESSAGE, &Decode<Serverproto::ServerMaintenanceModeDynamicMessage>},
    {ACCOUNT_LINK_CODE_ENTERED_DYNAMIC_MESSAGE, &Decode<Serverproto::AccountLinkCodeEnteredDynamicMessage>},
    {ACCOUNT_LINK_CODE_VERIFIED_DYNAMIC_MESSAGE, &Decode<Serverproto::AccountLinkCodeVerifiedDynamicMessage>},
    {PLAYER_BANNED_DYNAMIC_MESSAGE, &Decode<Serverproto::PlayerBannedDynamicMessage>},
    {CLUB_MEMBER_ROLE_CHANGED_DYNAMIC_MESSAGE, &Decode<Serverproto::ClubMemberRoleChangedDynamicMessage>},
    {SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE,
     &Decode<Serverproto::SocialPvpInviteStatusDynamicMessage>},
    {SOCIAL_PVP_PLAYER_SQUAD_UPDATE_DYNAMIC_MESSAGE,
     &Decode<Serverproto::SocialPvpSquadUpdateDynamicMessage>},
    {PLAYER_ONLINE_DYNAMIC_MESSAGE, &Decode<Serverproto::PlayerOnlineDynamicMessage>},
};

}  // namespace

void GameServiceManager::HandleDynamicMessage(const Serverproto::DynamicMessage& message) {
    try {
        // Battle invitations and their cancellations come as system messages, pushed as a kind of their own.
        if (message.type() == SYSTEM_MESSAGE_DYNAMIC_MESSAGE) {
            const auto system = ParseMessage<Serverproto::SystemMessageDynamicMessage>(message.payload());
            if (!system) {
                throw std::invalid_argument("A pushed message is no valid system message");
            }
            _systemMessageUtil->Dispatch(system->message_type(), system->encoded_data());
            return;
        }
        if (const Decoder decode = Lists::ValueOr(DECODERS, message.type())) {
            decode(*_dispatchSystem, message.payload());
        }
    } catch (const std::exception& error) {
        LogError("{0}", error.what());
    }
}

void GameServiceManager::HandleDispatchAction(DPlayerChangeProcessedAction) {
    ClearAllCaches();
}

}  // namespace Taviolo
