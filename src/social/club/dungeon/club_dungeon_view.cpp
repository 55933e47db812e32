/*
 * Shows the state of the club dungeon and turns taps on the screen into dispatched actions or
 * popup requests. Loading the asset wires buttons, lists and timers; SetDungeonData then stores
 * the context that the state, the map bindings and the choice of the current map read later. A
 * battle's details and the rewards panel exclude each other, and after a change to either one the
 * background button is set again. The timers are created with the asset, advance in TickUpdate and
 * are dropped on shutdown.
 */
#include "social/club/dungeon/club_dungeon_view.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/club/dungeon/club_dungeon_actions.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_rewards_widget.h"
#include "social/club/leaderboards/club_leaderboard_controller.h"

namespace Taviolo {

REGISTER_VIEW(ClubDungeonView);

namespace {

DateTime FromServer(uint64_t seconds) {
    return Chronos::FromServerTimestampS(seconds);
}

}  // namespace

void ClubDungeonView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    using enum DClubDungeonViewAction::Type;
    const auto& fields = Fields();
    fields.MapsScrollList->Initialize<ClubDungeonMapListItem>({this, &ClubDungeonView::BindMap},
                                                              {this, &ClubDungeonView::InitializeMap});
    // The action type is captured by value because the handler runs long after this method has
    // returned. Each button wired here or below also has to be in AllButtons, which is what
    // shutdown uses to clear the handlers.
    const auto wire = [this](const Ref<Button>& button, DClubDungeonViewAction::Type type) {
        button->Clicked.Add(
            {this, [this, type] { _dispatchSystem->Dispatch(DClubDungeonViewAction{type}); }});
    };
    wire(fields.ShipmentButton, ShowShipments);
    wire(fields.BonusAttemptVideoButton, BonusAttempt);
    wire(fields.EventDetailsButton, ShowEventDetails);
    wire(fields.VIPBonusAttemptButton, ShowVip);
    wire(fields.VIPButton, ShowVip);
    // One tap closes whichever of the two is open. The background is set again after Hide, because
    // the panel still counts as showing while the Deselect is dispatched.
    fields.BackgroundButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DClubDungeonNodeAction{DClubDungeonNodeAction::Type::Deselect});
             Fields().RewardsWidget->Hide();
             TakeBackgroundTaps();
         }});
    fields.RewardsButton->Clicked.Add({this, &ClubDungeonView::ToggleRewards});
    fields.LeaderboardButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DPopupRequestAction{
                 TypeOf<ClubLeaderboardController>(),
                 New<ClubLeaderboardController::Context>(ClubLeaderboardType::ClubDungeon, 0)});
         }});
    for (const Ref<UI::LockableFeature>& marker : fields.UiLockableFeatures) {
        marker->SetUnlocked(_featureLockController->IsUnlocked(marker->Feature(), false));
    }
    // The widget needs its dependencies before SetDungeonData hands it any groups. It is hidden
    // before the background is set, so the screen starts with the panel closed.
    fields.RewardsWidget->Initialize(WidgetDependencies());
    fields.RewardsWidget->Hide();
    TakeBackgroundTaps();
    _stateEndTimerLabel = New<TimerLabel>(fields.StateEndTimerLabel, WidgetDependencies());
    _attemptResetTimerLabel = New<TimerLabel>(fields.AttemptResetTimerLabel, WidgetDependencies());
    // Node actions are accepted only from here on, when the widgets their handler touches are set
    // up.
    _dispatchSystem->Register(this);
}

