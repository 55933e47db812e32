#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "social/club/dungeon/club_dungeon_actions.h"
#include "social/club/dungeon/club_dungeon_context.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"

namespace Tessark {
class LocalizationManager;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class ClubDungeonMapListItem;
class ClubDungeonRewardsWidget;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// The club dungeon screen: the dungeon's maps, its state with its count-down, the player's attempts
/// (regular, VIP and the video bonus), the rewards panel and the buttons to the shipments, the leaderboard,
/// the VIP offer and the bonus event.
class ClubDungeonView final : public AStandardView, public Handles<DClubDungeonNodeAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Button>, ShipmentButton);
        SERIALIZED(Ref<Button>, LeaderboardButton);
        SERIALIZED(std::vector<Ref<UI::LockableFeature>>, UiLockableFeatures);
        SERIALIZED(Ref<WrappedScrollRect>, MapsScrollList);
        SERIALIZED_OPTIONAL(Ref<Camera>, WorldCamera);
        SERIALIZED(Ref<Button>, BackgroundButton);
        SERIALIZED(Ref<Label>, StateLabel);
        SERIALIZED(Ref<Label>, StateEndTimerLabel);
        SERIALIZED(Ref<SceneObject>, AttemptContainer);
        SERIALIZED(Ref<SceneObject>, Attempts);
        SERIALIZED(Ref<SceneObject>, VipAttempts);
        SERIALIZED(Ref<Label>, AttemptsCountLabel);
        SERIALIZED(Ref<Label>, VipAttemptsCountLabel);
        SERIALIZED(Ref<Label>, AttemptResetTimerLabel);
        SERIALIZED(Ref<Button>, BonusAttemptVideoButton);
        SERIALIZED(Ref<SceneObject>, AttemptsRemainingContainer);
        SERIALIZED(Ref<SceneObject>, NoAttemptsRemainingContainer);
        SERIALIZED(Ref<Button>, VIPBonusAttemptButton);
        SERIALIZED(Ref<Button>, VIPButton);
        SERIALIZED(std::vector<Ref<SceneObject>>, VIPBonusLockIcons);
        SERIALIZED(Ref<Button>, RewardsButton);
        SERIALIZED(Ref<ClubDungeonRewardsWidget>, RewardsWidget);
        SERIALIZED(DClubDungeonNodeVisuals, NodeVisuals);
        SERIALIZED(Ref<SceneObject>, EventDetailsContainer);
        SERIALIZED(Ref<Button>, EventDetailsButton);
    };

    /// The context outlives the view: the controller owns both.
    void SetDungeonData(const ClubDungeonContext* context, Action mapLoaded);
    void SetState(ClubDungeonState state);
    void SetAttemptsStatus(const ClubDungeonContext& context);
    void ShowActiveBonusIndicator(bool showing);
    void TickUpdate();
    /// The map to show first: the player's own, or the last one when the player is past the end.
    int CurrentMap() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DClubDungeonNodeAction action) override;
    std::vector<Ref<Button>> AllButtons() const;
    void BindMap(const Ref<ClubDungeonMapListItem>& item, int index);
    void InitializeMap(const Ref<ClubDungeonMapListItem>& item);
    void ToggleRewards();
    /// The background closes a battle's details and the rewards panel: it takes taps only while one shows.
    void TakeBackgroundTaps();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<GamedataDomainController> _gamedataDomainController{this};
    Inject<LocalizationManager> _locManager{this};
    Ref<TimerLabel> _stateEndTimerLabel;
    Ref<TimerLabel> _attemptResetTimerLabel;
    const ClubDungeonContext* _dungeonContext = nullptr;
    bool _isNodeShown = false;
    Action _currentMapLoadedCallback;
};

}  // namespace Taviolo
