#pragma once

#include <string>
#include <vector>

#include "events/milestones/event_milestone_reward_game_state.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/jobs/job_executor.h"

namespace Serverproto {
class EventService;
}

namespace Taviolo {

class EventMilestoneRewardView;
class GamedataDomainController;
class PlayerDomainController;
class UnansweredCallGuard;

/// Fetches a milestone reward table each time the screen is entered, shows it, claims its rewards and
/// reports the claims.
class EventMilestoneRewardController final
    : public AFeatureController,
      public Handles<DEventMilestoneRewardViewAction, DEventMilestoneRewardClaimAction,
                     DEventMilestonePlayerListItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The analytics' name for the kind of content that owns the table.
    static std::string GetTelemetrySt3(MilestoneTypes type);
    /// The tab that the table can show: the one asked for unless its track is empty.
    static EventMilestoneRewardType CorrectTab(EventMilestoneRewardType tab,
                                               const Serverproto::EventMilestoneRewardTable& table);

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DEventMilestoneRewardViewAction action) override;
    void HandleDispatchAction(DEventMilestoneRewardClaimAction action) override;
    void HandleDispatchAction(DEventMilestonePlayerListItemAction action) override;

    void LoadView(Action done);
    void GetRewardTable(Action done);
    void FinishInitialization(const Ref<GameStateTransitionContext>& context);
    void SendTelemetry(const DEventMilestoneRewardClaimAction& claimAction,
                       const Message<Serverproto::ClaimEventMilestoneRewardResponse>& reply);

    Inject<Serverproto::EventService> _eventService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Ref<EventMilestoneRewardGameState::Context> _context;
    Ref<EventMilestoneRewardView> _view;
    Ref<UnansweredCallGuard> _guard;
    Message<Serverproto::EventMilestoneRewardTable> _table;
    std::vector<Message<Serverproto::EventMilestoneRewardClubMemberEntry>> _clubMembers;
    Ref<AsyncJobExecutor> _initJobs;
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _claimScrim;
};

}  // namespace Taviolo
