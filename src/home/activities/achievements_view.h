#pragma once

#include <vector>

#include "home/activities/player_activity_view.h"

namespace Taviolo {

class PlayerDomainController;
class PlayerXpContainer;

/// The achievements tab: the player's lifetime activities in the shared list-and-detail layout, under the
/// player's badge, which leads to their profile.
class AchievementsView final : public APlayerActivityView {
public:
    VIEW_FIELDS(APlayerActivityView) { SERIALIZED(Ref<Taviolo::PlayerXpContainer>, PlayerXpContainer); };

    /// Replaces the list, sorted, and selects its first achievement.
    void SetData(const std::vector<Message<Serverproto::PlayerActivity>>& activities);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    BadgingSource GetBadgingSource() const override { return BadgingSource::LifetimeActivities; }

private:
    Inject<PlayerDomainController> _playerDc{this};
};

}  // namespace Taviolo
