#pragma once

namespace Taviolo {

/// The order of a club's roster. 0 to 8 are also the rows of the sort popup; -1 is its default row, the order
/// by role.
enum class ClubHubRosterSortMode : int {
    Default = -1,
    Role = -1,
    DonationCount = 0,
    LastLogin = 1,
    CollectionScore = 2,
    JoinDate = 3,
    DailyContributions = 4,
    SeasonalContributions = 5,
    LifetimeContributions = 6,
    SeasonalTitansContributions = 7,
    LifetimeTitansContributions = 8,
};

}  // namespace Taviolo
