#pragma once

#include <vector>

#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ClubService;
}

namespace Taviolo {

class ClubActivityView;
class PlayerDomainController;
struct DClubActivityViewAction;

/// The club tab of the player's activities: reads the player's club and its activities, and shows them. It
/// reloads the tab once the activities have reset.
class ClubActivityController final : public AFeatureController, public Handles<DClubActivityViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;

    void LoadView(Action finished);
    void RequestClub(Action finished);
    void RequestClubActivities(Action finished);

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DClubActivityViewAction action) override;
    void Loaded(const Ref<GameStateTransitionContext>& context, bool isInClub);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::ClubService> _clubService{this};

    Ref<ClubActivityView> _view;
    Message<Serverproto::Club> _club;
    std::vector<Message<Serverproto::ClubActivity>> _activities;
    bool _hasActivities = false;
    DateTime _resetTime;
    /// Whether the reset was still ahead when the activities came, and no reload has been asked since. A
    /// reply whose reset has passed already would bring the same reply again with every reload.
    bool _reloadsAtReset = false;
};

}  // namespace Taviolo
