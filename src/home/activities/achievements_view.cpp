/*
 * Adds the player's badge to the shared activity view and binds the lifetime activities to its
 * list. SetData sorts before it binds, so the list and the selected first entry follow the same
 * order.
 */
#include "home/activities/achievements_view.h"

#include "player/model/player_domain_controller.h"
#include "player/widgets/player_xp_container.h"

namespace Taviolo {

REGISTER_VIEW(AchievementsView);

void AchievementsView::ViewAssetLoaded() {
    auto& fields = Fields();
    fields.PlayerXpContainer->Initialize(WidgetDependencies());
    fields.PlayerXpContainer->SetPlayer(_playerDc->Player());
    APlayerActivityView::ViewAssetLoaded();
}

void AchievementsView::ViewShuttingDown() {
    if (auto& fields = Fields(); fields.PlayerXpContainer) {
        fields.PlayerXpContainer->Shutdown();
    }
    APlayerActivityView::ViewShuttingDown();
}

void AchievementsView::SetData(const std::vector<Message<Serverproto::PlayerActivity>>& activities) {
    // Entry and every later fill bind the same way, from lists started afresh.
    StartTheLists();
    _activities = activities;
    SortActivityList();
    auto& fields = ActivityFields();
    // The count is set for an empty list too, which clears out the entries of an earlier fill.
    fields.ActivityScrollRect->SetDataCount(static_cast<int>(_activities.size()), true);
    fields.AllActivitesCompleteLabel->GetSceneObject()->SetActive(_activities.empty());
    if (_activities.empty()) {
        SetActivityListEmpty();
        return;
    }
    // Reached with at least one entry, as front() on an empty vector is undefined.
    APlayerActivityView::SelectPlayerActivity(_activities.front());
}

}  // namespace Taviolo
