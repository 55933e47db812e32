/*
 * Shows the items that won battles brought and leads on to the level-up popups they may have
 * caused. The controller keeps the context, loads the view, passes it the inventory delta and then
 * requests at most one level-up popup; closing the player's level-up popup brings the season's, if
 * one is still pending. The view turns the delta into its own vector of rows, which the scroll
 * list binds by index. Taps on rows and closings of popups both arrive as dispatched actions, so
 * each handler first checks whether the action concerns it.
 */
#include "pve/instant_battle/instant_battle_rewards_controller.h"

#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/instant_battle/instant_battle_reward_rows.h"
#include "pve/instant_battle/instant_battle_rewards_view.h"
#include "pve/model/instant_battle_actions.h"
#include "store/model/item_find_tracker.h"

namespace Taviolo {

REGISTER_TYPE(InstantBattleRewardsController);
REGISTER_VIEW(InstantBattleRewardsView);

// --- The controller

void InstantBattleRewardsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<AContext>(context);
    // The cast also yields null for a context of another kind, not just for a missing one. The
    // completion still runs before closing, so whoever waits for the transition is not left
    // hanging.
    if (!_context) {
        LogError("Failed to initialize InstantBattleRewardsController. Context was null");
        completed();
        Close();
        return;
    }
    // The view is stored before ShowData, which fills it through the member, and the completion
    // comes last, when the rows are already set.
    LoadView<InstantBattleRewardsView>({this, [this, completed](const Ref<InstantBattleRewardsView>& view) {
                                            _rewardsView = view;
                                            ShowData();
                                            completed();
                                        }});
}

void InstantBattleRewardsController::ShowData() {
    _dispatchSystem->Dispatch(DInstantBattleRewardsShownAction{});
    // A context without a delta falls back to the shared default message, so the popup opens with
    // an empty list and the loop below finds nothing.
    const Serverproto::InventoryDelta& delta = _context->InventoryDelta
                                                   ? *_context->InventoryDelta
                                                   : Serverproto::InventoryDelta::default_instance();
    _rewardsView->SetData(delta);
    // The player's level goes first and the season's only if no player level is pending. When both
    // are, the season's popup is requested later, by HandleDispatchAction.
    if (_playerDc->PendingPlayerLevelUp()) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PlayerLevelUpController>()});
    } else if (_playerDc->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
    // One action is enough however many rewards have reached their daily limit, hence the break.
    // Ids without gamedata are passed over.
    for (const Serverproto::InventoryItem& reward : delta.items()) {
        const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(reward.id());
        if (item != nullptr && item->IsClubInventoryExclusive() &&
            _inventoryUtility->HasMaxedClubInventoryItemDailyLimit(reward.id())) {
            _dispatchSystem->Dispatch(DClubInventoryItemDailyLimitMaxedAction{});
            break;
        }
    }
}

void InstantBattleRewardsController::HandleDispatchAction(DPopupControllerAction action) {
    // Second link of the chain begun in ShowData. The pending flag is read again at this moment,
    // and closings of other popups fall through without effect.
    if (action.Action == DPopupControllerAction::ActionType::Close && action.PopupController &&
        action.PopupController->GetType() == TypeOf<PlayerLevelUpController>() &&
        _playerDc->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
}

// --- The view

void InstantBattleRewardsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _rewards.reserve(INITIAL_REWARD_CAPACITY);
    SerializedFields& fields = Fields();
    // Each row is given the scroll list as its owner. HandleDispatchAction compares that owner to
    // tell this list's taps from those of other lists.
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &InstantBattleRewardsView::BindReward},
        {this, [this](const Ref<InventoryItemListItem>& row) {
             row->Initialize(WidgetDependencies(), Ref<Object>(Fields().RewardsScrollRect));
         }});
    fields.DoneButton->Clicked.Add({this, [this] { ClosePopupView(); }});
    _dispatchSystem->Register(this);
}

void InstantBattleRewardsView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // The fields are touched only if there are any; unregistering and the base shutdown happen
    // either way.
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
        Fields().DoneButton->Clicked.Clear();
    }
    APopupView::ViewShuttingDown();
}

void InstantBattleRewardsView::SetData(const Serverproto::InventoryDelta& delta) {
    // The vector is replaced before the count is announced, because BindReward looks rows up in it
    // by index.
    _rewards = InstantBattleRewardRows::Listed(delta, *_gamedataDc);
    Fields().RewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()));
}

void InstantBattleRewardsView::OverrideTitleText(std::string_view text) {
    Fields().TitleLabel->SetText(text);
}

void InstantBattleRewardsView::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    InstantBattleRewardRows::Bind(*row, At(_rewards, index), *_gamedataDc, *_itemFindTracker, *_playerDc);
}

void InstantBattleRewardsView::HandleDispatchAction(DInventoryItemListItemAction action) {
    if (action.OwnerIdentifier == Ref<Object>(Fields().RewardsScrollRect)) {
        _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, true));
    }
}

}  // namespace Taviolo
