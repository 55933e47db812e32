#pragma once

#include <cstdint>

#include "framework/dispatch/dispatch_system.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
struct DClubWarTelemetryInfo;

/// Details an event about a defence squad that has just been sent: one event per unit, then one per spell,
/// under the same reference id, each with the war's own data.
void SendClubWarSquadTelemetry(DispatchSystem& dispatchSystem, const GamedataDomainController& gamedataDc,
                               const DClubWarTelemetryInfo& telemetryInfo, int64_t referenceId,
                               const Serverproto::ClubWarSquad& squad);

}  // namespace Taviolo
