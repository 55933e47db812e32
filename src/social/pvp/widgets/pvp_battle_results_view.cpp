/*
 * Fills the screen that both outcomes of a PvP battle share and leads the player out of it through
 * Continue. Both SetData overloads go through SetRewardsAndStars; the ranked one adds the league
 * and score, the friendly one hides them. Continue takes a detour through an ad: the tap takes a
 * scrim and asks for an interstitial, and the COMPLETE that comes back releases the scrim and
 * sends the Continue action on. The season countdown moves only while TickUpdate is called.
 */
#include "social/pvp/widgets/pvp_battle_results_view.h"

#include "engine/core/lists.h"
#include "engine/ui/graphic.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/rewards_box.h"
#include "social/pvp/model/pvp_actions.h"

namespace Taviolo {

void APvpBattleResultsView::ViewAssetLoaded() {
    Fields().ContinueButton->Clicked.Add(
        {this, [this] {
             // The scrim is taken before START goes out, so that a COMPLETE arriving during the
             // dispatch already finds it held and is not ignored.
             _continueScrim.Take(_dispatchSystem.Get());
             _dispatchSystem->Dispatch(DKelvoSdkShowInterstitialAction{InterstitialAdState::START});
         }});
    const Ref<Taviolo::DailyPvpRewardWidget>& dailyReward = Fields().DailyPvpRewardWidget;
    dailyReward->Initialize(WidgetDependencies());
    dailyReward->GetButton()->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
    HideLeaderboardButton();
    _dispatchSystem->Register(this);
}

/// The leaderboard is not reached from here: a template that has the button keeps it, unseen and inert.
void APvpBattleResultsView::HideLeaderboardButton() {
    const Ref<Button>& button = Fields().LeaderboardButton;
    if (!button) {
        return;
    }
    // The button's own object stays active: its graphics and the button component are disabled
    // here, and its children are switched off below.
    for (const Ref<Graphic>& graphic : button->GetComponents<Graphic>()) {
        graphic->SetEnabled(false);
    }
    button->SetEnabled(false);
    for (const Ref<Transform>& child : button->GetSceneObject()->GetTransform()->Children()) {
        child->GetSceneObject()->SetActive(false);
    }
}

void APvpBattleResultsView::ViewShuttingDown() {
    _continueScrim.Release();
    _dispatchSystem->Unregister(this);
    Fields().ContinueButton->Clicked.Clear();
    Fields().DailyPvpRewardWidget->GetButton()->Clicked.Clear();
    Fields().RewardsScrollRect->Shutdown();
    Fields().DailyPvpRewardWidget->Shutdown();
}

Ref<DailyPvpRewardWidget> APvpBattleResultsView::DailyPvpRewardWidget() const {
    return HasFields() ? Fields().DailyPvpRewardWidget : nullptr;
}

void APvpBattleResultsView::SetData(uint64_t score, const Message<Serverproto::InventoryDelta>& rewards,
                                    uint64_t stars, std::string_view endReason,
                                    const Message<Serverproto::PvpTakeoverResultResponse>& takeover) {
    SetRewardsAndStars(rewards, stars, endReason, takeover);
    // A score without a league leaves the icon as it was, and the score is still shown.
    if (const Gamedata::PvpRank* league = _gamedataDc->GetPvpRankFromScore(score)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(league->Icon()), _assetRegistry,
                                                Fields().CurrentRankIcon);
    } else {
        LogError("No league for the score {0}", score);
    }
    TextUtil::SetNumber(Fields().ScoreLabel, score);
}

void APvpBattleResultsView::SetData(const Message<Serverproto::InventoryDelta>& rewards, uint64_t stars,
                                    std::string_view endReason,
                                    const Message<Serverproto::PvpTakeoverResultResponse>& takeover) {
    SetRewardsAndStars(rewards, stars, endReason, takeover);
    // Calling SetPvpSeasonData after this overload would bring a season container back, as it sets
    // both of them again.
    Fields().CurrentRankIcon->GetSceneObject()->SetActive(false);
    Fields().ScoreLabel->GetSceneObject()->SetActive(false);
    if (Fields().LeaderboardButton) {
        Fields().LeaderboardButton->GetSceneObject()->SetActive(false);
    }
    Fields().SeasonActiveContainer->SetActive(false);
    Fields().SeasonInactiveContainer->SetActive(false);
    Fields().NextSeasonTimerLabel->GetSceneObject()->SetActive(false);
}

