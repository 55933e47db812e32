/*
 * Declares the overlay as a passive widget holder. Its serialized fields name the parts that the
 * view asset supplies, and its public setters take the campaigns, the chosen address, the tutorial
 * lookups and the bonus loot from outside. The gamedata and the lookups are kept in members
 * between calls, so the campaigns are set before work that reads them. Scrolling of the world map
 * arrives separately, as a dispatched action.
 */
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/badges/badge.h"
#include "framework/views/view.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/model/campaign_actions.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class CampaignMapSelectorComponent;
class CampaignUtility;
class ClubSupportRequestButton;
class FeatureLockController;
class GamedataDomainController;
class StoreDomainController;

/// The campaign screen's overlay on its map: the campaign's name, a button for each map with its stars, and
/// the buttons of info, inventory, store, bonus loot and club support.
class CampaignView final : public AStandardView, public Handles<DCampaignWorldMapScroll> {
public:
    // Badges is the one optional entry here, so code that uses it has to cope with an asset that
    // leaves it out.
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<CampaignMapSelectorComponent>, MapSelector);
        SERIALIZED(Ref<Label>, CampaignLabel);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<Button>, InventoryButton);
        SERIALIZED_OPTIONAL(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Taviolo::ClubSupportRequestButton>, ClubSupportRequestButton);
        SERIALIZED(Ref<Button>, BonusInfoButton);
        SERIALIZED(Ref<SceneObject>, EventDetailsContainer);
        SERIALIZED(Ref<Button>, EventDetailsButton);
        SERIALIZED(Ref<Button>, StoreButton);
        SERIALIZED(Ref<Badge>, StoreBadge);
    };

    using RewardTilePointAt = std::function<Ref<RectTransform>(int32_t mapIndex)>;

    void TickUpdate();
    /// The normal campaign must be there.
    void SetCampaigns(const Gamedata::Campaign* normalCampaign, const Gamedata::Campaign* hardCampaign);
    void SelectMap(const DCampaignAddress& campaignAddress);
    void UpdateMapComponents();
    void SetBattleSelected(bool selected);
    // The lookups are functions, so a tutorial target can be found at the moment it is asked for.
    // The reward lookup takes a map index, and the camera is handed over along with them.
    void SetTutorialPointAtLookup(CampaignBattleTileTutorialPointAtLookup pointAtLookup,
                                  RewardTilePointAt rewardTilePointAt, Ref<Camera> worldCamera);
    void ShowActiveBonusIndicator(bool hasActiveBonus);
    void SetBonusLootInfoButton(std::vector<Message<Serverproto::BonusLootData>> bonusLootData);
    void PlayerLevelUpSetting(bool enable);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    Ref<Camera> GetDynamicPointAtObjectWorldCamera(std::string_view pointAtId) override;

private:
    void HandleDispatchAction(DCampaignWorldMapScroll action) override;
    void InfoClicked();
    void BonusLootInfoClicked();
    void SetClubSupportRequestType();
    void SetStoreButton();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<StoreDomainController> _storeDc{this};
    // Plain pointers into gamedata that the view does not own. Both are null until SetCampaigns is
    // called.
    const Gamedata::Campaign* _normalCampaign = nullptr;
    const Gamedata::Campaign* _hardCampaign = nullptr;
    // Pointers again, so the gamedata rows must outlive this list.
    std::vector<const Gamedata::CampaignStageIds*> _stageIds;
    CampaignBattleTileTutorialPointAtLookup _pointAtLookup;
    RewardTilePointAt _rewardTilePointAt;
    Ref<Camera> _pointAtWorldCamera;
    // An unset value can be told apart from a list that was given but is empty.
    std::optional<std::vector<Message<Serverproto::BonusLootData>>> _bonusLootData;
    /// Whether an energy of the campaigns can be asked of the club; the button stays hidden without one.
    bool _hasClubSupportRequestType = false;
};

}  // namespace Taviolo
