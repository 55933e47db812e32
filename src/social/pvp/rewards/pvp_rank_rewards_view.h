#pragma once

#include <optional>

#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "social/pvp/rewards/pvp_rank_rewards_controller.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class PvpRankRewardListItem;

/// The arena's leagues with what each pays out, weekly or for the season, and the payout's countdown.
class PvpRankRewardsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, HeaderLabel);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(float, AutoScrollDuration, 0.75f);
        SERIALIZED(Ref<SceneObject>, PayoutCountdownContainer);
        SERIALIZED_OPTIONAL(Ref<Label>, PayoutCountdown);
    };

    using Frequency = PvpRankRewardsController::RewardFrequency;

    void SetData(Frequency frequency, const Message<Serverproto::PvpRankRewardPreviewResponse>& response,
                 uint64_t playerRankId);
    /// None hides the countdown.
    void SetPayoutTimer(std::optional<DateTime> payoutTime);
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<PvpRankRewardListItem>& row);
    void BindRow(const Ref<PvpRankRewardListItem>& row, int index);
    bool HasPayoutCountdownRunning() const;

    /// Only the first opening of the app's run scrolls with an animation.
    static inline AppStatic<bool> _scrolledToCurrentRankThisSession;

    Inject<GamedataDomainController> _gamedataDc{this};
    Message<Serverproto::PvpRankRewardPreviewResponse> _response;
    uint64_t _playerRankId = 0;
    Ref<TimerLabel> _payoutCountdown;
    Frequency _frequency = Frequency::Season;
    bool _hasPayoutTime = false;
};

}  // namespace Taviolo
