#pragma once

#include "pve/campaign/model/campaign_modifier_controller.h"
#include "pve/campaign/model/campaign_progress.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class BattleRestrictionUtility;
class FeatureLockController;
struct DHudConfig;

/// One campaign as the screens see it. It keeps the stars and the modifiers of the moment that it was made.
class CampaignModel final : public Object {
public:
    enum class Modes { Hidden, Preview, Active, Locked };

    /// Whether the campaign is open, and what stands in the way.
    struct Status {
        enum class RequiredMode { DoesntRequire, Requires, Satisfied };

        struct RequiredCampaign {
            RequiredMode Mode{};
            std::string NameKey;
        };

        struct RequiredItem {
            uint64_t StarItemId = 0;
            int Count = 0;
            RequiredMode Mode{};
        };

        Modes Mode = Modes::Active;
        RequiredMode LevelRequirement{};
        int RequiredLevel = 0;
        std::vector<RequiredCampaign> Campaigns;
        std::vector<RequiredItem> RequiredItems;
        /// The end of a lock or of a preview that is running.
        std::optional<DateTime> RequiredTime;
        bool IsComingSoon = false;
        std::string BattleRestrictionOutput;
        RequiredMode LockableFeatureRequirement{};
        std::string LockableFeatureMessage;
        RequiredMode RequirementRequirement{};
        std::string RequirementExplanation;
    };

    /// Made by a container. `group` may be null.
    CampaignModel(const Gamedata::Campaign* campaign, const Gamedata::CampaignGroup* group,
                  Ref<CampaignProgress> starTracker, bool hasSeen);

    Status GetStatus() const;
    bool IsHidden() const { return LockingInfo().AlwaysHidden(); }
    // Both note their reasons in the status.
    bool IsLocked(Status& status) const;
    bool IsPreview(Status& status) const;

    /// With all stars.
    bool IsCampaignFinished(uint64_t campaignId) const;
    /// Its hard twin's included.
    CampaignProgress::Stars GetStars() const;
    void ConfigureHudConfig(DHudConfig& config) const;
    bool HasBonus() const { return BonusExpiryTime.has_value(); }

    const Gamedata::Campaign* const Campaign;
    const Gamedata::CampaignGroup* const Group;
    const Ref<CampaignProgress> StarTracker;
    const bool HasSeen;
    const std::string ShowcaseImage;
    /// What its battles cost, each item once.
    std::vector<const Gamedata::InventoryItem*> RequiredEnergies;
    const Gamedata::InventoryItem* StarItem = nullptr;
    /// Of the bonus loot that runs for it or for its hard twin.
    std::optional<DateTime> BonusExpiryTime;

private:
    const Gamedata::LockingInfo& LockingInfo() const { return OrEmpty(Campaign->LockingInfo()); }
    void ListRequiredEnergies();
    // Each is true when the player falls short.
    bool LacksProgress(Status& status) const;
    bool LacksUnits(Status& status) const;
    bool LacksFeature(Status& status) const;
    bool LacksRequirement(Status& status) const;

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<BattleRestrictionUtility> _battleRestrictionUtility{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<CampaignModifierController> _modifiers{this};
    CampaignModifierController::TimeModifier _timeModifier;
};

struct CampaignGroupModel {
    const Gamedata::CampaignGroup* Group = nullptr;
    std::vector<Ref<CampaignModel>> Campaigns;
};

}  // namespace Taviolo
