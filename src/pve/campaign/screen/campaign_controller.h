#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/jobs/job_executor.h"
#include "home/model/home_actions.h"
#include "player/model/item_actions.h"
#include "player/model/level_up_actions.h"
#include "player/model/player_actions.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "social/club/widgets/club_support_request_button.h"

namespace Serverproto {
class CampaignService;
class PlayerService;
class StoreService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class IHapticController;
}  // namespace Tessark

namespace Taviolo {

class AppRatingController;
class CampaignModel;
class CardUnlockTrackerController;
class CampaignModifierController;
class CampaignNodeDetailsView;
class CampaignScene;
class CampaignUtility;
class CampaignView;
class ClubServiceUtility;
class ClubUtil;
class CostController;
class FeatureLockController;
class GamedataDomainController;
class HudController;
class KelvoSdkController;
class MiniUnitDetailsController;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;

/// The campaign screen: a campaign and its hard twin as a map of battles and rewards, with the details of the
/// chosen battle, from which battles are started and rewards claimed.
class CampaignController final
    : public AFeatureController,
      public Handles<DCampaignMapButtonAction, DCampaignNodeDetailsViewAction, DCampaignWorldBattleNodeAction,
                     DCampaignWorldRewardNodeAction, DCampaignViewAction, DCampaignProgressUpdatedAction,
                     DCampaignNodeDetailsBattleRestrictionAction, DPlayerActivityClaimAction,
                     DCampaignProgressProcessedAction, DClubSupportRequestButtonAction,
                     DBonusLootExpiredAction, DClubInventoryItemDailyLimitMaxedAction,
                     DCampaignInfoPopupClosed, DPlayerLevelUpPopupShown, DPlayerLevelUpPopupClosed> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The squad screen, by its name: its own feature builds it.
    static Type SquadScreenType();

protected:
    void HandleBackButton(const Ref<AView>& view) override;
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    using Maps = google::protobuf::RepeatedPtrField<Serverproto::CampaignMap>;

