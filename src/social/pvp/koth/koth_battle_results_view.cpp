/*
 * Connects the hill results' buttons to the dispatch system and fills their labels: Continue goes
 * out as an action for a handler elsewhere, while the leaderboard button requests its popup
 * directly.
 */
#include "social/pvp/koth/koth_battle_results_view.h"

#include "framework/popups/popup_actions.h"
#include "social/pvp/leaderboard/koth_leaderboard_controller.h"

namespace Taviolo {

REGISTER_VIEW(KothBattleResultsDefeatView);

void AKothBattleResultsView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.ContinueButton->Clicked.Add({this, [this] {
                                            _dispatchSystem->Dispatch(DKothBattleResultsViewAction{
                                                DKothBattleResultsViewAction::Type::Continue});
                                        }});
    fields.LeaderboardButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(
                 DPopupRequestAction{.PopupControllerType = TypeOf<KothLeaderboardController>()});
         }});
}

void AKothBattleResultsView::ViewShuttingDown() {
    // Without loaded fields there are no handlers to clear, and Fields() is left alone.
    if (HasFields()) {
        Fields().ContinueButton->Clicked.Clear();
        Fields().LeaderboardButton->Clicked.Clear();
    }
    AStandardView::ViewShuttingDown();
}

void AKothBattleResultsView::SetData(uint64_t newRank, uint64_t rankDelta, const std::string& endReasonText) {
    auto& fields = Fields();
    // The two rank labels are optional in the asset, so a layout without them skips the numbers;
    // the reason label is required and is written without a check.
    if (fields.RankLabel) {
        fields.RankLabel->SetText(std::to_string(newRank));
    }
    if (fields.RankDeltaLabel) {
        fields.RankDeltaLabel->SetText(std::to_string(rankDelta));
    }
    fields.EndReasonLabel->SetText(endReasonText);
}

}  // namespace Taviolo
