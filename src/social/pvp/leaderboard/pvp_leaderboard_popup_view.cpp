/*
 * Adds the two tabs and the heading to the shared ladder view. It requests nothing itself: a tab
 * click is dispatched as an action, and the controller answers by calling back to change the
 * heading, block the tabs and fill the rows.
 */
#include "social/pvp/leaderboard/pvp_leaderboard_popup_view.h"

#include "framework/localization/localization_manager.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_controller.h"

namespace Taviolo {

REGISTER_VIEW(PvpLeaderboardPopupView);

void PvpLeaderboardPopupView::ViewAssetLoaded() {
    APlayerLeaderboardView::ViewAssetLoaded();
    auto& fields = Fields();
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
    // Shutdown can come before the template has loaded, when there are no buttons to release; the
    // base is shut down either way.
    if (HasFields()) {
        auto& fields = Fields();
        fields.GlobalTab->GetButton()->Clicked.Clear();
        fields.LocalTab->GetButton()->Clicked.Clear();
        fields.TabGroup->Shutdown();
    }
    APlayerLeaderboardView::ViewShuttingDown();
}

// Works by switching on an object that blocks the tab group; the tabs themselves are left
// unchanged.
void PvpLeaderboardPopupView::IgnoreTabInput(bool ignore) {
    Fields().TabGroupInputBlocker->SetActive(ignore);
}

// A type other than these two leaves the heading as it was.
void PvpLeaderboardPopupView::SetLeaderboardType(Serverproto::PlayerLeaderboardType type) {
    if (type == Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_LOCAL) {
        Fields().HeadingLabel->SetText(_lm->Localize("PVP_LEADERBOARD_LOCAL_HEADING"));
    } else if (type == Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_GLOBAL) {
        Fields().HeadingLabel->SetText(_lm->Localize("PVP_LEADERBOARD_GLOBAL_HEADING"));
    }
}

}  // namespace Taviolo
