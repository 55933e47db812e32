/*
 * Runs the controls laid over a tower map: it places a widget on each of the scene's node markers,
 * shows the refresh countdown and the instant wins, and turns taps into dispatched actions instead
 * of changing the tower itself. ViewAssetLoaded binds the buttons and creates the timer label, so
 * it must run before SetTowerData, which stores the map and status that the later methods read.
 * TickUpdate then keeps the countdown and the VIP look current. World taps and the intro's
 * progress arrive from the scene as actions, and ViewShuttingDown undoes the bindings and
 * registrations.
 */
#include "pve/tower/screen/tower_view.h"

#include <charconv>

#include "app/services/feature_lock_controller.h"
#include "engine/core/strings.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/item_rewards_preview_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/model/tower_rules.h"

namespace Taviolo {

REGISTER_VIEW(TowerView);

namespace {

// The leading asterisk marks a target in the tower's world, and GetDynamicPointAtObjectWorldCamera
// tests for it. A node's id also carries its index, as in "*node:3".
constexpr std::string_view POINT_AT_CHEST = "*chest";
constexpr std::string_view POINT_AT_NODE = "*node";
constexpr float VIP_ALPHA = 1.0f;
/// A player who is not a VIP sees the instant win offered at half strength, as what is theirs once they are;
/// its words still read, by their ink outline, and the template marks the look as faded on purpose.
constexpr float NON_VIP_ALPHA = 0.5f;

}  // namespace

void TowerView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.ShipmentButton->Clicked.Add({this, [this] { Dispatch(DTowerViewAction::Type::ShowShipments); }});
    fields.RefreshButton->Clicked.Add({this, &TowerView::RefreshClicked});
    fields.AutoWinButton->Clicked.Add({this, &TowerView::AutoWinClicked});
    fields.ClaimProgressionLootButton->Clicked.Add(
        {this, [this] { Dispatch(DTowerViewAction::Type::ClaimProgressionLoot); }});
    fields.InfoButton->Clicked.Add({this, &TowerView::InfoClicked});
    fields.NextTowerButton->Clicked.Add({this, [this] { Dispatch(DTowerViewAction::Type::NextTower); }});
    fields.AutoWinCheckpointInfoButton->Clicked.Add(
        {this, [this] { Dispatch(DTowerViewAction::Type::AutoWinCheckpointInfo); }});
    fields.MilestoneRewardButton->Clicked.Add(
        {this, [this] { Dispatch(DTowerViewAction::Type::MilestoneReward); }});
    fields.TowerEventAutoCompleteButton->Clicked.Add({this, &TowerView::AutoCompleteClicked});
    // The lock state is read once here; a feature unlocked later does not change these elements
    // through this method.
    for (const Ref<LockableFeature>& feature : fields.UiLockableFeatures) {
        feature->SetUnlocked(_featureLockController->IsUnlocked(feature->Feature(), false));
    }
    _refreshTimerLabel = New<TimerLabel>(fields.RefreshTimerLabel, WidgetDependencies());
    _badgingController->RegisterBadge(fields.MilestoneRewardBadge);
    // The archetype is only a source for clones, which SetTowerData activates one by one. The
    // other three stay hidden until a later call or action shows them.
    EngineUtil::SetActive(fields.NodeWidgetArchetype, false);
    EngineUtil::SetActive(fields.CanClaimProgressionLootContainer, false);
    EngineUtil::SetActive(fields.NextTowerButton, false);
    EngineUtil::SetActive(fields.FullscreenClickCatcher, false);
    _dispatchSystem->Register(this);
}

// Unregisters first, so that no action reaches the view while its parts are being taken down.
void TowerView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _refreshTimerLabel = nullptr;
    for (const Ref<TowerNodeWidget>& node : _towerNodes) {
        if (node) {
            node->Shutdown();
        }
    }
    _towerNodes.clear();
    // The fields exist only if the asset was loaded, while the steps outside this block do not
    // need them.
    if (HasFields()) {
        SerializedFields& fields = Fields();
        _badgingController->UnregisterBadge(fields.MilestoneRewardBadge);
        // The cost button is converted explicitly because the elements of a braced list must share
        // one type.
        for (const Ref<Button>& button :
             {fields.ShipmentButton, fields.RefreshButton, fields.AutoWinButton,
              fields.ClaimProgressionLootButton, fields.InfoButton, fields.NextTowerButton,
              fields.AutoWinCheckpointInfoButton, fields.MilestoneRewardButton,
              Ref<Button>(fields.TowerEventAutoCompleteButton)}) {
            if (button) {
                button->Clicked.Clear();
            }
        }
    }
    _energyCostAssetRegistry->Unload();
    AStandardView::ViewShuttingDown();
}

