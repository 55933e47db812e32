/*
 * Draws one row of the reward tiers: its name, its range of club power and three chests. SetData
 * chooses between a plain and a highlighted set of labels and keeps the tier's rewards, which
 * ChestClicked later passes to the loot popup. Initialize must come before SetData, because the
 * localization manager is taken from the dependencies stored there, and Shutdown undoes it.
 */
#include "social/club_war/rewards/club_war_reward_tiers_list_item.h"

#include "engine/core/strings.h"
#include "engine/scene/scene_object.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/number_format_util.h"
#include "framework/views/widget_dependency_container.h"
#include "player/item_details/loot_table_info_popup_controller.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarRewardTiersListItem);

namespace {

/// The text in the buffer, up to its end mark.
std::u16string_view Written(
    const std::array<char16_t, ClubWarRewardTiersListItem::SCORE_BUFFER_LENGTH>& buffer) {
    // The view spans the whole buffer first. If no end mark is found, find gives npos and substr
    // returns all of it, so a completely filled buffer is not read past its end.
    const std::u16string_view text(buffer.data(), buffer.size());
    return text.substr(0, text.find(u'\0'));
}

}  // namespace

void ClubWarRewardTiersListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _firstPlaceChest->Clicked.Add({this, &ClubWarRewardTiersListItem::FirstPlaceChestClicked});
    _secondPlaceChest->Clicked.Add({this, &ClubWarRewardTiersListItem::SecondPlaceChestClicked});
    _thirdPlaceChest->Clicked.Add({this, &ClubWarRewardTiersListItem::ThirdPlaceChestClicked});
}

void ClubWarRewardTiersListItem::Shutdown() {
    // Clears the handlers that Initialize added; without this, initializing the row again would
    // make one tap open the popup twice.
    for (const Ref<Button>& chest : {_firstPlaceChest, _secondPlaceChest, _thirdPlaceChest}) {
        chest->Clicked.Clear();
    }
    _dependencies = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void ClubWarRewardTiersListItem::SetData(const RewardTierInfo& tier, bool isCurrentTier,
                                         const std::string& tierNameKey, uint64_t totalPower) {
    const Ref<LocalizationManager> lm = _dependencies->LocManager();
    const auto& formatters = LocalizationManager::NumberFormatters();
    // Written stops at the first zero, so the buffers are cleared of the number before. Without
    // the clearing, the digits 900 put over 12000 could be read as 90000.
    _lowScoreCharBuffer.fill(0);
    _highScoreCharBuffer.fill(0);
    NumberFormatUtil::IntoCharArray(_lowScoreCharBuffer, tier.PowerScoreLow, formatters);
    NumberFormatUtil::IntoCharArray(_highScoreCharBuffer, tier.PowerScoreHigh, formatters);
    const std::string low = Strings::FromUtf16(Written(_lowScoreCharBuffer));
    // The highest tier is open above.
    const std::string range = tier.IsHighestTier
                                  ? low + lm->Localize("SYMBOL_ADDITION")
                                  : lm->Localize("PASSPORT_SEASON_PREVIEW_DATE_RANGE", low,
                                                 Strings::FromUtf16(Written(_highScoreCharBuffer)));
    const std::string name = lm->Localize(tierNameKey);
    // Only the set of labels about to be shown is written. The other may hold text from an earlier
    // tier, but is switched off below.
    if (isCurrentTier) {
        _nameLabelHighlighted->SetText(name);
        // The club's own power appears only in the highlighted row, so its buffer is local and
        // starts out zeroed.
        std::array<char16_t, SCORE_BUFFER_LENGTH> power{};
        NumberFormatUtil::IntoCharArray(power, totalPower, formatters);
        _subTextCurrentTierLabelHighlighted->SetText(lm->Localize(
            "CLUB_WAR_REWARD_TIER_ITEM_LIST_HEADER_YOUR_CLUB", Strings::FromUtf16(Written(power))));
        _subTextLabelHighlighted->SetText(range);
    } else {
        _nameLabel->SetText(name);
        _subTextLabel->SetText(range);
    }
    // All three are set on each call, in both directions, so a row that was highlighted for one
    // tier turns plain again for the next.
    _normalLabels->SetActive(!isCurrentTier);
    _highlightedLabels->SetActive(isCurrentTier);
    _highlightedBackground->SetActive(isCurrentTier);
    // Kept because a chest is tapped long after this call, when the tier itself is no longer at
    // hand.
    _firstRankRewards = tier.FirstRankRewards;
    _secondRankRewards = tier.SecondRankRewards;
    _thirdRankRewards = tier.ThirdRankRewards;
    // The loot popup gets this key from the tier, whereas the row's own name comes from the
    // tierNameKey argument.
    _tierNameLocKey = tier.TierNameLocKey;
}

// Serves the chests of all places; the rewards and the place tell the popup which one was meant.
// Before Initialize and after Shutdown there are no dependencies, and a tap does nothing.
void ClubWarRewardTiersListItem::ChestClicked(const RewardTierInfo::Rewards& rewards, int32_t place) {
    if (!_dependencies) {
        return;
    }
    _dependencies->DispatchSystem()->Dispatch(DPopupRequestAction{
        TypeOf<LootTableInfoPopupController>(),
        New<LootTableInfoPopupController::ClubWarChestInfoContext>(rewards, _tierNameLocKey, place)});
}

}  // namespace Taviolo
