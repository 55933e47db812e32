/*
 * Pairs the server's time with a reading of the elapsed clock, then adds the time since, capped so
 * the sum never passes DateTime::Max().
 */
#include "framework/time/time_sync.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "framework/time/chronos.h"

namespace Tessark {

TimeSync::TimeSync(uint64_t syncTime)
    : _syncTimeUtc(Chronos::FromServerTimestampS(syncTime)), _syncedTimestamp(Clock::Elapsed()) {}

DateTime TimeSync::RealTimeUtc() const {
    return _syncTimeUtc + std::min(Clock::Elapsed() - _syncedTimestamp, DateTime::Max() - _syncTimeUtc);
}

}  // namespace Tessark
