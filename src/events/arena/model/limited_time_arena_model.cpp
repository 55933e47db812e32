/*
 * Works out, once, which moment an arena's row counts towards, from its closing ranges and its
 * start and end. The hidden and complete checks read the synced clock anew at each call.
 */
#include "events/arena/model/limited_time_arena_model.h"

#include "engine/core/lists.h"
#include "events/model/event_domain_controller.h"
#include "framework/time/chronos.h"

namespace Taviolo {

LimitedTimeArenaModel::LimitedTimeArenaModel(Message<Serverproto::LimitedTimeArena> definition,
                                             const EventDomainController& eventDc)
    : _definition(std::move(definition)), _status(eventDc.GetLtaStatus(_definition->definition_id())) {
    const Serverproto::LimitedTimeArena& arena = *_definition;
    ShowcaseItems = Lists::ToVector(arena.showcase_items());

    const auto nextClosing = EventDomainController::GetNextLtaClosedTimeRange(arena);
    _ltaClosed = EventDomainController::GetIsLtaClosed(arena);
    // A closing is ahead only if the arena is open now and the next range has both ends set.
    _ltaWillClose = !_ltaClosed && nextClosing.Start != 0 && nextClosing.End != 0;
    _ltaInCelebration = !_ltaWillClose && EventDomainController::GetIsLtaInCelebration(arena);

    const uint64_t startS =
        _ltaClosed ? EventDomainController::GetLtaClosedTimeRange(arena).End : arena.start_time();
    // For an arena from 1000 to 9000 that closes from 4000 to 5000, the range is 1000 to 4000
    // before the closing and 5000 to 9000 during it.
    const uint64_t endS = _ltaWillClose ? nextClosing.Start : arena.end_time();
    _timerRange = {Chronos::FromServerTimestampS(startS), Chronos::FromServerTimestampS(endS)};
}

bool LimitedTimeArenaModel::IsHidden() const {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // A zero start means no hidden period. Both bounds are exclusive.
    return _definition->hidden_start_time() != 0 &&
           Chronos::FromServerTimestampS(_definition->hidden_start_time()) < now &&
           now < Chronos::FromServerTimestampS(_definition->end_time());
}

bool LimitedTimeArenaModel::IsComplete() const {
    return Chronos::SyncedRealTimeUtc() > Chronos::FromServerTimestampS(_definition->end_time());
}

}  // namespace Taviolo
