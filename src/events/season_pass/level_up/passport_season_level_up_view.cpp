#include "events/season_pass/level_up/passport_season_level_up_view.h"

#include "engine/ui/layout.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/label_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view_component.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonLevelUpView);

namespace {

using ActionType = DPassportSeasonLevelUpViewAction::Type;

}  // namespace

void PassportSeasonLevelUpView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    _dispatchSystem->Register(this);
    const Ref<Object> rewardsOwner(fields.RewardsScrollRect);
    const Ref<Object> missingOwner(fields.MissingGoldRewardsScrollRect);
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &PassportSeasonLevelUpView::BindReward},
        {this,
         [this, rewardsOwner](const Ref<InventoryItemListItem>& row) { InitializeRow(row, rewardsOwner); }},
        0);
    fields.MissingGoldRewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, [this](const Ref<InventoryItemListItem>& row,
                      int index) { BindMissing(row, index, _missingGoldRewards); }},
        {this,
         [this, missingOwner](const Ref<InventoryItemListItem>& row) { InitializeRow(row, missingOwner); }},
        0);
    fields.MissingPlatinumRewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, [this](const Ref<InventoryItemListItem>& row,
                      int index) { BindMissing(row, index, _missingPlatinumRewards); }},
        {this,
         [this, missingOwner](const Ref<InventoryItemListItem>& row) { InitializeRow(row, missingOwner); }},
        0);
    fields.GoldUpgradeButton->Clicked.Add({this, &PassportSeasonLevelUpView::GoldClicked});
    fields.PlatinumUpgradeButton->Clicked.Add({this, &PassportSeasonLevelUpView::PlatinumClicked});
    for (const auto& button : fields.InfoButtons) {
        button->Clicked.Add({this, &PassportSeasonLevelUpView::InfoClicked});
    }
}

void PassportSeasonLevelUpView::ViewShuttingDown() {
    auto& fields = Fields();
    _dispatchSystem->Unregister(this);
    for (const auto& button : fields.InfoButtons) {
        button->Clicked.RemoveAllOf(this);
    }
    fields.GoldUpgradeButton->Clicked.RemoveAllOf(this);
    fields.PlatinumUpgradeButton->Clicked.RemoveAllOf(this);
    fields.RewardsScrollRect->Shutdown();
    fields.MissingGoldRewardsScrollRect->Shutdown();
    fields.MissingPlatinumRewardsScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void PassportSeasonLevelUpView::InitializeRow(const Ref<InventoryItemListItem>& row,
                                              const Ref<Object>& owner) {
    row->Initialize(WidgetDependencies(), owner);
}

void PassportSeasonLevelUpView::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_rewardItems.size())) {
        return;
    }
    const auto& reward = _rewardItems[index];
    row->SetItem(_gamedataDC->GetInventoryItem(reward->id()), reward->count());
}

void PassportSeasonLevelUpView::BindMissing(const Ref<InventoryItemListItem>& row, int index,
                                            const ItemCounts& rewards) {
    if (index < 0 || index >= static_cast<int>(rewards.size())) {
        return;
    }
    const auto& reward = rewards[index];
    row->SetItem(_gamedataDC->GetInventoryItem(reward->item_id()), static_cast<int64_t>(reward->count()));
}

void PassportSeasonLevelUpView::SetData(PassportSeasonUtility::Season season, int currentPassportLevel,
                                        bool isBackfillRewards, bool isGold, bool isPlatinum,
                                        uint32_t platinumLevelRequirement) {
    const auto& data = Require(season);
    auto& fields = Fields();
    _platinumLevelRequirement = platinumLevelRequirement;
    if (const auto* gold = _gamedataDC->GetInventoryItem(data.PassportItem())) {
        for (const auto& image : fields.GoldPassportImages) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(gold->Icon()), _assetRegistry, image);
        }
    }
    if (data.PlatinumPassportItem() != 0) {
        if (const auto* platinum = _gamedataDC->GetInventoryItem(data.PlatinumPassportItem())) {
            for (const auto& image : fields.PlatinumPassportImages) {
                AssetUtil::LoadTextureAssetIntoRawImage(Str(platinum->Icon()), _assetRegistry, image);
            }
        }
    }
    fields.FreeRewardsReceivedIcon->SetActive(!isGold && !isPlatinum);
    fields.GoldRewardsReceivedIcon->SetActive(isGold && !isPlatinum);
    fields.PlatinumRewardsReceivedIcon->SetActive(isPlatinum);
    fields.LevelLabel->SetText(_lm->Localize("PASSPORT_SEASON_XP_PROGRESS_LEVEL", currentPassportLevel));
    fields.TitleLabel->SetText(_lm->Localize(isBackfillRewards ? "PASSPORT_SEASON_LEVEL_UP_BACKFILL_PREMIUM"
                                                               : "PASSPORT_SEASON_LEVEL_UP_TITLE"));
    const bool reachesRequirement = _playerDC->Record().level() >= platinumLevelRequirement;
    fields.PlatinumUpgradeButton->SetInteractable(reachesRequirement);
    if (!reachesRequirement) {
        fields.PlatinumUpgradeButton->GetLabel()->SetText(
            _lm->Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT", platinumLevelRequirement));
    }
}

