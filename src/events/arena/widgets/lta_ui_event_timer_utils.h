#pragma once

#include "proto/serverproto.h"

namespace Taviolo {

class EventDomainController;
class EventUiTimer;

/// Sets an event countdown strip up for an arena's phase.
namespace LtaUiEventTimerUtils {

void ConfigureTimer(EventUiTimer& timer, const Serverproto::LimitedTimeArena& arena,
                    const EventDomainController& eventDc);

}  // namespace LtaUiEventTimerUtils

}  // namespace Taviolo
