#include "pve/campaign/model/campaign_utility.h"

#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

CampaignUtility::DLimitedAttemptInfo CampaignUtility::GetCampaignLimitedAttemptInfo(
    const DCampaignAddress& address) const {
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(address.CampaignId);
    if (campaign == nullptr) {
        return {.AttemptsRemaining = std::numeric_limits<uint32_t>::max()};
    }
    DLimitedAttemptInfo info{.RefreshCostItem = _gamedataDC->Constants().HardRefreshCostItem()};
    info.NormalMaxAttempts = GetMaxAttempts(campaign, _gamedataDC->GetCampaignBattleNode(address));
    info.VipMaxAttempts = GetVipAttempts(info.NormalMaxAttempts);
    info.AttemptsRemaining = info.TotalMaxAttempts();

    if (const auto progress = _playerDC->GetCampaignProgress(address)) {
        info.ResetTime = progress->limited_attempt_reset_time();
        info.RefreshCost = _gamedataDC->GetHardCampaignRefreshCost(progress->limited_attempt_refresh_count());
        if (Chronos::SyncedRealTimeUtc() <= Chronos::FromServerTimestampS(info.ResetTime)) {
            info.AttemptsRemaining -=
                std::min<uint64_t>(progress->limited_attempt_count(), info.AttemptsRemaining);
        }
    }
    return info;
}

uint32_t CampaignUtility::GetMaxAttempts(const Gamedata::Campaign* campaign,
                                         const Gamedata::BattleNode* battle) {
    return OrEmpty(battle).ShouldOverrideAttempts() ? battle->OverrideAttempts()
                                                    : OrEmpty(campaign).AttemptLimitNum();
}

uint32_t CampaignUtility::GetVipAttempts(uint32_t normalMaxAttempts) const {
    return normalMaxAttempts != 0 && _playerDC->IsVip()
               ? OrEmpty(_gamedataDC->GetVipPerks()).EliteBonusAttempts()
               : 0;
}

}  // namespace Taviolo
