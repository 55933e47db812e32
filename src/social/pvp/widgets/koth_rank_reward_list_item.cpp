/*
 * Shows one band of ranks with its rewards as a row of a scrolling list. `Initialize` makes a
 * fixed set of reward slots, and each `SetData` refills them, so a row can be reused for another
 * band. The row keeps its title and a copy of the rewards, which a click sends out as an action;
 * `RewardInfoPopupRequest` turns such an action into a request for the item popup.
 * `OverrideOnClick` replaces that click, and `Shutdown` destroys the slots.
 */
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/pvp/model/rank_reward_rules.h"
#include "social/pvp/rewards/pvp_rank_reward_list_item.h"

namespace Taviolo {

REGISTER_TYPE(KothRankRewardListItem);

// No rewards means no popup, told by an empty optional that the caller has to check. The items are
// copied one by one into messages owned by the popup's context.
std::optional<DPopupRequestAction> RewardInfoPopupRequest(const DKothRankRewardSelectedAction& action) {
    if (action.RewardItems.empty()) {
        return std::nullopt;
    }
    std::vector<Message<Serverproto::ItemCount>> items;
    for (const Serverproto::ItemCount& item : action.RewardItems) {
        items.push_back(CopyMessage(item));
    }
    return DPopupRequestAction{
        TypeOf<ItemCountInfoPopupController>(),
        New<ItemCountInfoPopupController::TransitionContext>(std::move(items), action.Title)};
}

void KothRankRewardListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _lm = dependencies->LocManager();
    // The slots are cloned once, up to the row's limit. Rewards beyond that get no slot and are
    // told by the overflow label.
    for (int i = 0; i < _maxRewardsToShow; ++i) {
        const Ref<InventoryItemListItem> slot = Clone(_rewardListItem, _rewardListItemParent);
        slot->Initialize(dependencies, slot);
        _rewardSlots.push_back(slot);
    }
    if (_button) {
        _button->Clicked.Add({this, &KothRankRewardListItem::Clicked});
    }
    _dispatch = dependencies->DispatchSystem();
}

void KothRankRewardListItem::SetData(uint64_t minRank, uint64_t maxRank, const ItemCounts& rewards,
                                     bool isPlayerRank, int numRanks, bool capAtMaxRank) {
    // Copied because a click may come long after the caller's list has gone.
    _rewards.assign(rewards.begin(), rewards.end());
    // The index counts from 0, so of 5 ranks the row at index 4 is the last. It must already be
    // that of the new row when `SetData` is called.
    const bool isLastRow = ListItemDataIndex() + 1 == numRanks;
    switch (RankRewardRules::KothBandTitle(minRank, maxRank, isLastRow, capAtMaxRank)) {
        using enum RankRewardRules::BandTitle;
        case Bottom:
            _title = Format(_lm->Localize("KOTH_RANK_REWARDS_BOTTOM_RANK_FORMAT"), maxRank);
            break;
        case Single:
            _title = Format(_lm->Localize("KOTH_RANK_REWARDS_RANK_FORMAT"), minRank);
            break;
        case Range:
            // The order of arguments matters to the localized text: `maxRank` is the first,
            // `minRank` the second. The bottom title uses only `maxRank`, the single one only
            // `minRank`.
            _title = Format(_lm->Localize("KOTH_RANK_REWARDS_RANK_RANGE_FORMAT"), maxRank, minRank);
            break;
    }
    _rankTitle->SetText(_title);
    if (_rankIcon) {
        // Without a lookup the sprite is set to null, so that a reused row does not keep the icon
        // of its former band.
        _rankIcon->SetSprite(_playerRankSpriteLookup
                                 ? _playerRankSpriteLookup->GetRankSprite(static_cast<int>(minRank))
                                 : nullptr);
    }
    _currentRankIndicator->SetActive(isPlayerRank);
    if (_button) {
        // An overridden click does not depend on the rewards, so its button stays enabled on a row
        // that has none.
        _button->SetEnabled(_isClickOverridden || !rewards.empty());
    }
    RankRewardSlots::Fill(_rewardSlots, rewards, *_gamedataDc, _rewardListItemParent);
    if (!_rewardOverflow) {
        return;
    }
    if (rewards.empty()) {
        _rewardOverflow->SetActive(false);
        return;
    }
    // Counts against the slots really made, not against the configured limit.
    const int hidden =
        RankRewardRules::HiddenRewardCount(rewards.size(), static_cast<int>(_rewardSlots.size()));
    _rewardOverflow->SetActive(hidden > 0);
    _rewardOverflowLabel->SetText(Format(_lm->Localize("STORE_ITEM_CONTENT_PREVIEW_OVERFLOW"), hidden));
}

void KothRankRewardListItem::SetData(const Gamedata::KothRank& band, const ItemCounts& rewards,
                                     bool isPlayerRank, int numRanks) {
    SetData(band.KothRankMin(), band.KothRankMax(), rewards, isPlayerRank, numRanks, false);
}

// Call it after `Initialize`, which would otherwise add the popup click beside the callback.
// Clearing first removes that click and any earlier override, so one tap runs one callback. The
// flag keeps later `SetData` calls from disabling the button. On a row without a button the
// callback is dropped.
void KothRankRewardListItem::OverrideOnClick(Action callback) {
    if (!_button) {
        return;
    }
    _isClickOverridden = true;
    _button->SetEnabled(true);
    _button->Clicked.Clear();
    _button->Clicked.Add(std::move(callback));
}

void KothRankRewardListItem::Clicked() {
    RequestRewardInfoPopup();
}

void KothRankRewardListItem::RequestRewardInfoPopup() {
    _dispatch->Dispatch(DKothRankRewardSelectedAction{
        .Title = _title, .RewardItems = _rewards, .Image = _rankIcon ? _rankIcon->GetSprite() : nullptr});
}

void KothRankRewardListItem::Shutdown() {
    // Each slot is shut down while its scene object still exists, and the base class comes last,
    // after the row has let go of its own parts.
    for (const Ref<InventoryItemListItem>& slot : _rewardSlots) {
        slot->Shutdown();
        slot->GetSceneObject()->Destroy();
    }
    _rewardSlots.clear();
    if (_button) {
        _button->Clicked.Clear();
    }
    _gamedataDc = nullptr;
    _lm = nullptr;
    _dispatch = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
