#include "net/game_service_client.h"

#include "app/services/bootstrap_config.h"
#include "engine/core/lists.h"
#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/service_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_manager.h"
#include "net/proto_method_util.h"
#include "net/rpc_fail_handler.h"
#include "player/model/player_actions.h"

namespace Taviolo {
namespace {

constexpr uint32_t MATCH_TIMEOUT_S = 20;
constexpr uint32_t REWARD_TIMEOUT_S = 60;

const std::map<std::string_view, uint32_t> s_timeoutOverrides{
    {"pvp_find_match", MATCH_TIMEOUT_S},
    {"koth_battle_start", MATCH_TIMEOUT_S},
    {"club_war_battle_start", MATCH_TIMEOUT_S},
    {"limited_time_arena_battle_start", MATCH_TIMEOUT_S},
    {"claim_activity", REWARD_TIMEOUT_S},
    {"koth_clear_cooldown", REWARD_TIMEOUT_S},
    {"bonus_club_dungeon_attempt", REWARD_TIMEOUT_S},
    {"ad_rewarded_energy", REWARD_TIMEOUT_S},
    {"generate_bonus_energy", REWARD_TIMEOUT_S},
    {"buy_store_item", REWARD_TIMEOUT_S},
    {"store_ad_reward", REWARD_TIMEOUT_S},
};

}  // namespace

void AGameServiceClient::Initialize() {
    AServiceClient::Initialize();
    _rpcFailHandler->Initialize();
}

void AGameServiceClient::Shutdown() {
    AServiceClient::Shutdown();
    _rpcFailHandler->Shutdown();
}

IGameServiceTransport& AGameServiceClient::GetTransportForRpc(std::string_view rpcName) {
    return ProtoMethodUtil::IsHttp(rpcName) ? *_httpTransport : AServiceClient::GetTransportForRpc(rpcName);
}

std::string AGameServiceClient::GetClientVersion() {
    return _bootstrapConfig->ClientVersion;
}

std::string AGameServiceClient::GetGamedataVersion() {
    return _gamedataManager->LoadedVersion();
}

uint32_t AGameServiceClient::GetRpcTimeoutOverride(std::string_view rpcName) {
    if (rpcName == "social_pvp_match") {
        // Without game data, or with 0 there, it waits as long as any call.
        return OrEmpty(_gameDataDC->GetConstants()).SocialPvpMatchRpcTimeout();
    }
    return Lists::ValueOr(s_timeoutOverrides, rpcName);
}

void AGameServiceClient::HandleFailure(const Callback<void(int64_t)>& callback, int64_t errorCode,
                                       const Serverproto::ResponseEnvelope* responseEnvelope) {
    AServiceClient::HandleFailure(callback, errorCode, responseEnvelope);
    _dispatchSystem->Dispatch(DRpcFailAction{FailureCode(errorCode, responseEnvelope)});
}

void AGameServiceClient::HandleInventoryDelta(const Serverproto::InventoryDelta& delta) {
    if (const auto present = Share(delta)) {
        _dispatchSystem->Dispatch(DInventoryDeltaAction{present});
    }
}

void AGameServiceClient::HandleResolvedMilestoneRewards(
    const Serverproto::InventoryDelta& delta, const Serverproto::ExpiredMilestoneRewards& rewardsByTable) {
    if (const auto present = Share(delta)) {
        HandleInventoryDelta(delta);
        _dispatchSystem->Dispatch(DEventMilestoneRewardsResolvedAction{present, Share(rewardsByTable)});
    }
}

void AGameServiceClient::ClearItemFindCache() {
    _dispatchSystem->Dispatch(DExpireRpcCacheAction{"item_find"});
}

void AGameServiceClient::UpdateEventStatus(const Serverproto::EventStatus& status) {
    _dispatchSystem->Dispatch(DEventStatusUpdatedAction{Share(status)});
}

}  // namespace Taviolo
