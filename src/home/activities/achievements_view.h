#pragma once

#include <vector>

#include "home/activities/player_activity_view.h"

namespace Taviolo {

/// The achievements tab: the player's lifetime activities in the shared list-and-detail layout.
class AchievementsView final : public APlayerActivityView {
public:
    VIEW_FIELDS(APlayerActivityView) {};

    /// Replaces the list, sorted, and selects its first achievement.
    void SetData(const std::vector<Message<Serverproto::PlayerActivity>>& activities);

protected:
    BadgingSource GetBadgingSource() const override { return BadgingSource::LifetimeActivities; }
};

}  // namespace Taviolo
