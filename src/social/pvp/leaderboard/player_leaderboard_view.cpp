/*
 * Shows a list of players in a scrolling list, with a spinner, an error message and an optional
 * payout countdown. ShowPlayers turns a reply into row data, and the scroll list then calls back
 * into BindRow with an index to fill a row widget. The rows vector is what those indices refer to,
 * so it is replaced before the list learns the new count. Derived views add their own touches
 * through DecorateRow.
 */
#include "social/pvp/leaderboard/player_leaderboard_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "framework/widgets/timer_label.h"
#include "home/widgets/player_list_item.h"

namespace Taviolo {

void APlayerLeaderboardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.ScrollRect->Initialize<PlayerListItem>({this, &APlayerLeaderboardView::BindRow},
                                                  {this, &APlayerLeaderboardView::InitializeRow});
    if (fields.PayoutCountdown) {
        _payoutCountdown = New<TimerLabel>(fields.PayoutCountdown, WidgetDependencies());
    }
}

void APlayerLeaderboardView::ViewShuttingDown() {
    // The list is shut down before the rows it binds from are cleared.
    if (HasFields()) {
        Fields().ScrollRect->Shutdown();
    }
    _rows.clear();
    _payoutCountdown = nullptr;
    APopupView::ViewShuttingDown();
}

void APlayerLeaderboardView::InitializeRow(const Ref<PlayerListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
}

void APlayerLeaderboardView::BindRow(const Ref<PlayerListItem>& row, int index) {
    // An index outside the current rows leaves the widget unchanged.
    if (index < 0 || static_cast<size_t>(index) >= _rows.size()) {
        return;
    }
    const Ref<PlayerListItemData>& data = _rows[static_cast<size_t>(index)];
    row->SetData(data, index);
    DecorateRow(row, index);
    // The highlight comes after DecorateRow, so the local player's colour wins over a background
    // set there.
    if (data->IsLocalPlayer && Fields().ColorPalette) {
        row->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
    }
}

void APlayerLeaderboardView::ShowSpinner(bool showing) {
    Fields().LoadingScrim->SetActive(showing);
}

// The error and the list take turns: showing one hides the other.
void APlayerLeaderboardView::ShowErrorMessage(bool showing) {
    Fields().ErrorLabel->GetSceneObject()->SetActive(showing);
    Fields().ScrollRect->GetSceneObject()->SetActive(!showing);
}

void APlayerLeaderboardView::SetData(std::vector<Ref<PlayerListItemData>> rows) {
    _rows = std::move(rows);
    Fields().ScrollRect->SetDataCount(static_cast<int>(_rows.size()), true);
}

void APlayerLeaderboardView::ShowPlayers(const Serverproto::PlayerLeaderboardResponse& reply,
                                         const Serverproto::Player* localPlayer,
                                         bool& scrolledToPlayerBefore) {
    std::vector<Ref<PlayerListItemData>> rows;
    int localIndex = -1;
    for (const Serverproto::PlayerLeaderboardEntry& entry : reply.entries()) {
        // Without a local player no row is marked and no scroll takes place.
        const bool isLocal = localPlayer != nullptr && entry.player().id() == localPlayer->id();
        if (isLocal) {
            localIndex = static_cast<int>(rows.size());
        }
        // The size before the push gives both numbers: the third entry is pushed at size 2, so its
        // index is 2 and its rank 3.
        rows.push_back(New<PlayerListItemData>(entry, static_cast<int>(rows.size()) + 1, isLocal));
    }
    SetData(std::move(rows));
    if (localIndex >= 0) {
        // The flag still holds its old value here, so the first scroll is animated and later ones
        // jump. It is set only when the player was found; a list without them leaves the animation
        // for a later one.
        ScrollToIndex(localIndex, scrolledToPlayerBefore);
        scrolledToPlayerBefore = true;
    }
}

void APlayerLeaderboardView::ScrollToIndex(int index, bool immediately) {
    Fields().ScrollRect->ScrollToIndex(index, immediately ? 0.0f : Fields().AutoScrollDuration);
}

void APlayerLeaderboardView::SetPayoutEta(std::optional<DateTime> payout) {
    // The immediate tick applies the new time now instead of at the next frame's update. Without a
    // payout time the whole container is hidden.
    if (payout && _payoutCountdown) {
        _payoutCountdown->SetExpireTimeUtc(*payout);
        _payoutCountdown->TickUpdate();
    }
    Fields().PayoutCountdownContainer->SetActive(payout.has_value());
}

void APlayerLeaderboardView::TickUpdate() {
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
