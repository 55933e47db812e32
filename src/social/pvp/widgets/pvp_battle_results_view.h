#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/raw_image.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"
#include "player/model/item_actions.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Tessark {
class Procrastinator;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class DailyPvpRewardWidget;
class GamedataDomainController;
class InventoryItemListItem;

/// What the victory and the defeat view of a PvP battle share: the rewards, the league and score, the stars,
/// why the battle ended, the season and the daily star reward, and Continue. Friendly battles show no score.
class APvpBattleResultsView : public AStandardView,
                              public Handles<DInventoryItemListItemAction, DKelvoSdkShowInterstitialAction> {
public:
    struct PvpBattleResultViewSerializedFields : AStandardView::SerializedFields {
        SERIALIZED(Ref<RawImage>, CurrentRankIcon);
        SERIALIZED(Ref<TallyLabelUnsigned>, ScoreLabel);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED_OPTIONAL(Ref<Button>, LeaderboardButton);
        SERIALIZED(float, TallyDuration, 1.0f);
        SERIALIZED(float, TallyDelay, 0.0f);
        SERIALIZED(Ref<Taviolo::DailyPvpRewardWidget>, DailyPvpRewardWidget);
        SERIALIZED(Ref<SceneObject>, SeasonActiveContainer);
        SERIALIZED(Ref<SceneObject>, SeasonInactiveContainer);
        SERIALIZED(Ref<Label>, NextSeasonTimerLabel);
        SERIALIZED(std::vector<Ref<SceneObject>>, Stars);
        SERIALIZED(Ref<Label>, EndReasonLabel);
    };
    using SerializedFields = PvpBattleResultViewSerializedFields;
    SerializedFields& Fields() const { return FieldsAs<SerializedFields>(); }

    bool WillHandleBackButton() const override { return false; }

    /// For ranked results. `rewards` and `takeover` may be null.
    void SetData(uint64_t score, const Message<Serverproto::InventoryDelta>& rewards, uint64_t stars,
                 std::string_view endReason, const Message<Serverproto::PvpTakeoverResultResponse>& takeover);
    /// For friendly results, which have no score, league or season.
    void SetData(const Message<Serverproto::InventoryDelta>& rewards, uint64_t stars,
                 std::string_view endReason, const Message<Serverproto::PvpTakeoverResultResponse>& takeover);
    /// Counts the score from `oldScore` up or down to `newScore`.
    void TallyLabel(uint64_t oldScore, uint64_t newScore);
    void SetPvpSeasonData(const Serverproto::PvpRankRewardPreviewResponse& reply);
    /// Null while the template has not loaded.
    Ref<Taviolo::DailyPvpRewardWidget> DailyPvpRewardWidget() const;

    virtual void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Procrastinator> _procrastinator{this};

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DKelvoSdkShowInterstitialAction action) override;

    void SetRewardsAndStars(const Message<Serverproto::InventoryDelta>& rewards, uint64_t stars,
                            std::string_view endReason,
                            const Message<Serverproto::PvpTakeoverResultResponse>& takeover);
    void HideLeaderboardButton();
    void InitializeRow(const Ref<InventoryItemListItem>& row);
    void BindRow(const Ref<InventoryItemListItem>& row, int index);

    /// From a tap on Continue until the ad's occasion has passed.
    ScrimHold _continueScrim;
    std::vector<Message<Serverproto::InventoryItem>> _rewards;
    Ref<TimerLabel> _nextSeasonTimer;
};

}  // namespace Taviolo
