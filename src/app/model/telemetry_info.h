#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/any.h"
#include "engine/core/ordered_map.h"
#include "framework/tessark.h"

namespace Taviolo {

/// What ties the analytics records of one battle together, from its preparation to its end.
class TelemetryInfo final : public Object {
public:
    TelemetryInfo(int64_t refId, std::string st3, std::string name,
                  OrderedMap<std::string, Any> baseData = {})
        : RefId(refId), St3(std::move(st3)), Name(std::move(name)), BaseData(std::move(baseData)) {}

    int64_t RefId;
    /// The battle mode.
    std::string St3;
    /// The battle id.
    std::string Name;
    /// The parameters that all of the battle's records carry.
    OrderedMap<std::string, Any> BaseData;
};

class ITelemetryInfoSource {
public:
    virtual ~ITelemetryInfoSource() = default;

    /// Null when the current flow has none.
    virtual Ref<TelemetryInfo> GetTelemetryInfo() const = 0;
};

}  // namespace Taviolo
