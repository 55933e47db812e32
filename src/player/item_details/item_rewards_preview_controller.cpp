/*
 * Shows a popup of reward ranges with an optional title and description. The controller validates
 * the context, loads the view and passes the rewards and localization keys to SetData. The view
 * registers its row callbacks and its action handler once in ViewAssetLoaded; the callbacks read
 * _rewards by index at bind time, so SetData only has to replace the vector and the count.
 * Shutdown undoes this setup.
 */
#include "player/item_details/item_rewards_preview_controller.h"

#include "app/kit/tween_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/item_details/item_rewards_preview_view.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ItemRewardsPreviewController);
REGISTER_VIEW(ItemRewardsPreviewView);

void ItemRewardsPreviewController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto preview = Cast<Context>(context);
    if (!preview) {
        LogError("ItemRewardsPreviewController context was null");
        completed();
        Close();
        return;
    }
    // The callback captures the context itself, since this controller stores it in no member; the
    // Ref keeps it alive until the view has loaded.
    LoadView<ItemRewardsPreviewView>({this, [preview, completed](const Ref<ItemRewardsPreviewView>& view) {
                                          view->SetData(preview->Rewards, preview->TitleKey,
                                                        preview->DescriptionKey);
                                          completed();
                                      }});
}

void ItemRewardsPreviewView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    if (fields.WindowRoot) {
        // Built once here and merely restarted on each showing, so repeated showings share one
        // sequence.
        _showAnimation = TweenUtil::CreatePopInSequence(fields.WindowRoot);
    }
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this,
         [this](const Ref<InventoryItemListItem>& row, int index) {
             // A row whose index has no entry in _rewards is left as it is instead of reading past
             // the end.
             if (row && IsValidIndex(_rewards, index)) {
                 const Serverproto::ItemCountRange& range = *_rewards[index];
                 row->SetItem(_gamedataDc->GetInventoryItem(range.item_id()), range,
                              AbbreviationLevel::Thousands);
             }
         }},
        {this, [this](const Ref<InventoryItemListItem>& row) {
             if (row) {
                 // The scroll rect is passed as the row's owner; HandleDispatchAction compares
                 // against the same object to recognize its own rows.
                 row->Initialize(WidgetDependencies(), Ref<Object>(Fields().RewardsScrollRect));
             }
         }});
    _dispatchSystem->Register(this);
}

void ItemRewardsPreviewView::SetData(std::vector<Message<Serverproto::ItemCountRange>> rewards,
                                     std::string_view titleKey, std::string_view descriptionKey) {
    // Replaced before SetDataCount, because the bind callback reads the rewards from this member.
    _rewards = std::move(rewards);
    SerializedFields& fields = Fields();
    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_rewards.size()));
    // An empty key clears the label and is not looked up.
    fields.TitleLabel->SetText(titleKey.empty() ? std::string() : _lm->Localize(titleKey));
    fields.DescriptionLabel->SetText(descriptionKey.empty() ? std::string() : _lm->Localize(descriptionKey));
}

void ItemRewardsPreviewView::ViewShown() {
    APopupView::ViewShown();
    if (_showAnimation) {
        _showAnimation->Restart();
    }
}

void ItemRewardsPreviewView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Other lists can send the same action type, so only actions owned by this view's scroll rect
    // open the details. HasFields comes first because Fields is read right after it.
    if (HasFields() && action.OwnerIdentifier == Ref<Object>(Fields().RewardsScrollRect)) {
        _dispatchSystem->Dispatch(
            InventoryItemDetailsController::Request(action.ItemId, false, action.IsVipExclusive));
    }
}

void ItemRewardsPreviewView::ViewShuttingDown() {
    if (_showAnimation) {
        _showAnimation->Kill();
        _showAnimation = nullptr;
    }
    _dispatchSystem->Unregister(this);
    // Fields are used here, so the base shutdown runs last.
    Fields().RewardsScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
