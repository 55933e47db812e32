#pragma once

#include <optional>
#include <vector>

#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class PlayerListItem;
class PlayerListItemData;
class UiColorPalette;

/// What the arena's and the hill's ladders share: the player rows, with the local player's in the palette's
/// colour, the spinner and the error that stand in for them, and the countdown to the payout.
class APlayerLeaderboardView : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, LoadingScrim);
        SERIALIZED(Ref<WrappedScrollRect>, ScrollRect);
        SERIALIZED(Ref<Label>, ErrorLabel);
        SERIALIZED(float, AutoScrollDuration, 0.75f);
        SERIALIZED(Ref<SceneObject>, PayoutCountdownContainer);
        SERIALIZED_OPTIONAL(Ref<Label>, PayoutCountdown);
        SERIALIZED(Ref<Taviolo::UiColorPalette>, ColorPalette);
    };

    void ShowSpinner(bool showing);
    void ShowErrorMessage(bool showing);
    void SetData(std::vector<Ref<PlayerListItemData>> rows);
    /// Lists the reply's players in its order, ranked from 1, and marks the local player's row, if the player
    /// is on the board, and scrolls to it: gently the first time in the session, at once after that.
    void ShowPlayers(const Serverproto::PlayerLeaderboardResponse& reply,
                     const Serverproto::Player* localPlayer, bool& scrolledToPlayerBefore);
    void ScrollToIndex(int index, bool immediately);
    /// None hides the countdown.
    void SetPayoutEta(std::optional<DateTime> payout);
    void TickUpdate();

    const std::vector<Ref<PlayerListItemData>>& Rows() const { return _rows; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    /// What a ladder adds to a row after its data; `index` counts from 0.
    virtual void DecorateRow([[maybe_unused]] const Ref<PlayerListItem>& row, [[maybe_unused]] int index) {}

private:
    void InitializeRow(const Ref<PlayerListItem>& row);
    void BindRow(const Ref<PlayerListItem>& row, int index);

    std::vector<Ref<PlayerListItemData>> _rows;
    Ref<TimerLabel> _payoutCountdown;
};

}  // namespace Taviolo
