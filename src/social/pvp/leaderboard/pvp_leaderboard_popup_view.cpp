#include "social/pvp/leaderboard/pvp_leaderboard_popup_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "framework/localization/localization_manager.h"
#include "framework/widgets/timer_label.h"
#include "home/widgets/player_list_item.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_controller.h"

namespace Taviolo {

REGISTER_VIEW(PvpLeaderboardPopupView);

void PvpLeaderboardPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.ScrollRect->Initialize<PlayerListItem>({this, &PvpLeaderboardPopupView::BindRow},
                                                  {this, &PvpLeaderboardPopupView::InitializeRow});
    if (fields.PayoutCountdown) {
        _payoutCountdown = New<TimerLabel>(fields.PayoutCountdown, WidgetDependencies());
    }
    using Type = DPvpLeaderboardPopupViewAction::Type;
    fields.GlobalTab->GetButton()->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DPvpLeaderboardPopupViewAction{Type::GlobalClicked}); }});
    fields.LocalTab->GetButton()->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DPvpLeaderboardPopupViewAction{Type::LocalClicked}); }});
}

void PvpLeaderboardPopupView::Initialize() {
    Fields().TabGroup->Initialize(WidgetDependencies(), 0);
}

void PvpLeaderboardPopupView::ViewShuttingDown() {
    if (HasFields()) {
        auto& fields = Fields();
        fields.ScrollRect->Shutdown();
        fields.GlobalTab->GetButton()->Clicked.Clear();
        fields.LocalTab->GetButton()->Clicked.Clear();
        fields.TabGroup->Shutdown();
    }
    _rows.clear();
    _payoutCountdown = nullptr;
    APopupView::ViewShuttingDown();
}

void PvpLeaderboardPopupView::InitializeRow(const Ref<PlayerListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
}

void PvpLeaderboardPopupView::BindRow(const Ref<PlayerListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _rows.size()) {
        return;
    }
    const Ref<PlayerListItemData>& data = _rows[static_cast<size_t>(index)];
    row->SetData(data, index);
    if (data->IsLocalPlayer && Fields().ColorPalette) {
        row->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
    }
}

void PvpLeaderboardPopupView::ShowSpinner(bool showing) {
    Fields().LoadingScrim->SetActive(showing);
}

void PvpLeaderboardPopupView::ShowErrorMessage(bool showing) {
    Fields().ErrorLabel->GetSceneObject()->SetActive(showing);
    Fields().ScrollRect->GetSceneObject()->SetActive(!showing);
}

void PvpLeaderboardPopupView::IgnoreTabInput(bool ignore) {
    Fields().TabGroupInputBlocker->SetActive(ignore);
}

void PvpLeaderboardPopupView::SetLeaderboardType(Serverproto::PlayerLeaderboardType type) {
    if (type == Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_LOCAL) {
        Fields().HeadingLabel->SetText(_lm->Localize("PVP_LEADERBOARD_LOCAL_HEADING"));
    } else if (type == Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_GLOBAL) {
        Fields().HeadingLabel->SetText(_lm->Localize("PVP_LEADERBOARD_GLOBAL_HEADING"));
    }
}

void PvpLeaderboardPopupView::SetData(std::vector<Ref<PlayerListItemData>> rows) {
    _rows = std::move(rows);
    Fields().ScrollRect->SetDataCount(static_cast<int>(_rows.size()), true);
}

void PvpLeaderboardPopupView::ScrollToIndex(int index, bool immediately) {
    Fields().ScrollRect->ScrollToIndex(index, immediately ? 0.0f : Fields().AutoScrollDuration);
}

void PvpLeaderboardPopupView::SetWeekEndEta(std::optional<DateTime> weekEnd) {
    if (weekEnd && _payoutCountdown) {
        _payoutCountdown->SetExpireTimeUtc(*weekEnd);
        _payoutCountdown->TickUpdate();
    }
    Fields().PayoutCountdownContainer->SetActive(weekEnd.has_value());
}

void PvpLeaderboardPopupView::TickUpdate() {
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
