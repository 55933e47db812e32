#pragma once

#include <cstdint>

#include "engine/core/date_time.h"
#include "framework/tessark.h"

namespace Tessark {

/// One report of the server's clock, carried forward by the time that has passed since.
class TimeSync {
public:
    /// `syncTime` is in Unix seconds.
    explicit TimeSync(uint64_t syncTime);

    DateTime RealTimeUtc() const;

private:
    DateTime _syncTimeUtc;
    TimeSpan _syncedTimestamp;
};

}  // namespace Tessark
