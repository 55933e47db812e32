/*
 * Carries successful player replies into the app: inventory deltas go to HandleInventoryDelta, and
 * other news goes out as dispatched actions. The handlers leave the cached flag unnamed, so a
 * cached reply takes the same path as a fresh one. Some replies are acted on in part or not at
 * all, depending on validated() or on whether a field is present.
 */
#include "net/services/player_service.h"

#include "events/model/daily_reward_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"
#include "social/chat/model/chat_actions.h"
#include "social/friends/model/friends_actions.h"

namespace Serverproto {

using namespace Taviolo;

void PlayerService::ClaimActivityServiceSuccess(const Message<ClaimActivityResponse>& response, bool) {
    if (response->validated()) {
        HandleInventoryDelta(response->inventory_delta());
        // The delta goes along with the action, so a listener can tell what this claim brought
        // without comparing inventories.
        _dispatchSystem->Dispatch(
            DPlayerActivityClaimedAction{response->definition_id(), Share(response->inventory_delta())});
    }
    // Stands outside the check, so the cache is cleared even when the claim was not validated.
    ClearItemFindCache();
}

void PlayerService::PlayerServiceSuccess(const Message<PlayerResponse>& response, bool) {
    // Comes first, so that listeners to the actions below already work with the synced time.
    Chronos::SyncWithServer(response->sync_time());
    _dispatchSystem->Dispatch(DPlayerTotalSpendChangeAction::FromServer(response->total_spend()));
    // Protobuf returns a default instance for an unset message field, so the check keeps a missing
    // player from being announced as a change. The total spend and the chat history go out either
    // way.
    if (response->has_player()) {
        _dispatchSystem->Dispatch(DPlayerChangeAction{Share(response->player())});
    }
    _dispatchSystem->Dispatch(DChatHistoryChangeAction{ShareAll(response->chat_history())});
}

void PlayerService::EnergyRefreshServiceSuccess(const Message<EnergyRefreshResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // The number of daily purchases is the reply's figure; nothing is counted up here.
    _dispatchSystem->Dispatch(DEnergyRefreshAction{response->energy_item_id(), response->daily_purchases()});
}

void PlayerService::ClaimEnergyGiftServiceSuccess(const Message<ClaimDailyEnergyGiftResponse>& response,
                                                  bool) {
    HandleInventoryDelta(response->inventory_delta());
    _dispatchSystem->Dispatch(
        DClaimDailyEnergyGiftAction{response->energy_item_id(), ShareAll(response->daily_gifts())});
}

// An empty list is dispatched as well, which lets listeners tell "no friends" from "no answer
// yet".
void PlayerService::FriendsListServiceSuccess(const Message<FriendsListResponse>& response, bool) {
    _dispatchSystem->Dispatch(DFriendsListFetchedAction{ShareAll(response->friends())});
}

void PlayerService::SocialGrantItemServiceSuccess(const Message<SocialGrantItemResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void PlayerService::ClaimDailyLoginServiceSuccess(const Message<ClaimDailyLoginResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
    // The time for the day's bonus comes from the reply. The claim of that bonus is answered
    // separately, in ClaimDailyLoginBonusServiceSuccess.
    _dispatchSystem->Dispatch(DDailyLoginClaimedAction{response->today_bonus_eligibility_time()});
}

void PlayerService::BuyExpiredDailyLoginServiceSuccess(const Message<BuyExpiredDailyLoginResponse>& response,
                                                       bool) {
    HandleInventoryDelta(response->inventory_delta());
    // The action has no data: it says that a day was bought, but not which one.
    _dispatchSystem->Dispatch(DDailyLoginExpiredDayBoughtAction{});
}

void PlayerService::ClaimDailyLoginBonusServiceSuccess(const Message<ClaimDailyLoginBonusResponse>& response,
                                                       bool) {
    // Unlike the plain daily login claim, this one can come back without validation, and then
    // nothing is granted or announced.
    if (response->validated()) {
        HandleInventoryDelta(response->inventory_delta());
        _dispatchSystem->Dispatch(DDailyLoginBonusClaimedAction{});
    }
}

void PlayerService::AdRewardedEnergyServiceSuccess(const Message<AdRewardedEnergyResponse>& response, bool) {
    if (response->validated()) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

void PlayerService::BuyPassportSeasonLevelServiceSuccess(
    const Message<BuyPassportSeasonLevelResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void PlayerService::KothClearCooldownServiceSuccess(const Message<KothClearCooldownResponse>& response,
                                                    bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void PlayerService::ClaimDailyRewardServiceSuccess(const Message<DailyRewardClaimResponse>& response, bool) {
    // Here the action goes out before the delta is handled, the reverse of the other claims. The
    // delta does not depend on this check and is handled even if the reply holds no daily reward.
    if (response->has_dailyreward()) {
        _dispatchSystem->Dispatch(DDailyRewardClaimedAction{Share(response->dailyreward())});
    }
    HandleInventoryDelta(response->inventory_delta());
}

void PlayerService::ConvertGemsToCurrencyServiceSuccess(
    const Message<ConvertGemsToCurrencyResponse>& response, bool) {
    HandleInventoryDelta(response->delta());
}

// The streak's reward reaches the inventory here, as that of every other claim does: without it, the items
// would not be seen until the next fetch of the player.
void PlayerService::ClaimStreakRewardServiceSuccess(const Message<ClaimStreakRewardResponse>& response,
                                                    bool) {
    HandleInventoryDelta(response->inventory_delta());
}

}  // namespace Serverproto
