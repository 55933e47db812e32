#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "battle/services/battle_restriction_utility.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/controls/lockable_feature.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "player/model/item_actions.h"
#include "proto/enemy_preview.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/model/campaign_utility.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

class BattleRestrictionUnitListItem;
class ClubSupportRequestButton;
class FeatureLockController;
class GamedataDomainController;
class InventoryItemListItem;
class PersistedPlayerBattleUnits;
class PlayerDomainController;
class UnitListItem;
class UnitSorter;

/// The side panel that describes one battle node before it is fought: its enemies with one boss, its
/// rewards, cost and restriction, the attempts left and the battle and instant battle buttons. It decides
/// nothing; every press goes out as an action to the screen that owns it.
class CampaignNodeDetailsView final : public AStandardView,
                                      public Handles<DUnitListItemAction, DInventoryItemListItemAction> {
public:
    enum class WindowSize { Regular, Small };
    enum class BattleButtonStyle { Enabled, Disabled, Hidden };
    enum class SimStyle { Hidden, Disabled, Active, ForceActive };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<CanvasGroup>, Root);
        SERIALIZED(Ref<WrappedScrollRect>, EnemiesScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<CostButton>, SimButton);
        SERIALIZED(Ref<LabelButton>, SelectHeroesButton);
        SERIALIZED(Ref<Label>, MissionTitleLabel);
        SERIALIZED(Ref<Label>, MissionDetailsLabel);
        SERIALIZED(Ref<LockableFeature>, InstantBattleLock);
        SERIALIZED(Ref<SceneObject>, PossibleEnemiesHeader);
        SERIALIZED(Ref<SceneObject>, EnemiesHeader);
        SERIALIZED(Ref<SceneObject>, LimitedAttemptsRoot);
        SERIALIZED(Ref<Label>, LimitedAttemptLabel);
        SERIALIZED(Ref<SceneObject>, LimitedAttemptHearts);
        SERIALIZED(Ref<Label>, LimitedAttemptCountLabel);
        SERIALIZED(Ref<Label>, VipAttemptCountLabel);
        SERIALIZED(Ref<Button>, VipButton);
        SERIALIZED(Ref<Label>, AttemptResetTimerLabel);
        SERIALIZED(Ref<LabelButton>, RefreshAttemptsButton);
        SERIALIZED(Ref<SceneObject>, MainButtonContainer);
        SERIALIZED(Ref<SceneObject>, RefreshAttemptsButtonContainer);
        SERIALIZED(Ref<UnitListItem>, BossListItem);
        SERIALIZED_OPTIONAL(Ref<Label>, BonusUnitRestrictionLabel);
        SERIALIZED(Ref<ClubSupportRequestButton>, ClubSupportRequestButton);
        SERIALIZED(Ref<SceneObject>, VipBonusLockIcon);
        SERIALIZED(Ref<RectTransform>, BattleRestrictionRoot);
        SERIALIZED(Ref<WrappedScrollRect>, AllowedUnitsScrollRect);
        SERIALIZED(BattleRestrictionUtility::Labels, RestrictionLabels);
        SERIALIZED(Ref<ScrollView>, RestrictionsLabelScrollRect);
        SERIALIZED(Ref<RectTransform>, MissionDescriptionContent);
        SERIALIZED(Ref<Label>, MissionDescriptionLabel);
        SERIALIZED(float, SmallWindowSize, 775.0f);
        SERIALIZED(float, RestrictionTextWidth, 704.0f);
    };

    /// Right after the template has loaded.
    void Initialize(WindowSize size);
    void SetNodeInfo(const Message<Serverproto::BattleNode>& battleNode, bool showFirstTimeRewards,
                     BattleButtonStyle battleButtonStyle, SimStyle simStyle, bool handleBattleLocked);
    /// With enemies that carry what is left of their health, as in a tower run.
    void SetNodeInfoWithEnemies(const Message<Serverproto::BattleNode>& battleNode,
                                std::vector<Serverproto::EnemyPreview> enemies, bool showFirstTimeRewards,
                                BattleButtonStyle battleButtonStyle, SimStyle simStyle,
                                bool handleBattleLocked, Ref<PersistedPlayerBattleUnits> unitBattleStates,
                                bool autoWinUsed);
    /// After a node has been shown.
    /// The part of the screen's width, in screen units from the left, that the panels leave to the map where
    /// they come to rest, between the battle's squad rules, when shown, and its details.
    std::pair<float, float> MapSpanOnScreen() const;
    /// Where the squad rules stand on the screen once they have slid in; none while they are closed.
    std::optional<Rect> RestrictionPanelOnScreen() const;
    /// What the panels lay over the map where they come to rest: the details, which end under their buttons,
    /// and the squad rules when shown.
    std::vector<Rect> PanelsOnScreen() const;
    void SetLimitedAttempts(const CampaignUtility::DLimitedAttemptInfo& limitedAttemptInfo,
                            const DCampaignAddress& currentNode);
    void RefreshItemRewardPreview();
    void TickUpdate();

    /// Pulls one enemy out of the list as the boss.
    bool HighlightBossEnemey = false;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void ShowNode(const Message<Serverproto::BattleNode>& battleNode,
                  const std::vector<Serverproto::EnemyPreview>& enemies, bool showFirstTimeRewards,
                  BattleButtonStyle battleButtonStyle, SimStyle simStyle, bool handleBattleLocked);
    void SetEntryCost(const Serverproto::BattleNode* battleNode);
    void SetEnemies(const Serverproto::BattleNode& battleNode,
                    const std::vector<Serverproto::EnemyPreview>& enemies);
    void SetRewards(const Serverproto::BattleNode& battleNode, bool showFirstTimeRewards);
    void SetBattleRestriction(const Serverproto::BattleNode& battleNode);
    void SetBonusRestriction(const Serverproto::BattleNode* battleNode);
    void FitRestrictionPanel();
    /// Gives the allowed units whole rows, as many as the panel has room for and the list holds, and
    /// trims the panel around them.
    void FitAllowedUnits(float panelHeight);
    /// The slide of the description, to where it stands now.
    void BuildDescriptionSlide();
    /// Has the slide end where the column now places the description.
    void FollowDescriptionPlace();
    void RenderLimitedAttempts();
    void CloseRestrictionPanel();
    bool IsRestrictionPanelOpen() const;

    void BindEnemy(const Ref<UnitListItem>& row, int index);
    void BindReward(const Ref<InventoryItemListItem>& row, int index);
    void BindAllowedUnit(const Ref<BattleRestrictionUnitListItem>& row, int index);
    bool IsAlive(uint64_t unitId) const;

    void SelectHeroesPressed();
    void SimPressed();
    /// Says why the button cannot be used, or else reports the press as not allowed.
    void ExplainUnavailable(DCampaignNodeDetailsViewAction::Type type);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<SingleAssetRegistry> _energyCostAssetRegistry{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<UnitSorter> _unitSorter{this};
    Inject<BattleRestrictionUtility> _battleRestrictionUtility{this};
    Ref<TweenSequence> _openingSequence;
    Ref<TweenSequence> _allowedUnitsTweener;
    Ref<TweenSequence> _descriptionTweener;
    std::optional<Serverproto::EnemyPreview> _bossUnit;
    std::vector<Serverproto::EnemyPreview> _enemies;
    Message<Serverproto::UnitStatOverride> _enemyStats;
    std::vector<Message<Serverproto::ItemCountRange>> _rewards;
    Ref<TimerLabel> _attemptResetTimer;
    CampaignUtility::DLimitedAttemptInfo _limitedAttemptInfo;
    DCampaignAddress _currentNodeSelection;
    std::vector<const Gamedata::Unit*> _allowedUnitDefs;
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
    Ref<PersistedPlayerBattleUnits> _unitBattleStates;
    bool _passesBattleRestrictions = true;
    bool _handleBattleLocked = false;
    bool _allUnitsAreDead = false;
    bool _towerAutoWinUsed = false;
    Vector2 _battleRestrictionRootDefaultSize;
    /// What the restriction panel's template adds to the height of its anchors, which follow the screen.
    float _battleRestrictionRootDefaultSizeDelta = 0.0f;
    float _battleRestrictionsScrollRectHeight = 0.0f;
    Vector2 _battleRestrictionRootPosition;
    Vector2 _missionDescriptionPosition;
    bool _restrictionPanelOpen = false;
};

/// The root of the panel's template. It tells the panel when the screen changes shape, so that the
/// restriction panel fits its rows to the room the new shape leaves.
class CampaignNodeDetailsViewComponent final : public ViewComponent<CampaignNodeDetailsView> {
public:
    Event<> Resized;

    void OnRectResized() override { Resized(); }
};

}  // namespace Taviolo
