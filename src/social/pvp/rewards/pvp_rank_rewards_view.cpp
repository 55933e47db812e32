/*
 * Lists the arena leagues in the order of the server's reply, with the weekly or the season payout
 * in each row. SetData keeps the reply, frequency and player's league, which BindRow reads by
 * index whenever a row is bound. The payout countdown is set apart from the rows by
 * SetPayoutTimer, and TickUpdate moves it and the list on. Both setters use the view's fields, so
 * the asset must be loaded first.
 */
#include "social/pvp/rewards/pvp_rank_rewards_view.h"

#include "framework/localization/localization_manager.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/pvp/rewards/pvp_rank_reward_list_item.h"

namespace Taviolo {

REGISTER_VIEW(PvpRankRewardsView);

void PvpRankRewardsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().RewardsScrollRect->Initialize<PvpRankRewardListItem>({this, &PvpRankRewardsView::BindRow},
                                                                  {this, &PvpRankRewardsView::InitializeRow});
    // The countdown label is optional. Without it no timer is made and the container stays hidden.
    if (Fields().PayoutCountdown) {
        _payoutCountdown = New<TimerLabel>(Fields().PayoutCountdown, WidgetDependencies());
    }
    Fields().PayoutCountdownContainer->SetActive(false);
}

void PvpRankRewardsView::ViewShuttingDown() {
    // Dropping the reply makes any later BindRow return early.
    _response = nullptr;
    // The fields may be missing at shutdown, and the list can only be shut down through them.
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
    }
    _payoutCountdown = nullptr;
    APopupView::ViewShuttingDown();
}

void PvpRankRewardsView::InitializeRow(const Ref<PvpRankRewardListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void PvpRankRewardsView::SetData(Frequency frequency,
                                 const Message<Serverproto::PvpRankRewardPreviewResponse>& response,
                                 uint64_t playerRankId) {
    // BindRow depends on all three members, so they are set before the list learns its new count.
    _frequency = frequency;
    _response = response;
    _playerRankId = playerRankId;
    auto& fields = Fields();
    fields.HeaderLabel->SetText(_lm->Localize(frequency == Frequency::Season ? "PVP_RANK_REWARDS_SEASON_TITLE"
                                                                             : "PVP_RANK_REWARDS_TITLE"));
    // The reply must not be null here; the controller closes the popup before this call if it is
    // null or has no previews.
    const auto& previews = response->rank_reward_previews();
    fields.RewardsScrollRect->SetDataCount(previews.size());
    const auto mine = std::ranges::find_if(
        previews, [playerRankId](const auto& preview) { return preview.pvp_rank_id() == playerRankId; });
    // A league that is missing from the reply can't be scrolled to, and the scroll flag stays as
    // it was for a later opening.
    if (playerRankId == 0 || mine == previews.end()) {
        return;
    }
    // The first scroll takes AutoScrollDuration; once the flag is set, the list jumps to the
    // league with a duration of 0.
    const float duration = *_scrolledToCurrentRankThisSession ? 0.0f : fields.AutoScrollDuration;
    *_scrolledToCurrentRankThisSession = true;
    fields.RewardsScrollRect->ScrollToIndex(static_cast<int>(std::distance(previews.begin(), mine)),
                                            duration);
}

void PvpRankRewardsView::BindRow(const Ref<PvpRankRewardListItem>& row, int index) {
    if (!_response || index < 0 || index >= _response->rank_reward_previews_size()) {
        return;
    }
    const Serverproto::PvpRankRewardPreview& preview = _response->rank_reward_previews(index);
    const Gamedata::PvpRank* rank = _gamedataDc->GetPvpRank(preview.pvp_rank_id());
    // A league unknown to the game data is logged but still bound, since the row accepts a null
    // rank and its rewards come from the reply.
    if (rank == nullptr) {
        LogWarning("No league {0} in the game data for its rank rewards", preview.pvp_rank_id());
    }
    row->SetData(rank, _frequency == Frequency::Weekly ? preview.weekly_payout() : preview.season_payout(),
                 preview.pvp_rank_id() == _playerRankId);
}

void PvpRankRewardsView::SetPayoutTimer(std::optional<DateTime> payoutTime) {
    _hasPayoutTime = payoutTime.has_value();
    if (payoutTime && _payoutCountdown) {
        _payoutCountdown->SetExpireTimeUtc(*payoutTime);
        _payoutCountdown->TickUpdate();
    }
    // With no payout time the timer keeps whatever end it had, so _hasPayoutTime is what hides the
    // container then.
    Fields().PayoutCountdownContainer->SetActive(_hasPayoutTime && HasPayoutCountdownRunning());
}

/// A countdown that was never given a time counts as expired.
bool PvpRankRewardsView::HasPayoutCountdownRunning() const {
    return _payoutCountdown && !_payoutCountdown->HasExpired();
}

void PvpRankRewardsView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    if (_payoutCountdown) {
        _payoutCountdown->TickUpdate();
    }
    // Evaluated again on each tick, which hides the container once the countdown has run out.
    Fields().PayoutCountdownContainer->SetActive(_hasPayoutTime && HasPayoutCountdownRunning());
    Fields().RewardsScrollRect->TickUpdate();
}

}  // namespace Taviolo
