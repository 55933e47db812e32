#pragma once

#include "events/arena/model/lta_phase_controller.h"
#include "events/screen/event_controller.h"

namespace Taviolo {

class LeaderboardChallengeDomainController;

/// The schedule: its groups and events, leaderboard challenges and arenas, and the club's help with a
/// battle limit.
class ScheduledEventController final : public AEventController, public Handles<DLtaPhaseElapsedAction> {
public:
    void TickUpdate() override;
    void Shutdown() override;

    /// The top bar's item of each event that has a currency of its own.
    void CreateCustomHudData(const std::vector<Message<Serverproto::Event>>& events,
                             const std::vector<Message<Serverproto::TowerEvent>>& towerEvents);

protected:
    void GetEvents(Action finished) override;
    void LoadView(Action finished) override;
    void FinishInitialization(const Ref<GameStateTransitionContext>& context) override;
    std::string EventExpiredLocKey() const override { return "EVENT_EXPIRED_DIALOG"; }
    std::string EventStatusExpiredLocKey() const override { return "EVENT_STATUS_UPDATING"; }
    std::string EventRpcName() const override { return "get_scheduled_events"; }
    EventGameStateContext::EventType EventType() const override {
        return EventGameStateContext::EventType::Scheduled;
    }
    std::string KelvoSdkVgpActionName() const override { return "scheduled_events"; }

private:
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;

    void GetScheduledEvents(Action finished);

    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDomainController{this};
    Ref<LtaPhaseController> _ltaPhaseController;
};

}  // namespace Taviolo