void APvpBattleResultsView::SetRewardsAndStars(
    const Message<Serverproto::InventoryDelta>& rewards, uint64_t stars, std::string_view endReason,
    const Message<Serverproto::PvpTakeoverResultResponse>& takeover) {
    // Cleared first, so that null rewards leave no rows of an earlier call and the test for an
    // empty list below holds for them too.
    _rewards.clear();
    if (rewards) {
        // What the battle spent comes in the same delta, and is no reward.
        _rewards = ProtoUtil::Gains(rewards->items());
        Fields().RewardsScrollRect->Initialize<InventoryItemListItem>(
            {this, &APvpBattleResultsView::BindRow}, {this, &APvpBattleResultsView::InitializeRow},
            static_cast<int>(_rewards.size()));
    }
    RewardsBox::ShowAround(Fields().RewardsScrollRect, !_rewards.empty());
    const std::vector<Ref<SceneObject>>& starObjects = Fields().Stars;
    for (size_t star = 0; star < starObjects.size(); ++star) {
        // With 2 stars and three objects, indexes 0 and 1 go on and 2 goes off. A count above the
        // number of objects lights them all.
        starObjects[star]->SetActive(star < stars);
    }
    Fields().DailyPvpRewardWidget->SetPvpRewardAsset(takeover ? takeover->pvp_pack_asset() : "");
    Fields().EndReasonLabel->SetText(endReason);
}

void APvpBattleResultsView::TallyLabel(uint64_t oldScore, uint64_t newScore) {
    const Ref<TallyLabelUnsigned>& label = Fields().ScoreLabel;
    label->SetTallyValues(oldScore, newScore);
    label->SetDuration(Fields().TallyDuration);
    // The callback holds the label itself but only a weak reference to the view, so the wait does
    // not keep the view alive.
    _procrastinator->Delay({Weak{this}, [label] { label->Tally(); }}, Fields().TallyDelay);
}

void APvpBattleResultsView::SetPvpSeasonData(const Serverproto::PvpRankRewardPreviewResponse& reply) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // The start belongs to the season and the end does not: with a season from 1000 to 2000,
    // second 1000 is active and second 2000 is not.
    const bool active = Chronos::FromServerTimestampS(reply.season_start_time()) <= now &&
                        Chronos::FromServerTimestampS(reply.season_end_time()) > now;
    Fields().SeasonActiveContainer->SetActive(active);
    Fields().SeasonInactiveContainer->SetActive(!active);
    _nextSeasonTimer = New<TimerLabel>(Fields().NextSeasonTimerLabel, WidgetDependencies());
    if (active) {
        return;
    }
    // A start time of 0 means that no next season is known, so there is nothing to count down to
    // and neither container stays on.
    if (reply.next_season_start_time() == 0) {
        Fields().SeasonInactiveContainer->SetActive(false);
        return;
    }
    _nextSeasonTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(reply.next_season_start_time()));
}

void APvpBattleResultsView::TickUpdate() {
    // Null until SetPvpSeasonData has run. Subclasses that override this must call it, or the
    // countdown stands still.
    if (_nextSeasonTimer) {
        _nextSeasonTimer->TickUpdate();
    }
}

void APvpBattleResultsView::InitializeRow(const Ref<InventoryItemListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void APvpBattleResultsView::BindRow(const Ref<InventoryItemListItem>& row, int index) {
    // The index runs up to the size given to the list in SetRewardsAndStars, so _rewards must not
    // shrink without the list being initialized again.
    const Serverproto::InventoryItem& reward = *At(_rewards, index);
    row->SetItem(_gamedataDc->GetInventoryItem(reward.id()), reward, false);
}

void APvpBattleResultsView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Rows of other lists send the same action; only those that InitializeRow tied to this scroll
    // rect open the details here.
    if (action.OwnerIdentifier == Fields().RewardsScrollRect) {
        _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, false));
    }
}

/// Continue goes on once the ad's occasion has passed, whether or not one was shown. The ads also end an
/// interstitial that no one asked for, when one finishes loading or fails: that is no tap on Continue.
void APvpBattleResultsView::HandleDispatchAction(DKelvoSdkShowInterstitialAction action) {
    if (action.State != InterstitialAdState::COMPLETE || !_continueScrim.IsHeld()) {
        return;
    }
    // The hold doubles as the mark of a pending tap. Releasing it before the dispatch makes a
    // second COMPLETE fall out at the test above, so one tap continues once.
    _continueScrim.Release();
    _dispatchSystem->Dispatch(DPvpBattleResultViewAction{DPvpBattleResultViewAction::Type::Continue});
}

}  // namespace Taviolo
