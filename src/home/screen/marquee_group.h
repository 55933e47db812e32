#pragma once

#include <optional>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class EventDomainController;

/// One entry of the home marquee: what runs now or soon, with a picture for the billboard. Its values are
/// taken once, from the record it was made of.
class MarqueeGroup : public Object {
public:
    /// Start and end of what it advertises.
    virtual std::pair<DateTime, DateTime> GetStartAndEndDateRanges() const { return {_start, _end}; }

    /// Bundle and asset name of the billboard's picture.
    std::string MarqueeImage;
    std::string PortalName;
    std::string PortalDesc;
    std::string NameKey;
    std::string DescriptionKey;
    uint64_t ContentId = 0;
    /// The title and description as the marquee shows them, localized at the group's first showing.
    std::optional<std::pair<std::string, std::string>> ShownTexts;
    bool ShowTimer = true;
    int64_t SortOrder = 0;

protected:
    DateTime _start = DateTime::Max();
    DateTime _end = DateTime::Min();
};

/// A group of scheduled events, which runs from its first event's start to its last one's end.
class MarqueeEventGroup final : public MarqueeGroup {
public:
    MarqueeEventGroup(const Serverproto::EventGroup& group, const EventDomainController& eventDC);
};

class MarqueeLeaderboardGroup final : public MarqueeGroup {
public:
    explicit MarqueeLeaderboardGroup(const Serverproto::LeaderboardChallengeDefinition& challenge);
};

class MarqueeLimitedTimeArenaGroup final : public MarqueeGroup {
public:
    explicit MarqueeLimitedTimeArenaGroup(const Serverproto::LimitedTimeArena& arena);
};

}  // namespace Taviolo
