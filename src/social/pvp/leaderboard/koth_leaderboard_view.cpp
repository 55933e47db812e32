#include "social/pvp/leaderboard/koth_leaderboard_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "framework/widgets/timer_label.h"
#include "home/widgets/player_list_item.h"

namespace Taviolo {

REGISTER_VIEW(KothLeaderboardView);

void KothLeaderboardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.ScrollRect->Initialize<PlayerListItem>({this, &KothLeaderboardView::BindRow},
                                                  {this, &KothLeaderboardView::InitializeRow});
    if (fields.PayoutCountdown) {
        _payoutCountdown = New<TimerLabel>(fields.PayoutCountdown, WidgetDependencies());
    }
}

void KothLeaderboardView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().ScrollRect->Shutdown();
    }
    _rows.clear();
    _payoutCountdown = nullptr;
    APopupView::ViewShuttingDown();
}

void KothLeaderboardView::InitializeRow(const Ref<PlayerListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
}

void KothLeaderboardView::BindRow(const Ref<PlayerListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _rows.size()) {
        return;
    }
    const Ref<PlayerListItemData>& data = _rows[static_cast<size_t>(index)];
    row->SetData(data, index);
    row->ShowRankIcon(true);
    row->ConfigureRankIcon(index + 1);
    if (data->IsLocalPlayer && Fields().ColorPalette) {
        row->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
    }
}

void KothLeaderboardView::ShowSpinner(bool showing) {
    Fields().LoadingScrim->SetActive(showing);
}

void KothLeaderboardView::ShowErrorMessage(bool showing) {
    Fields().ErrorLabel->GetSceneObject()->SetActive(showing);
    Fields().ScrollRect->GetSceneObject()->SetActive(!showing);
}

void KothLeaderboardView::SetData(std::vector<Ref<PlayerListItemData>> rows) {
    _rows = std::move(rows);
    Fields().ScrollRect->SetDataCount(static_cast<int>(_rows.size()), true);
}

void KothLeaderboardView::ScrollToIndex(int index, bool immediately) {
    Fields().ScrollRect->ScrollToIndex(index, immediately ? 0.0f : Fields().AutoScrollDuration);
}

void KothLeaderboardView::SetPayoutEta(std::optional<DateTime> payout) {
    if (payout && _payoutCountdown) {
        _payoutCountdown->SetExpireTimeUtc(*payout);
        _payoutCountdown->TickUpdate();
    }
    Fields().PayoutCountdownContainer->SetActive(payout.has_value());
}

void KothLeaderboardView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    if (_payoutCountdown) {
        _payoutCountdown->TickUpdate();
    }
    // A countdown that was never given a time counts as expired.
    if (!_payoutCountdown || _payoutCountdown->HasExpired()) {
        Fields().PayoutCountdownContainer->SetActive(false);
    }
    Fields().ScrollRect->TickUpdate();
}

}  // namespace Taviolo
