#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/dispatch/dispatch_system.h"
#include "home/model/home_actions.h"

namespace Taviolo {

class PlayerDomainController;

/// What the server does to campaigns for a time, as of the last home reply that told of it.
class CampaignModifierController final : public Object, public Handles<DHomeBattleSelectResponse> {
public:
    struct BonusLootStatus {
        uint64_t CampaignID = 0;
        DateTime BonusLootExpiryTime;
    };

    struct TimeModifier {
        uint64_t CampaignID = 0;
        std::optional<DateTime> LockedEndTime;
        std::optional<DateTime> PreviewEndTime;
    };

    void Initialize() { _dispatch->Register(this); }
    void Shutdown() { _dispatch->Unregister(this); }

    /// Also one that has expired.
    std::optional<BonusLootStatus> GetBonusLoot(uint64_t campaignId) const;
    std::optional<TimeModifier> GetTimeModifier(uint64_t campaignId) const;
    /// The scene that stands in for the campaign's own just now.
    std::optional<std::string> GetBackgroundOverride(uint64_t campaignId) const;
    /// The server opens a campaign's first battle once its requirement is met.
    bool CampaignPassesRequirement(uint64_t campaignId) const;

private:
    struct BackgroundModifier {
        uint64_t CampaignID = 0;
        DateTime EndTime;
        std::string BackgroundOverride;
    };

    void HandleDispatchAction(DHomeBattleSelectResponse action) override;

    Inject<DispatchSystem> _dispatch{this};
    Inject<PlayerDomainController> _playerDC{this};
    std::vector<BonusLootStatus> _bonusLootModifiers;
    std::vector<TimeModifier> _timeModifiers;
    std::vector<BackgroundModifier> _backgroundModifiers;
};

}  // namespace Taviolo
