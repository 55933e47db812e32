#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "framework/tessark.h"

namespace Taviolo {

/// One entry of an event group: a scheduled event, an info event or a map of a tower event.
class IEventModel : public Object {
public:
    virtual uint64_t ContentId() const = 0;
    virtual uint64_t EventGroupId() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual int64_t SortOrder() const = 0;
    virtual std::string Image() const = 0;
    virtual std::string PreviewText() const = 0;
    virtual std::string BannerImage() const = 0;
    virtual std::string BannerText() const = 0;
    virtual std::vector<uint64_t> ShowcaseItems() const = 0;
    virtual uint64_t BeginTimestamp() const = 0;
    virtual uint64_t EndTimestamp() const = 0;
    virtual uint64_t ShipmentDefId() const = 0;

    virtual bool HasBegun() const = 0;
    virtual bool HasEnded(uint64_t bufferWindowS = 0) const = 0;
    bool IsActive() const { return HasBegun() && !HasEnded(); }

    /// Set by the screen.
    Color PanelColor = Color::Clear();
};

}  // namespace Taviolo
