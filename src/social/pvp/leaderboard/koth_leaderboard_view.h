#pragma once

#include <optional>
#include <vector>

#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class PlayerListItem;
class PlayerListItemData;
class UiColorPalette;

/// The hill's ladder rows with their rank icons, its spinner and error, and the payout countdown.
class KothLeaderboardView final : public APopupView {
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
    void ScrollToIndex(int index, bool immediately);
    /// None hides the countdown.
    void SetPayoutEta(std::optional<DateTime> payout);
    void TickUpdate();

    const std::vector<Ref<PlayerListItemData>>& Rows() const { return _rows; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<PlayerListItem>& row);
    void BindRow(const Ref<PlayerListItem>& row, int index);

    std::vector<Ref<PlayerListItemData>> _rows;
    Ref<TimerLabel> _payoutCountdown;
};

}  // namespace Taviolo
