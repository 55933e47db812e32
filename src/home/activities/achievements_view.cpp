#include "home/activities/achievements_view.h"

namespace Taviolo {

REGISTER_VIEW(AchievementsView);

void AchievementsView::SetData(const std::vector<Message<Serverproto::PlayerActivity>>& activities) {
    _activities = activities;
    SortActivityList();
    auto& fields = ActivityFields();
    fields.ActivityScrollRect->SetDataCount(static_cast<int>(_activities.size()), true);
    fields.AllActivitesCompleteLabel->GetSceneObject()->SetActive(_activities.empty());
    if (_activities.empty()) {
        SetActivityListEmpty();
        return;
    }
    APlayerActivityView::SelectPlayerActivity(_activities.front());
}

}  // namespace Taviolo
