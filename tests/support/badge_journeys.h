#pragma once

#include <string_view>
#include <vector>

namespace Taviolo {

/// The journeys that follow one source of the badges, each named as "Suite.Test" (an instantiated suite and a
/// case's parameters left out): together they find what waits counted on every badge that shows it, by taps,
/// and no longer once it is taken or looked at.
struct BadgeSourceJourneys {
    /// The source's name in either set, as templates write it.
    std::string_view Source;
    std::vector<std::string_view> Journeys;
};

/// One entry for each source of either set, so that a source added with no journey to follow it, or a journey
/// renamed, is told.
const std::vector<BadgeSourceJourneys>& JourneysOfEachBadgeSource();

}  // namespace Taviolo
