#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/saturating.h"
#include "framework/tessark.h"
#include "pve/model/campaign_address.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class CampaignModel;
class CampaignProgress;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// Questions about campaigns that take both the game data and the player's progress.
class CampaignUtility final : public Object {
public:
    struct DLimitedAttemptInfo {
        /// 0 for a battle without a limit. Stands at the top of its type when the two together pass it,
        /// rather than wrap to a few attempts.
        uint32_t TotalMaxAttempts() const {
            return Engine::Saturating::Add<uint32_t>(VipMaxAttempts, NormalMaxAttempts);
        }
        /// The normal attempts are used first. Counted from the attempts used, so that a limit that stands at
        /// the top of its type still leaves the normal ones to an untouched battle.
        uint32_t GetNormalAttemptsRemaining() const {
            const uint32_t used = TotalMaxAttempts() - std::min(AttemptsRemaining, TotalMaxAttempts());
            return NormalMaxAttempts > used ? NormalMaxAttempts - used : 0;
        }
        uint32_t GetVipAttemptsRemaining() const {
            return std::min(AttemptsRemaining - GetNormalAttemptsRemaining(), VipMaxAttempts);
        }

        uint64_t ResetTime = 0;
        /// All bits are set for a campaign that the game data lacks.
        uint32_t AttemptsRemaining = 0;
        uint64_t RefreshCost = 0;
        uint64_t RefreshCostItem = 0;
        uint32_t VipMaxAttempts = 0;
        uint32_t NormalMaxAttempts = 0;
    };

    DLimitedAttemptInfo GetCampaignLimitedAttemptInfo(const DCampaignAddress& address) const;
    uint32_t GetCampaignAttemptsRemaining(const DCampaignAddress& address) const {
        return GetCampaignLimitedAttemptInfo(address).AttemptsRemaining;
    }
    /// 0 for no limit. Either may be null.
    static uint32_t GetMaxAttempts(const Gamedata::Campaign* campaign, const Gamedata::BattleNode* battle);
    uint32_t GetVipAttempts(uint32_t normalMaxAttempts) const;
    /// The battle of game data at the address, in `campaign` when given, else in the campaign of the
    /// address's id; null when the campaign is missing or an index lies outside its list.
    const Gamedata::BattleNode* GetBattleForAddress(const DCampaignAddress& address,
                                                    const Gamedata::Campaign* campaign = nullptr) const;

    /// With the player's stars as they are now. Null for a campaign that the game data lacks.
    Ref<CampaignModel> GetCampaignModel(uint64_t campaignId) const;
    /// Several models can share one count of the stars.
    Ref<CampaignModel> GetCampaignModel(const Gamedata::Campaign& campaign,
                                        Ref<CampaignProgress> starTracker = nullptr) const;
    bool IsCampaignActive(uint64_t campaignId) const;
    /// By its feature lock alone.
    bool IsCampaignUnlocked(uint64_t campaignId, bool showLockedMessage) const;
    /// How many listed campaigns are active but have never been opened.
    int GetNewCampaigns() const;
    bool HasSeenCampaign(const Gamedata::Campaign& campaign) const;
    bool HasSeenCampaign(uint64_t campaignId) const;

    /// Whether the player can pay for a battle with full stars that has attempts left.
    bool HasAvailableInstantWinBattle(uint64_t campaignId) const;
    /// The furthest of those battles, whatever it costs; null when there is none.
    Message<Serverproto::CampaignIdentifier> GetFurthestAvailableInstantWinBattle(uint64_t campaignId) const;

private:
    std::vector<Message<Serverproto::CampaignIdentifier>> ListInstantWinBattles(uint64_t campaignId) const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<AccountPrefs> _accountPrefs{this};
};

}  // namespace Taviolo
