#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class EventDomainController;

/// Watches the arenas for a screen, which ticks it, and dispatches `DLtaPhaseElapsedAction` when any enters
/// another phase. A change that no screen has seen is reported by the next one's first tick.
class LtaPhaseController final : public Object, public Handles<DScheduledEventDomainUpdatedAction> {
public:
    enum class Phase { None, Active, Closed, Celebration, LeaderBoardHidden, Preview, Finished };

    struct LtaPhaseChange {
        /// `None` for an arena that has just arrived.
        Phase PreviousPhase{};
        Phase CurrentPhase{};
        Message<Serverproto::LimitedTimeArena> LimitedTimeArena{};
    };

    static Phase GetPhaseForLta(const Serverproto::LimitedTimeArena& ltaData);

    void Initialize();
    void Shutdown();
    void TickUpdate();

private:
    void HandleDispatchAction(DScheduledEventDomainUpdatedAction action) override;

    /// The phases last reported by any tracker.
    static inline AppStatic<std::map<uint64_t, Phase>> s_ltaPhasesCache;

    Inject<DispatchSystem> _dispatch{this};
    Inject<EventDomainController> _eventDc{this};
    std::vector<Message<Serverproto::LimitedTimeArena>> _currentLimitedTimeArenas;
    std::map<uint64_t, Phase> _ltaPhases;
    std::vector<LtaPhaseChange> _framePhaseChanges;
};

/// The changes of one frame, in the order of the arenas.
struct DLtaPhaseElapsedAction {
    std::vector<LtaPhaseController::LtaPhaseChange> PhaseChanges{};
};

namespace LtaPhaseUtils {

/// Whether the changes take that arena out of that phase.
bool DidPhaseExpire(const std::vector<LtaPhaseController::LtaPhaseChange>& phaseChanges,
                    uint64_t ltaDefinitionId, LtaPhaseController::Phase phase);

/// Whether the changes take that arena out of its run for good: into its celebration, or past its end. A
/// run ends with an instant of `Finished` before its celebration starts, and a run whose standings were
/// hidden at the end never leaves `Active` there.
bool DidLtaEnd(const std::vector<LtaPhaseController::LtaPhaseChange>& phaseChanges, uint64_t ltaDefinitionId);

}  // namespace LtaPhaseUtils

}  // namespace Taviolo
