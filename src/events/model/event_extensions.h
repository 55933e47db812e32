#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/tessark.h"
#include "framework/time/chronos.h"
#include "proto/serverproto.h"

namespace Taviolo::EventExtensions {

/// The grace that the events screen gives the server before it asks for what has run out.
constexpr uint64_t DEFAULT_BUFFER_WINDOW_S = 2;

/// The last second that a date can hold, the end of the year 9999.
constexpr uint64_t LAST_SERVER_TIMESTAMP_S = 253'402'300'799;

/// A server time put off by a buffer, as a date. Server times are unsigned: one beyond the last second a date
/// can hold, or one that the buffer carries past it, is taken as that second, so a time the server means as
/// "never" neither wraps round to the first second nor counts as long past.
inline DateTime ToDateTime(uint64_t serverTimestampS, uint64_t bufferWindowS = 0) {
    const uint64_t clamped = std::min(serverTimestampS, LAST_SERVER_TIMESTAMP_S);
    const uint64_t buffered = clamped + std::min(bufferWindowS, LAST_SERVER_TIMESTAMP_S - clamped);
    return Chronos::FromServerTimestampS(buffered);
}

/// Whether the clock has reached a server time put off by a buffer.
inline bool HasReached(uint64_t serverTimestampS, uint64_t bufferWindowS = 0) {
    return Chronos::SyncedRealTimeUtc() >= ToDateTime(serverTimestampS, bufferWindowS);
}

// These take an `Event`, an `InfoEvent` or a `TowerEvent`. A buffer puts the moment off by that many seconds.
template <class TEvent>
bool HasBegun(const TEvent& event, uint64_t bufferWindowS = 0) {
    return HasReached(event.begin_timestamp(), bufferWindowS);
}

template <class TEvent>
bool HasEnded(const TEvent& event, uint64_t bufferWindowS = 0) {
    return HasReached(event.end_timestamp(), bufferWindowS);
}

inline bool HasEnded(const Serverproto::Event& event, uint64_t bufferWindowS = 0) {
    return !event.is_permanent() && HasReached(event.end_timestamp(), bufferWindowS);
}

template <class TEvent>
bool IsActive(const TEvent& event, uint64_t startBufferWindowS = 0, uint64_t endBufferWindowS = 0) {
    return HasBegun(event, startBufferWindowS) && !HasEnded(event, endBufferWindowS);
}

/// Whether the battle limit has been reset since the server sent the status.
inline bool HasExpired(const Serverproto::EventStatus& status, uint64_t bufferWindowS = 0) {
    const uint64_t resetTime = status.next_battle_limit_reset_timestamp();
    return resetTime != 0 && HasReached(resetTime, bufferWindowS);
}

}  // namespace Taviolo::EventExtensions
