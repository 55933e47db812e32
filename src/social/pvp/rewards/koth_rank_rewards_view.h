#pragma once

#include <optional>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class KothRankRewardListItem;

/// The hill's bands with their daily payouts, and the payout's countdown.
class KothRankRewardsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(float, AutoScrollDuration, 0.75f);
        SERIALIZED(Ref<SceneObject>, PayoutCountdownContainer);
        SERIALIZED_OPTIONAL(Ref<Label>, PayoutCountdown);
    };

    void SetData(std::vector<const Gamedata::KothRank*> bands,
                 const Message<Serverproto::KothRankRewardPreviewResponse>& previews, uint64_t playerBandId);
    /// None hides the countdown.
    void SetPayoutEta(std::optional<DateTime> payoutTime);
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<KothRankRewardListItem>& row);
    void BindRow(const Ref<KothRankRewardListItem>& row, int index);

    /// Only the first opening of the app's run scrolls with an animation.
    static inline AppStatic<bool> _scrolledToCurrentRankThisSession;

    std::vector<const Gamedata::KothRank*> _bands;
    Message<Serverproto::KothRankRewardPreviewResponse> _previews;
    uint64_t _playerBandId = 0;
    Ref<TimerLabel> _payoutCountdown;
    bool _hasPayoutTime = false;
};

}  // namespace Taviolo