void PassportSeasonLevelUpView::SetRewards(const Serverproto::PassportSeasonLevelUp& levelUpData,
                                           const ItemCounts& missingGoldRewards,
                                           const ItemCounts& missingPlatinumRewards) {
    auto& fields = Fields();
    _rewardItems.clear();
    for (const auto& item : levelUpData.inventory_delta().items()) {
        _rewardItems.push_back(Share(item));
    }
    _missingGoldRewards = missingGoldRewards;
    _missingPlatinumRewards = missingPlatinumRewards;
    const bool showsGold = !_missingGoldRewards.empty();
    const bool showsPlatinum = !_missingPlatinumRewards.empty();
    fields.MissingGoldRewardsParent->SetActive(showsGold);
    fields.GoldUpgradeButton->GetSceneObject()->SetActive(showsGold);
    fields.MissingPlatinumRewardsParent->SetActive(showsPlatinum);
    fields.PlatinumUpgradeButton->GetSceneObject()->SetActive(showsPlatinum);
    Layout::ForceRebuild(*fields.RewardsLayoutRoot);

    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_rewardItems.size()), true);
    SetMissingRewards(fields.MissingGoldRewardsScrollRect, _missingGoldRewards);
    SetMissingRewards(fields.MissingPlatinumRewardsScrollRect, _missingPlatinumRewards);
}

void PassportSeasonLevelUpView::SetMissingRewards(const Ref<WrappedScrollRect>& list,
                                                  const ItemCounts& rewards) {
    if (rewards.empty()) {
        return;
    }
    const int count = static_cast<int>(rewards.size());
    list->SetDataCount(count, true);
    const Vector2 content = list->Content()->Size();
    const Vector2 viewport = list->Viewport()->Size();
    const bool overflows = list->IsHorizontal() ? content.x > viewport.x : content.y > viewport.y;
    if (!overflows) {
        return;
    }
    list->GoToIndex(count);
    _procrastinator->Delay({this, [this, list] { ScrollToTopOfMissingRewards(list); }},
                           Fields().MissingOutRewardsScrollDelayS);
}

void PassportSeasonLevelUpView::ScrollToTopOfMissingRewards(const Ref<WrappedScrollRect>& list) {
    if (!HasFields() || !list) {
        return;
    }
    list->ScrollToIndex(0, Fields().MissingOutRewardsScrollDurationS);
}

void PassportSeasonLevelUpView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.RewardsScrollRect->TickUpdate();
    fields.MissingGoldRewardsScrollRect->TickUpdate();
    fields.MissingPlatinumRewardsScrollRect->TickUpdate();
}

void PassportSeasonLevelUpView::HandleDispatchAction(DInventoryItemListItemAction action) {
    auto& fields = Fields();
    if (action.OwnerIdentifier != Ref<Object>(fields.RewardsScrollRect) &&
        action.OwnerIdentifier != Ref<Object>(fields.MissingGoldRewardsScrollRect)) {
        return;
    }
    using Details = InventoryItemDetailsController;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<Details>(),
        New<Details::Context>(action.ItemId, false, 0, Details::Context::UnitGearUsedByAction::UnitDetails,
                              false)});
}

void PassportSeasonLevelUpView::GoldClicked() {
    _dispatchSystem->Dispatch(DPassportSeasonLevelUpViewAction{ActionType::UpgradeToGold});
}

void PassportSeasonLevelUpView::PlatinumClicked() {
    if (Fields().PlatinumUpgradeButton->IsInteractable()) {
        _dispatchSystem->Dispatch(DPassportSeasonLevelUpViewAction{ActionType::UpgradeToPlatinum});
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT"),
                                               DAlertTextViewConfig::Negative,
                                               static_cast<float>(_platinumLevelRequirement)});
}

void PassportSeasonLevelUpView::InfoClicked() {
    _dispatchSystem->Dispatch(DPassportSeasonLevelUpViewAction{ActionType::Info});
}

}  // namespace Taviolo
