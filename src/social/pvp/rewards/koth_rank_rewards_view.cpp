/*
 * Lists the hill's bands in the order given and pairs each with its payout at the moment its row
 * is bound. SetData stores the bands, previews and player's band that BindRow later reads by
 * index, then scrolls to the player's band. The countdown runs beside this: SetPayoutEta sets its
 * end, and TickUpdate keeps both the label and its container's visibility up to date. The asset
 * must be loaded before either setter is called, since both use the view's fields.
 */
#include "social/pvp/rewards/koth_rank_rewards_view.h"

#include "framework/widgets/timer_label.h"
#include "social/pvp/model/rank_reward_rules.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

namespace Taviolo {

REGISTER_VIEW(KothRankRewardsView);

void KothRankRewardsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // The row callbacks are registered before any data count is set, so that the list knows how to
    // prepare and bind its rows.
    Fields().RewardsScrollRect->Initialize<KothRankRewardListItem>(
        {this, &KothRankRewardsView::BindRow}, {this, &KothRankRewardsView::InitializeRow});
    if (Fields().PayoutCountdown) {
        _payoutCountdown = New<TimerLabel>(Fields().PayoutCountdown, WidgetDependencies());
    }
    // The container starts hidden and appears only once a payout time that still lies ahead has
    // been set.
    Fields().PayoutCountdownContainer->SetActive(false);
}

void KothRankRewardsView::ViewShuttingDown() {
    // With the bands and previews gone, a late BindRow returns early instead of following old
    // pointers.
    _bands.clear();
    _previews = nullptr;
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
    }
    _payoutCountdown = nullptr;
    APopupView::ViewShuttingDown();
}

void KothRankRewardsView::InitializeRow(const Ref<KothRankRewardListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void KothRankRewardsView::SetData(std::vector<const Gamedata::KothRank*> bands,
                                  const Message<Serverproto::KothRankRewardPreviewResponse>& previews,
                                  uint64_t playerBandId) {
    // The members are replaced before the count is set, because rows bound from then on read them.
    _bands = std::move(bands);
    _previews = previews;
    _playerBandId = playerBandId;
    auto& fields = Fields();
    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_bands.size()));
    const auto mine = std::ranges::find_if(
        _bands, [playerBandId](const Gamedata::KothRank* band) { return band->Id() == playerBandId; });
    // Leaving here also leaves the scroll flag untouched, so a player without a band doesn't use
    // up the one animated scroll.
    if (playerBandId == 0 || mine == _bands.end()) {
        return;
    }
    const float duration = *_scrolledToCurrentRankThisSession ? 0.0f : fields.AutoScrollDuration;
    *_scrolledToCurrentRankThisSession = true;
    // The band's position in _bands is its row index: with ids 5, 6, 7 and player band 7 the list
    // scrolls to index 2.
    fields.RewardsScrollRect->ScrollToIndex(static_cast<int>(std::distance(_bands.begin(), mine)), duration);
}

void KothRankRewardsView::BindRow(const Ref<KothRankRewardListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _bands.size() || !_previews) {
        return;
    }
    const Gamedata::KothRank& band = *_bands[static_cast<size_t>(index)];
    const auto* rewards =
        RankRewardRules::KothBandRewards(_previews->rank_reward_previews(), band.KothRankMin());
    // A band without a matching preview still gets its row, with an empty reward list. The list
    // passed here is a temporary that ends with this call.
    row->SetData(band, rewards ? *rewards : KothRankRewardListItem::ItemCounts{}, band.Id() == _playerBandId,
                 static_cast<int>(_bands.size()));
}

void KothRankRewardsView::SetPayoutEta(std::optional<DateTime> payoutTime) {
    _hasPayoutTime = payoutTime.has_value();
    if (payoutTime && _payoutCountdown) {
        _payoutCountdown->SetExpireTimeUtc(*payoutTime);
        _payoutCountdown->TickUpdate();
    }
    // The flag is needed beside the expiry check: passing none doesn't reset the timer, which may
    // still hold an earlier time that hasn't run out.
    Fields().PayoutCountdownContainer->SetActive(_hasPayoutTime && _payoutCountdown &&
                                                 !_payoutCountdown->HasExpired());
}

void KothRankRewardsView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    if (_payoutCountdown) {
        _payoutCountdown->TickUpdate();
    }
    // Checked on each tick, so the container disappears once the countdown has run out.
    Fields().PayoutCountdownContainer->SetActive(_hasPayoutTime && _payoutCountdown &&
                                                 !_payoutCountdown->HasExpired());
    Fields().RewardsScrollRect->TickUpdate();
}

}  // namespace Taviolo