void ClubDungeonView::ViewShuttingDown() {
    // Unregistering comes first, so that no node action reaches the view while its parts are being
    // released.
    _dispatchSystem->Unregister(this);
    _currentMapLoadedCallback = nullptr;
    _stateEndTimerLabel = nullptr;
    _attemptResetTimerLabel = nullptr;
    // Without fields nothing was wired, and both AllButtons and the calls below read the fields.
    if (HasFields()) {
        const auto& fields = Fields();
        fields.MapsScrollList->Shutdown();
        for (const Ref<Button>& button : AllButtons()) {
            button->Clicked.Clear();
        }
        fields.RewardsWidget->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void ClubDungeonView::InitializeMap(const Ref<ClubDungeonMapListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubDungeonView::BindMap(const Ref<ClubDungeonMapListItem>& item, int index) {
    if (_dungeonContext == nullptr || !_dungeonContext->DungeonData) {
        return;
    }
    Action loaded;
    if (index == CurrentMap()) {
        // The screen shows itself once the player's own map is there, and only the first time.
        loaded = std::move(_currentMapLoadedCallback);
        // Cleared explicitly rather than trusting the move to empty it, so binding the same map
        // again hands over an empty action.
        _currentMapLoadedCallback = nullptr;
    }
    item->SetMap(Fields().WorldCamera, Fields().NodeVisuals, _dungeonContext, loaded);
}

void ClubDungeonView::ToggleRewards() {
    const auto& rewards = Fields().RewardsWidget;
    if (rewards->IsShowing()) {
        rewards->Hide();
        TakeBackgroundTaps();
        return;
    }
    // Opening the panel drops the selected node, as selecting a node hides the panel in the
    // handler below.
    _dispatchSystem->Dispatch(DClubDungeonNodeAction{DClubDungeonNodeAction::Type::Deselect});
    rewards->Show();
    TakeBackgroundTaps();
}

void ClubDungeonView::HandleDispatchAction(DClubDungeonNodeAction action) {
    using Type = DClubDungeonNodeAction::Type;
    // With current node 7, selecting node 6 counts as no details shown, while 7 or 9 counts as
    // shown. With no context yet, any selected node counts as shown. The rewards panel is hidden
    // in each of these cases.
    if (action.ActionType == Type::Select) {
        // A floor already won shows no details: its tap only says so.
        _isNodeShown = !_dungeonContext || action.NodeId >= _dungeonContext->CurrentNodeId();
    } else if (action.ActionType == Type::Deselect) {
        _isNodeShown = false;
    }
    if (action.ActionType == Type::Select && HasFields()) {
        Fields().RewardsWidget->Hide();
    }
    if (HasFields()) {
        TakeBackgroundTaps();
    }
}

void ClubDungeonView::TakeBackgroundTaps() {
    const auto& fields = Fields();
    fields.BackgroundButton->SetEnabled(_isNodeShown || fields.RewardsWidget->IsShowing());
}

std::vector<Ref<Button>> ClubDungeonView::AllButtons() const {
    const auto& fields = Fields();
    return {fields.ShipmentButton,        fields.LeaderboardButton, fields.BonusAttemptVideoButton,
            fields.BackgroundButton,      fields.RewardsButton,     fields.EventDetailsButton,
            fields.VIPBonusAttemptButton, fields.VIPButton};
}

void ClubDungeonView::SetDungeonData(const ClubDungeonContext* context, Action mapLoaded) {
    // The context is stored first because SetState takes its timestamps from the member and
    // CurrentMap its map, not from the parameter.
    _dungeonContext = context;
    SetState(context->CurrentState());
    SetAttemptsStatus(*context);
    const auto& fields = Fields();
    if (context->DungeonData) {
        // The callback has to be in place before the list gets its count and position, since
        // BindMap takes it when the player's map is bound.
        _currentMapLoadedCallback = std::move(mapLoaded);
        fields.MapsScrollList->SetDataCount(context->DungeonData->maps_size());
        fields.MapsScrollList->GoToIndex(CurrentMap());
        fields.RewardsWidget->SetData(*context);
        fields.RewardsButton->GetSceneObject()->SetActive(true);
        // A dungeon without maps binds no item, so nothing would ever call back.
        if (context->DungeonData->maps_size() == 0 && _currentMapLoadedCallback) {
            // The member is emptied before the call, so the callback runs once even if it leads
            // back into this view.
            std::exchange(_currentMapLoadedCallback, nullptr)();
        }
        return;
    }
    // With no dungeon there is no map to wait for: the list is emptied, a callback left from
    // earlier data is dropped, and the new one runs at once.
    fields.MapsScrollList->SetDataCount(0);
    fields.RewardsButton->GetSceneObject()->SetActive(false);
    _currentMapLoadedCallback = nullptr;
    if (mapLoaded) {
        mapLoaded();
    }
}

int ClubDungeonView::CurrentMap() const {
    if (_dungeonContext == nullptr || !_dungeonContext->Status || !_dungeonContext->DungeonData) {
        return 0;
    }
    // With 5 maps the last index is 4, so a current map of 7 gives 4 and one of 2 gives 2. With no
    // maps the outer maximum keeps the limit at 0 instead of -1. The minimum is taken in 64 bits,
    // before the value is narrowed to int.
    const int last = std::max(0, _dungeonContext->DungeonData->maps_size() - 1);
    return static_cast<int>(std::min<uint64_t>(_dungeonContext->Status->current_map(), last));
}

void ClubDungeonView::SetState(ClubDungeonState state) {
    const auto& fields = Fields();
    const auto& dungeon = _dungeonContext != nullptr ? _dungeonContext->DungeonData : nullptr;
    std::string_view caption;
    bool attempts = false;
    bool countDown = false;
    uint64_t until = 0;
    switch (state) {
        case ClubDungeonState::Active:
            caption = "CLUB_DUNGEON_EXPIRES_IN_LABEL";
            attempts = true;
            // Active counts down to the expiry and Expired to the later stage's end timestamp.
            // Without dungeon data the caption stays, but the count-down is hidden.
            countDown = dungeon != nullptr;
            until = dungeon ? dungeon->expire_timestamp() : 0;
            break;
        case ClubDungeonState::Expired:
            caption = "CLUB_DUNGEON_ENDS_IN_LABEL";
            countDown = dungeon != nullptr;
            until = dungeon ? dungeon->end_timestamp() : 0;
            break;
        case ClubDungeonState::Ended:
            caption = "CLUB_DUNGEON_ENDED_LABEL";
            break;
        default:
            break;
    }
    fields.StateLabel->SetText(caption.empty() ? std::string{} : _locManager->Localize(caption));
    fields.AttemptContainer->SetActive(attempts);
    fields.StateEndTimerLabel->GetSceneObject()->SetActive(countDown);
    if (countDown) {
        _stateEndTimerLabel->SetExpireTimeUtc(FromServer(until));
        // Ticked at once so that the label does not keep its old text until the next TickUpdate.
        _stateEndTimerLabel->TickUpdate();
    }
}

// Needs a context whose Status is set. Remaining attempts are split into a regular part and a VIP
// part, and the two always add up to the total.
void ClubDungeonView::SetAttemptsStatus(const ClubDungeonContext& context) {
    const auto& fields = Fields();
    const auto& status = *context.Status;
    const uint64_t remaining = status.limited_attempts_remaining();
    const bool vipOn = _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false);
    const bool isVip = _playerDc->IsVip();
    for (const Ref<SceneObject>& lock : fields.VIPBonusLockIcons) {
        lock->SetActive(!(vipOn && isVip));
    }
    const Gamedata::VipPerks* perks = _gamedataDomainController->GetVipPerks();
    const uint64_t vipBonus = vipOn && isVip && perks != nullptr ? perks->CavernCrawlBonusAttempts() : 0;
    // The VIP attempts are the last ones spent; with fewer left than they number, all that is left is VIP.
    const uint64_t reserve = status.claimed_bonus_attempt() ? 0 : std::min(vipBonus, remaining);
    // With 3 left and a VIP bonus of 2, the reserve is 2 and 1 is regular; with 1 left, the
    // reserve is 1 and none is regular. Once the bonus attempt is claimed the reserve is 0 and all
    // count as regular. The reserve never exceeds the remaining number, so this unsigned
    // subtraction cannot wrap.
    const uint64_t regular = remaining - reserve;
    fields.Attempts->SetActive(regular != 0);
    if (regular != 0) {
        fields.AttemptsCountLabel->SetText(_locManager->Localize("HARD_ATTEMPT_COUNT", regular));
    }
    // A player without VIP sees this block without a count, next to the lock icons. A VIP sees it
    // only while some of the reserve is left.
    const bool vipBlock = vipOn && remaining != 0 && (reserve != 0 || !isVip);
    fields.VipAttempts->SetActive(vipBlock);
    const bool vipCount = vipBlock && isVip;
    fields.VipAttemptsCountLabel->GetSceneObject()->SetActive(vipCount);
    if (vipCount) {
        fields.VipAttemptsCountLabel->SetText(_locManager->Localize("HARD_ATTEMPT_COUNT", reserve));
    }
    // The video is offered only when no attempt is left and the bonus is unclaimed. While it is
    // offered it takes the place of the VIP button.
    const bool video =
        remaining == 0 && !status.claimed_bonus_attempt() &&
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::ClubDungeonBonusAttempts, false);
    fields.BonusAttemptVideoButton->GetSceneObject()->SetActive(video);
    fields.VIPButton->GetSceneObject()->SetActive(vipOn && !video);
    _attemptResetTimerLabel->SetExpireTimeUtc(FromServer(status.limited_attempt_reset_time()));
    _attemptResetTimerLabel->TickUpdate();
    // An offered video counts as something left, so the container for no attempts stays hidden
    // until the video is gone too.
    const bool anyLeft = remaining != 0 || video;
    fields.AttemptsRemainingContainer->SetActive(anyLeft);
    fields.NoAttemptsRemainingContainer->SetActive(!anyLeft);
}

void ClubDungeonView::ShowActiveBonusIndicator(bool showing) {
    Fields().EventDetailsContainer->SetActive(showing);
}

void ClubDungeonView::TickUpdate() {
    // The timers exist only between the loading of the asset and its shutdown, so a tick outside
    // that span does nothing.
    if (_stateEndTimerLabel) {
        _stateEndTimerLabel->TickUpdate();
    }
    if (_attemptResetTimerLabel) {
        _attemptResetTimerLabel->TickUpdate();
    }
}

}  // namespace Taviolo
