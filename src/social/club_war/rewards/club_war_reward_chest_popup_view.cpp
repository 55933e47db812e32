/*
 * Shows the contents of one chest and opens the details of a tapped item. SetData fills the
 * labels, asks for the chest's model and stores the rewards, from which the scroll rect then binds
 * its rows through BindReward. A tap on a row comes back as a dispatched action, which
 * HandleDispatchAction turns into a request for the details popup. Registration with the dispatch
 * system lasts from ViewAssetLoaded to ViewShuttingDown.
 */
#include "social/club_war/rewards/club_war_reward_chest_popup_view.h"

#include "app/kit/tween_util.h"
#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarRewardChestPopupView);

void ClubWarRewardChestPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    _chestRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    _showSequence = TweenUtil::CreatePopInSequence(fields.WindowRoot);
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &ClubWarRewardChestPopupView::BindReward},
        {this, &ClubWarRewardChestPopupView::InitializeReward});
    _dispatchSystem->Register(this);
}

void ClubWarRewardChestPopupView::ViewShuttingDown() {
    // Undone first, so that no item action reaches the view while the rest is being taken down.
    _dispatchSystem->Unregister(this);
    KillTween(_showSequence);
    if (_chestRegistry) {
        // The member is already null while Unload runs, so nothing can reach the registry through
        // it any more.
        std::exchange(_chestRegistry, nullptr)->Unload();
    }
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
    }
    _rewards.clear();
    APopupView::ViewShuttingDown();
}

void ClubWarRewardChestPopupView::ViewShown() {
    APopupView::ViewShown();
    if (_showSequence) {
        _showSequence->Restart();
    }
}

// Needs the loaded view, as the fields and the chest registry are used without a check.
void ClubWarRewardChestPopupView::SetData(const Message<Serverproto::ClubWarReward>& chest) {
    const auto& fields = Fields();
    fields.PlayerName->SetText(LiteralText(chest->profile().username()));
    fields.ChestName->SetText(_lm->Localize(chest->name_key()));
    _chestRegistry->GetAsset(chest->image(), false,
                             {this, [this](const Ref<AssetHandle>& handle) {
                                  // The model arrives through a callback, and a null handle or an
                                  // asset of another kind simply leaves the chest's place empty.
                                  // Keep::Local keeps the model's local position, rotation and
                                  // scale, so it sits relative to ChestRoot.
                                  if (const auto model = handle ? handle->GetAsset<SceneObject>() : nullptr) {
                                      model->GetTransform()->SetParent(Fields().ChestRoot->GetTransform(),
                                                                       Keep::Local);
                                  }
                              }});
    // Stored before the count is set, because BindReward reads this list. The count comes from the
    // converted list, not from the message, so each row has an entry.
    _rewards = ProtoUtil::Gains(chest->items());
    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()));
}

void ClubWarRewardChestPopupView::InitializeReward(const Ref<InventoryItemListItem>& item) {
    // The scroll rect given here is the owner that HandleDispatchAction later compares with.
    item->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void ClubWarRewardChestPopupView::BindReward(const Ref<InventoryItemListItem>& item, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _rewards.size()) {
        return;
    }
    const Serverproto::InventoryItem& reward = *_rewards[static_cast<size_t>(index)];
    item->SetItem(_gamedataDc->GetInventoryItem(reward.id()), reward, false);
}

void ClubWarRewardChestPopupView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Item rows in other lists can send the same action, so only those that name this view's
    // scroll rect are answered.
    if (!HasFields() || action.OwnerIdentifier != Fields().RewardsScrollRect) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                            New<InventoryItemDetailsController::Context>(
                                action.ItemId, false, 0,
                                InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
                                action.IsVipExclusive)});
}

}  // namespace Taviolo
