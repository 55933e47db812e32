/*
 * Shared base of popups that show the rewards missed without a pass and offer the upgrades. A
 * derived popup calls SetPasses for the icons and the state of the platinum button, and
 * ShowMissingRewards to keep the rewards and show or hide their blocks. The lists must be filled
 * after that, since their rows read the kept vectors through BindMissing. Button clicks end in
 * Choose, which the derived popup implements. Taps on rows arrive through the dispatch system
 * instead, and those that ShowsDetailsFrom accepts become a request for the item details popup.
 */
#include "events/season_pass/widgets/passport_season_passes_view.h"

#include "engine/ui/layout.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/label_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

void APassportSeasonPassesView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    _dispatchSystem->Register(this);
    // The lambda names the member vector and reads it at each bind, so rows show whatever
    // ShowMissingRewards stored last, though the list is set up before any rewards are known.
    fields.MissingGoldRewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, [this](const Ref<InventoryItemListItem>& row,
                      int index) { BindMissing(row, index, _missingGoldRewards); }},
        {this, &APassportSeasonPassesView::InitializeMissingRow}, 0);
    fields.MissingPlatinumRewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, [this](const Ref<InventoryItemListItem>& row,
                      int index) { BindMissing(row, index, _missingPlatinumRewards); }},
        {this, &APassportSeasonPassesView::InitializeMissingRow}, 0);
    fields.GoldUpgradeButton->Clicked.Add({this, &APassportSeasonPassesView::GoldClicked});
    fields.PlatinumUpgradeButton->Clicked.Add({this, &APassportSeasonPassesView::PlatinumClicked});
    for (const auto& button : fields.InfoButtons) {
        button->Clicked.Add({this, &APassportSeasonPassesView::InfoClicked});
    }
}

// Undoes ViewAssetLoaded while the fields can still be reached, which is why the base class shuts
// down last. Every handler added there needs its removal here, as the buttons and lists hold
// callbacks into this view.
void APassportSeasonPassesView::ViewShuttingDown() {
    auto& fields = Fields();
    _dispatchSystem->Unregister(this);
    for (const auto& button : fields.InfoButtons) {
        button->Clicked.RemoveAllOf(this);
    }
    fields.GoldUpgradeButton->Clicked.RemoveAllOf(this);
    fields.PlatinumUpgradeButton->Clicked.RemoveAllOf(this);
    fields.MissingGoldRewardsScrollRect->Shutdown();
    fields.MissingPlatinumRewardsScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void APassportSeasonPassesView::InitializeMissingRow(const Ref<InventoryItemListItem>& row) {
    // Both lists' rows answer to the gold list, so that one test covers the taps of both.
    row->Initialize(WidgetDependencies(), Ref<Object>(Fields().MissingGoldRewardsScrollRect));
}

void APassportSeasonPassesView::BindMissing(const Ref<InventoryItemListItem>& row, int index,
                                            const ItemCounts& rewards) {
    // An index outside the rewards leaves the row as it was. With three rewards, 0 to 2 bind and 3
    // returns here.
    if (index < 0 || index >= static_cast<int>(rewards.size())) {
        return;
    }
    const auto& reward = rewards[index];
    row->SetItem(_gamedataDC->GetInventoryItem(reward->item_id()), static_cast<int64_t>(reward->count()));
}

void APassportSeasonPassesView::SetPasses(PassportSeasonUtility::Season season,
                                          uint32_t platinumLevelRequirement) {
    const auto& data = Require(season);
    auto& fields = Fields();
    // Kept for PlatinumClicked, which names the level again in its alert.
    _platinumLevelRequirement = platinumLevelRequirement;
    if (const auto* gold = _gamedataDC->GetInventoryItem(data.PassportItem())) {
        for (const auto& image : fields.GoldPassportImages) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(gold->Icon()), _assetRegistry, image);
        }
    }
    // An item id of 0 means that the season has no platinum pass, so its images are left alone.
    if (data.PlatinumPassportItem() != 0) {
        if (const auto* platinum = _gamedataDC->GetInventoryItem(data.PlatinumPassportItem())) {
            for (const auto& image : fields.PlatinumPassportImages) {
                AssetUtil::LoadTextureAssetIntoRawImage(Str(platinum->Icon()), _assetRegistry, image);
            }
        }
    }
    // The bound is inclusive: with a requirement of 15, level 15 can upgrade, while level 14 gets
    // a button that is off and carries the 15 in its label. A requirement of 0 lets everyone
    // through.
    const bool reachesRequirement = _playerDC->Record().level() >= platinumLevelRequirement;
    fields.PlatinumUpgradeButton->SetInteractable(reachesRequirement);
    if (!reachesRequirement) {
        fields.PlatinumUpgradeButton->GetLabel()->SetText(
            _lm->Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT", platinumLevelRequirement));
    }
}