// Keeps what tutorial pointing needs from the scene. An empty function is allowed:
// GetDynamicPointAtObject then leaves that kind of target to the base class.
void TowerView::SetTutorialPointAtWorldData(std::function<void(int)> navigateToNodeFunction,
                                            std::function<void()> navigateToProgressionRewardFunction,
                                            Ref<RectTransform> progressionRewardPointAt,
                                            Ref<Camera> pointAtWorldCamera) {
    _navigateToNodeFunction = std::move(navigateToNodeFunction);
    _navigateToProgressionRewardFunction = std::move(navigateToProgressionRewardFunction);
    _progressionRewardPointAt = std::move(progressionRewardPointAt);
    _pointAtWorldCamera = std::move(pointAtWorldCamera);
}

bool TowerView::IsEvent() const {
    // False until SetTowerData has stored a map.
    return _towerMap && _towerMap->tower_type() == Serverproto::TOWER_EVENT;
}

void TowerView::SetTowerData(const Message<Serverproto::TowerMap>& towerMap,
                             const Message<Serverproto::TowerStatus>& status,
                             const std::vector<Ref<RectTransform>>& nodeMarkers, bool isFinalTowerMap) {
    // Stored before anything else, as IsEvent and SetAutoWinStatus read these members further
    // down.
    _towerMap = towerMap;
    _status = status;
    SerializedFields& fields = Fields();
    fields.TitleLabel->SetText(_lm->Localize(towerMap->name_key()));
    EngineUtil::SetActive(fields.MilestoneRewardButton, towerMap->milestone_reward_table_id() != 0);
    fields.MilestoneRewardBadge->SetContext(towerMap->milestone_reward_table_id(), 0);

    // The final map's run stays open; any other closes once completed as often as its loot asks.
    const bool progressOpen =
        isFinalTowerMap || status->times_completed() < towerMap->required_completion_count();
    // A restartable event has no wait: the button is on, and both the countdown and the active
    // indicator are hidden. The earliest possible expiry leaves no countdown to run, so
    // TickUpdate, which acts on an unexpired label only, keeps this choice.
    if (IsEvent() && !towerMap->restarts_disabled()) {
        _refreshTimerLabel->SetExpireTimeUtc(DateTime::Min());
        SetRefreshAvailable(true, true);
    } else if (!progressOpen || towerMap->restarts_disabled()) {
        _refreshTimerLabel->SetExpireTimeUtc(DateTime::Min());
        SetRefreshAvailable(false, false);
        // Has to come after SetRefreshAvailable, which shows the countdown whenever refreshing is
        // unavailable. Here there is nothing to wait for.
        _refreshTimerLabel->Show(false);
    } else {
        _refreshTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(status->refresh_timestamp()));
        _refreshTimerLabel->TickUpdate();
        // A refresh time that has already passed enables the button at once.
        SetRefreshAvailable(_refreshTimerLabel->HasExpired(), false);
    }

    const int nodeCount = towerMap->nodes_size();
    // Capped before narrowing to int. A value of 3000000000 would otherwise turn negative, and
    // every node would show as locked.
    const auto currentNode = static_cast<int>(std::min<uint64_t>(status->current_node(), INT32_MAX));
    for (int i = 0; i < nodeCount; ++i) {
        // Nodes beyond the scene's markers are logged and left out, as they have nowhere to stand.
        if (i >= static_cast<int>(nodeMarkers.size())) {
            LogError("Tower node data count [{0}] exceeded world scene node marker count [{1}]", nodeCount,
                     nodeMarkers.size());
            break;
        }
        // Parented to the scene's marker, so the widget follows it; the local transform is reset
        // below so that it sits exactly there.
        const Ref<TowerNodeWidget> node = Clone(fields.NodeWidgetArchetype, Ref<Transform>(nodeMarkers[i]));
        node->GetSceneObject()->SetActive(true);
        EngineUtil::ResetLocalTransform(node->GetTransform());
        node->Initialize(WidgetDependencies());
        _towerNodes.push_back(node);
        // The last node in the map's data is the boss: index 9 of 10 nodes.
        const auto type =
            i == nodeCount - 1 ? TowerNodeWidget::NodeType::Boss : TowerNodeWidget::NodeType::Normal;
        node->SetNodeData(type, towerMap->tower_type(), i, currentNode);
        // For other tower types the mark stays hidden, as Initialize left it.
        if (towerMap->tower_type() == Serverproto::STANDARD_TOWER) {
            node->SetHighestNodeReached(type, i, status->highest_node_reached());
        }
    }
    SetAutoWinStatus();
}

