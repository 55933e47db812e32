#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include "engine/core/any.h"
#include "engine/core/clock.h"
#include "engine/core/ordered_map.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An analytics event. The events of one deed share a reference id.
struct DKelvoSdkLogEventAction {
    static int64_t GenerateReferenceId() { return Clock::UtcNow().ToUnixMilliseconds(); }

    int64_t ReferenceId = 0;
    std::string Name{};
    std::string St1{};
    std::string St2{};
    std::string St3{};
    std::optional<int64_t> Val{};
    OrderedMap<std::string, Any> Data{};
};

/// The analytics of what a delta has granted and taken.
struct DKelvoSdkLogInventoryDeltaAction {
    int64_t ReferenceId = 0;
    std::string Name{};
    std::string St3{};
    Message<Serverproto::InventoryDelta> Delta{};
    OrderedMap<std::string, Any> Data{};
};

enum class KelvoSdkAppTrackingEvent { PlayerLeveled = 0, DailyRewardCompleted = 8 };

struct DKelvoSdkLogAppTrackingEventAction {
    KelvoSdkAppTrackingEvent Event{};
    int32_t Value = 0;
};

/// Shows the marketing placement of that name, if it has something to show.
struct DKelvoSdkShowVgp {
    std::string Placement{};
    bool AllowGameStateRedirection = false;
};

struct DHelpdeskUnreadCountChangeAction {
    int32_t UnreadCount = 0;
};

}  // namespace Taviolo