// Copies both lists, so the caller's vectors need not outlive the call. An empty list hides the
// upgrade button together with the reward block, whatever SetPasses decided about the button being
// interactable.
void APassportSeasonPassesView::ShowMissingRewards(const ItemCounts& missingGoldRewards,
                                                   const ItemCounts& missingPlatinumRewards) {
    auto& fields = Fields();
    _missingGoldRewards = missingGoldRewards;
    _missingPlatinumRewards = missingPlatinumRewards;
    const bool showsGold = !_missingGoldRewards.empty();
    const bool showsPlatinum = !_missingPlatinumRewards.empty();
    fields.MissingGoldRewardsParent->SetActive(showsGold);
    fields.GoldUpgradeButton->GetSceneObject()->SetActive(showsGold);
    fields.MissingPlatinumRewardsParent->SetActive(showsPlatinum);
    fields.PlatinumUpgradeButton->GetSceneObject()->SetActive(showsPlatinum);
    // Switching blocks on and off changes what the root has to arrange, so the layout is rebuilt
    // here, after the last SetActive.
    Layout::ForceRebuild(*fields.RewardsLayoutRoot);
}

void APassportSeasonPassesView::TickMissingRewards() {
    auto& fields = Fields();
    fields.MissingGoldRewardsScrollRect->TickUpdate();
    fields.MissingPlatinumRewardsScrollRect->TickUpdate();
}

// Compares identity with the gold list, which InitializeMissingRow also gives to the platinum rows
// as their owner. A popup with further lists of its own can override this to accept their rows
// too.
bool APassportSeasonPassesView::ShowsDetailsFrom(const Ref<Object>& owner) const {
    return owner == Ref<Object>(Fields().MissingGoldRewardsScrollRect);
}

// The dispatch system also delivers taps on item rows that belong to other lists, so the owner is
// tested before anything opens.
void APassportSeasonPassesView::HandleDispatchAction(DInventoryItemListItemAction action) {
    if (!ShowsDetailsFrom(action.OwnerIdentifier)) {
        return;
    }
    using Details = InventoryItemDetailsController;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<Details>(),
        New<Details::Context>(action.ItemId, false, 0, Details::Context::UnitGearUsedByAction::UnitDetails,
                              false)});
}

void APassportSeasonPassesView::GoldClicked() {
    Choose(Choice::UpgradeToGold);
}

// Tests the button itself, because a click can be handled here while the button is off. Such a
// click must not reach Choose and gets the level alert instead.
void APassportSeasonPassesView::PlatinumClicked() {
    if (Fields().PlatinumUpgradeButton->IsInteractable()) {
        Choose(Choice::UpgradeToPlatinum);
        return;
    }
    // The text is localized without its number here; the level travels beside it in the action as
    // a float.
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT"),
                                               DAlertTextViewConfig::Negative,
                                               static_cast<float>(_platinumLevelRequirement)});
}

void APassportSeasonPassesView::InfoClicked() {
    Choose(Choice::Info);
}

}  // namespace Taviolo