    void HandleDispatchAction(DCampaignMapButtonAction action) override;
    void HandleDispatchAction(DCampaignNodeDetailsViewAction action) override;
    void HandleDispatchAction(DCampaignWorldBattleNodeAction action) override;
    void HandleDispatchAction(DCampaignWorldRewardNodeAction action) override;
    void HandleDispatchAction(DCampaignViewAction action) override;
    void HandleDispatchAction(DCampaignProgressUpdatedAction action) override;
    void HandleDispatchAction(DCampaignNodeDetailsBattleRestrictionAction action) override;
    void HandleDispatchAction(DPlayerActivityClaimAction action) override;
    void HandleDispatchAction(DCampaignProgressProcessedAction action) override;
    void HandleDispatchAction(DClubSupportRequestButtonAction action) override;
    void HandleDispatchAction(DBonusLootExpiredAction action) override;
    void HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction action) override;
    void HandleDispatchAction(DCampaignInfoPopupClosed action) override;
    void HandleDispatchAction(DPlayerLevelUpPopupShown action) override;
    void HandleDispatchAction(DPlayerLevelUpPopupClosed action) override;

    // Entering
    void LoadWorld(Action finished);
    void FetchCampaignDetail(Action finished);
    void LoadBackgroundScene(Action finished);
    void AllLoaded();
    void FinishInitialization();

    // Map content and gating
    void CreateBattleNodeTiles(const Gamedata::Campaign* campaign, const Maps* serverMaps);
    CampaignBattleTile::DModel CreateBattleTileModel(const Gamedata::Campaign& campaign,
                                                     const DCampaignAddress& address,
                                                     const Gamedata::BattleNode& battleNode,
                                                     const Serverproto::BattleNode& serverNode, bool locked,
                                                     std::map<uint64_t, std::string>& energyIcons) const;
    CampaignWorld::DCampaignUnlockStatus GetUnlockStatus(const Gamedata::Campaign* campaign);
    void UpdateBattleTilesLockState(const Gamedata::Campaign* campaign);
    void UpdateBonusLootLabel(const Gamedata::Campaign* campaign, bool isActive);
    /// The attempts that every limited battle's tile, and the details open, count as they stand now: a battle
    /// whose reset time has passed counts its whole limit again, as its details do, and one whose VIP's time
    /// has ended no longer counts the VIP's attempts. Then waits for the next such change.
    void UpdateLimitedAttemptsShown();
    /// The earliest time to come at which a limited battle's attempts change on their own: a reset time of
    /// one of both campaigns' battles, or the end of the player's VIP time; none without either.
    std::optional<DateTime> NextAttemptsChange() const;
    std::optional<DateTime> BonusLootEnd() const;
    template <class Visit>
    void ForEachBattle(const Gamedata::Campaign& campaign, Visit visit) const;

    // Details
    void ShowDetails(const DCampaignAddress& address);
    void HideDetails();
    void UpdateLimitedAttemptDetails();
    const Serverproto::BattleNode* GetBattleNode(const DCampaignAddress& address) const;
    bool BelongsToScreen(const DCampaignAddress& address) const;
    bool IsNormal(const DCampaignAddress& address) const;
    bool IsHard(const DCampaignAddress& address) const;
    bool ExistsInGamedata(const DCampaignAddress& address) const;

    // Actions
    void SelectHeroesClicked(const Message<Serverproto::CampaignProgress>& progress);
    void SimClicked(const DCampaignNodeDetailsViewAction& action,
                    const Message<Serverproto::CampaignProgress>& progress);
    void OpenStore();
    void ClaimFreeClubSupportLimitedAttemptRefresh(const Message<Serverproto::ClubSupportRequest>& request);
    /// After a claim whose answer never came: the selected battle's attempts as the record has them now.
    void ProgressReadAgain();
    /// After a chest's claim whose answer never came: each chest that waited shows as the record holds it
    /// now, and so do the battles that it held shut.
    void RewardsReadAgain();
    void ShowTutorial(Action closed);
    void AlertBattleLocked(const DCampaignAddress& address);
    void Alert(std::string_view key);
    void ShowVgp(const std::string& placement);

    Inject<FeatureLockController> _featureLockController{this};
    Inject<SingleAssetRegistry> _worldRegistry{this};
    Inject<SingleAssetRegistry> _starIconRegistry{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::CampaignService> _campaignService{this};
    Inject<MiniUnitDetailsController> _miniUnitDetails{this};
    Inject<LocalizationManager> _lm{this};
    Inject<CostController> _costController{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<IHapticController> _haptics{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<ClubUtil> _clubUtil{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<CampaignModifierController> _campaignModifiers{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<AppRatingController> _appRating{this};
    Inject<CardUnlockTrackerController> _cardUnlockTracker{this};

    Ref<CampaignGameState::Context> _context;
    const Gamedata::Campaign* _normalCampaignData = nullptr;
    const Gamedata::Campaign* _hardCampaignData = nullptr;
    Ref<CampaignModel> _normalModel;
    Ref<CampaignModel> _hardModel;
    Message<Serverproto::CampaignDetailResponse> _campaignDetails;
    Ref<CampaignWorld> _world;
    Ref<CampaignView> _campaignView;
    CampaignGameState::Context::ViewMode _viewMode = CampaignGameState::Context::ViewMode::Map;
    DCampaignAddress _currentSelection;
    Ref<CampaignNodeDetailsView> _nodeDetailsView;
    Ref<WidgetDependencyContainer> _widgetDependencies;
    Action _tutorialClosedCallback;
    Ref<Texture> _starTexture;
    Ref<CampaignScene> _campaignBackgroundScene;
    Ref<AsyncJobExecutor> _jobs;
    Ref<UnansweredCallGuard> _guard;
    /// When the attempt counts shown are next due to change on their own.
    std::optional<DateTime> _nextAttemptsChange;
    /// When the bonus loot that the map's labels and info button stand for ends; none when it has none.
    std::optional<DateTime> _bonusLootEnd;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