// The button and the countdown are opposites: one is usable while the other is hidden. The
// indicator needs availability too, but a caller can hold it back, as a restartable event does.
void TowerView::SetRefreshAvailable(bool available, bool forceHideActiveIndicator) {
    SerializedFields& fields = Fields();
    fields.RefreshButton->SetInteractable(available);
    _refreshTimerLabel->Show(!available);
    EngineUtil::SetActive(fields.RefreshActiveIndicator, available && !forceHideActiveIndicator);
}

void TowerView::TickUpdate() {
    if (_refreshTimerLabel && _towerMap && !_refreshTimerLabel->HasExpired()) {
        _refreshTimerLabel->TickUpdate();
        SetRefreshAvailable(_refreshTimerLabel->HasExpired(), false);
    }
    // The VIP status can change while the map is open. SetAutoWinStatus records the status it
    // drew, so the block is redrawn once per change and not on each tick.
    if (_towerMap && _status && _shownToVip != _playerDC->IsVip()) {
        SetAutoWinStatus();
    }
}

// Needs both the map and the status, which SetTowerData stores and TickUpdate checks before
// calling.
void TowerView::SetAutoWinStatus() {
    SerializedFields& fields = Fields();
    const Ref<CostButton>& autoComplete = fields.TowerEventAutoCompleteButton;
    if (IsEvent()) {
        const uint64_t cost = TowerRules::AutoCompleteCost(*_towerMap);
        autoComplete->SetCost(cost, _towerMap->auto_complete_cost_id());
        if (const Gamedata::InventoryItem* item =
                _gamedataDc->GetInventoryItem(_towerMap->auto_complete_cost_id())) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _energyCostAssetRegistry.Get(),
                                                    autoComplete->CostImage());
        } else {
            // Without a cost item there is no icon to show.
            autoComplete->DisableCost();
        }
        // The status decides whether an event's button can be pressed, while the map's own flag,
        // applied below, decides whether it is seen.
        autoComplete->SetInteractable(_status->auto_complete_enabled());
    } else {
        EngineUtil::SetActive(autoComplete, false);
    }
    EngineUtil::SetActive(autoComplete, _towerMap->auto_complete_enabled());

    const bool showVip = OffersVipBlock();
    EngineUtil::SetActive(fields.VipContainer, showVip);
    // Recorded even when the block is hidden; otherwise TickUpdate would see a difference and redo
    // this work on every tick.
    _shownToVip = _playerDC->IsVip();
    if (showVip) {
        // Players without VIP get the same block, but faded, with the subscription text and
        // without the checkpoint info button. AutoWinClicked makes the matching choice when it is
        // tapped.
        const bool isVip = _shownToVip;
        fields.VipContainer->SetAlpha(isVip ? VIP_ALPHA : NON_VIP_ALPHA);
        fields.AutoWinButtonTextLabel->SetText(
            _lm->Localize(isVip ? "TOWER_AUTO_WIN_BUTTON" : "VIP_SUBSCRIPTION_GET"));
        EngineUtil::SetActive(fields.AutoWinCheckpointInfoButton, isVip);
    } else {
        EngineUtil::SetActive(fields.AutoWinCheckpointInfoButton, false);
    }
}

void TowerView::ShowProgressionLootClaimable(bool claimable) {
    EngineUtil::SetActive(Fields().CanClaimProgressionLootContainer, claimable);
}

void TowerView::ShowNextTowerButton(bool show) {
    EngineUtil::SetActive(Fields().NextTowerButton, show);
}

void TowerView::ShowShipmentsButton(bool show) {
    EngineUtil::SetActive(Fields().ShipmentButton, show);
}

// --- Taps

void TowerView::Dispatch(DTowerViewAction::Type type) {
    _dispatchSystem->Dispatch(DTowerViewAction{type});
}

void TowerView::Alert(std::string_view key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key)});
}

void TowerView::RefreshClicked() {
    // Reads back the state that SetRefreshAvailable put on the button, so a tap that comes too
    // early is answered with an alert and not a request.
    if (Fields().RefreshButton->Interactable()) {
        Dispatch(DTowerViewAction::Type::RefreshTower);
    } else {
        Alert("TOWER_REFRESH_INACTIVE");
    }
}

