/*
 * Declares how the app reacts to successful player replies. The handlers are private overrides, so
 * code outside reaches them through APlayerService. They share no fields of this class: their
 * results leave through the inventory delta and through dispatched actions.
 */
#pragma once

#include "net/stubs/player_service_stub.h"

namespace Serverproto {

/// The player's record and what hangs on it: activities, energy, friends, inbox, daily rewards and lobbies.
class PlayerService final : public APlayerService {
private:
    // Grants and announces only a validated claim, but clears the item find cache in either case.
    void ClaimActivityServiceSuccess(const Message<ClaimActivityResponse>& response,
                                     bool isCachedResponse) override;
    // Syncs the clock before it dispatches anything. The player may be absent from the reply.
    void PlayerServiceSuccess(const Message<PlayerResponse>& response, bool isCachedResponse) override;
    void EnergyRefreshServiceSuccess(const Message<EnergyRefreshResponse>& response,
                                     bool isCachedResponse) override;
    void ClaimEnergyGiftServiceSuccess(const Message<ClaimDailyEnergyGiftResponse>& response,
                                       bool isCachedResponse) override;
    // Touches no inventory; the list is only dispatched.
    void FriendsListServiceSuccess(const Message<FriendsListResponse>& response,
                                   bool isCachedResponse) override;
    // Handles the inventory delta and dispatches no action itself.
    void SocialGrantItemServiceSuccess(const Message<SocialGrantItemResponse>& response,
                                       bool isCachedResponse) override;
    void ClaimDailyLoginServiceSuccess(const Message<ClaimDailyLoginResponse>& response,
                                       bool isCachedResponse) override;
    void BuyExpiredDailyLoginServiceSuccess(const Message<BuyExpiredDailyLoginResponse>& response,
                                            bool isCachedResponse) override;
    // Does nothing unless the reply is validated, which also holds for the ad-rewarded energy
    // below.
    void ClaimDailyLoginBonusServiceSuccess(const Message<ClaimDailyLoginBonusResponse>& response,
                                            bool isCachedResponse) override;
    void AdRewardedEnergyServiceSuccess(const Message<AdRewardedEnergyResponse>& response,
                                        bool isCachedResponse) override;
    void BuyPassportSeasonLevelServiceSuccess(const Message<BuyPassportSeasonLevelResponse>& response,
                                              bool isCachedResponse) override;
    void KothClearCooldownServiceSuccess(const Message<KothClearCooldownResponse>& response,
                                         bool isCachedResponse) override;
    // The one handler here that dispatches its action before it handles the delta, so its
    // listeners must not count on the reward being in the inventory yet.
    void ClaimDailyRewardServiceSuccess(const Message<DailyRewardClaimResponse>& response,
                                        bool isCachedResponse) override;
    void ConvertGemsToCurrencyServiceSuccess(const Message<ConvertGemsToCurrencyResponse>& response,
                                             bool isCachedResponse) override;
    // Passes on the inventory delta alone, so a screen that shows the streak gets no action from
    // here.
    void ClaimStreakRewardServiceSuccess(const Message<ClaimStreakRewardResponse>& response,
                                         bool isCachedResponse) override;
};

}  // namespace Serverproto