// Shared by SetAutoWinStatus and AutoWinClicked, so that a tap is judged by the same rule that
// shows the block. Without a map it is false.
bool TowerView::OffersVipBlock() const {
    // Its tap offers the VIP to who is not one: with the VIP locked, it would do nothing.
    return _towerMap && _towerMap->tower_type() == Serverproto::STANDARD_TOWER &&
           _featureLockController->IsUnlocked(Gamedata::LockableFeature::VipTowerInstantBattle, false) &&
           _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false);
}

void TowerView::AutoWinClicked() {
    if (!OffersVipBlock() || !_status) {
        return;
    }
    if (!_playerDC->IsVip()) {
        Dispatch(DTowerViewAction::Type::ShowVip);
        return;
    }
    const uint64_t highest = _status->highest_node_reached();
    const uint64_t current = _status->current_node();
    // Tested first because an unsigned current node is never below 0: a player with no progress
    // would otherwise be told that the tower is completed. With a highest node of 12, a current
    // node of 5 requests the win, and 12 gives the completed alert.
    if (highest == 0) {
        Alert("VIP_TOWER_MIN_COMPLETIONS_ALERT");
    } else if (current < highest) {
        Dispatch(DTowerViewAction::Type::AutoWinTower);
    } else {
        Alert("VIP_TOWER_COMPLETED_ALERT");
    }
}

void TowerView::AutoCompleteClicked() {
    // Checks the status again, so a tap before any data is stored also ends in the alert.
    if (_status && _status->auto_complete_enabled()) {
        Dispatch(DTowerViewAction::Type::AutoWinEventTower);
    } else {
        Alert("TOWER_EVENT_COMPLETE_ALERT");
    }
}

void TowerView::InfoClicked() {
    if (!_towerMap) {
        return;
    }
    std::vector<Message<Serverproto::ItemCountRange>> rewards;
    // A map without progression rewards still requests the popup, with an empty list.
    for (const Serverproto::ItemCountRange& reward : _towerMap->progression_rewards()) {
        rewards.push_back(Share(reward));
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<ItemRewardsPreviewController>(),
                            New<ItemRewardsPreviewController::Context>(
                                std::move(rewards), _towerMap->name_key(), "TOWER_DETAILS_DESCRIPTION")});
}

// --- World taps and the intro

void TowerView::HandleDispatchAction(DTowerWorldClickAction) {
    // No node has index -1, so the markers that accept the action become unselected.
    _dispatchSystem->Dispatch(DTowerNodeSelectedAction{-1});
}

// The catcher goes up on Started and comes down on Ended, so each started sweep must also report
// its end or the screen stays covered. TowerScene sends Ended once its scroll position has dropped
// to 0.01 or less.
void TowerView::HandleDispatchAction(DTowerSceneIntroAnimationAction action) {
    // Input waits while the camera sweeps down the tower.
    EngineUtil::SetActive(Fields().FullscreenClickCatcher,
                          action.PlayState == DTowerSceneIntroAnimationAction::State::Started);
}

// --- Tutorial pointing

Ref<RectTransform> TowerView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // The scene is scrolled to the chest before its rectangle is handed out, so the target is in
    // view when it is pointed at.
    if (pointAtId == POINT_AT_CHEST && _navigateToProgressionRewardFunction) {
        _navigateToProgressionRewardFunction();
        return _progressionRewardPointAt;
    }
    // "*node:7" splits into "*node" and "7"; any parts after the second are ignored.
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    int32_t index = -1;
    if (parts.size() >= 2 && parts[0] == POINT_AT_NODE && _navigateToNodeFunction) {
        const std::string& text = parts[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        // The whole text has to be a number within the list. "7a" stops short of the end, "-1"
        // parses but is negative, and "12" is too high for 10 nodes; each falls through to the
        // base class.
        if (error == std::errc{} && end == text.data() + text.size() && index >= 0 &&
            index < static_cast<int32_t>(_towerNodes.size())) {
            _navigateToNodeFunction(index);
            return _towerNodes[static_cast<size_t>(index)]->ButtonRect();
        }
    }
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

Ref<Camera> TowerView::GetDynamicPointAtObjectWorldCamera(std::string_view pointAtId) {
    // The test for empty must come first, since front() is undefined on an empty view. Only the
    // first character counts, so an id with an asterisk gets the world camera even when its node
    // index was refused above.
    if (!pointAtId.empty() && pointAtId.front() == '*') {
        return _pointAtWorldCamera;
    }
    return nullptr;
}

}  // namespace Taviolo
