#include "support/kept_moments.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Taviolo {

namespace {

using Engine::DateTime;
using Engine::TimeSpan;

/// The binary form of a moment: the top two bits its kind (01 is UTC), the rest its ticks of 100 ns since
/// the first day of the era.
constexpr int64_t UTC_KIND = int64_t{1} << 62;
/// The ticks of the last moment of the year 9999.
constexpr int64_t LAST_TICKS = 3'155'378'975'999'999'999;

std::string Binary(DateTime moment) {
    return std::to_string(moment.ToBinary());
}

constexpr std::array KINDS = {
    KeptMomentKind{"kept an hour ahead of now",
                   [](DateTime now) { return Binary(now + TimeSpan::FromHours(1)); }, true},
    KeptMomentKind{"kept a year ahead of now",
                   [](DateTime now) { return Binary(now + TimeSpan::FromDays(365)); }, true},
    KeptMomentKind{"kept at the last moment of the era",
                   [](DateTime) { return std::to_string(UTC_KIND + LAST_TICKS); }, true},
    KeptMomentKind{"kept a day behind now", [](DateTime now) { return Binary(now - TimeSpan::FromDays(1)); },
                   false},
    KeptMomentKind{"kept at the first moment of the era", [](DateTime) { return std::to_string(UTC_KIND); },
                   false},
    KeptMomentKind{"kept as 0", [](DateTime) { return std::string("0"); }, false},
    KeptMomentKind{"kept as the smallest long",
                   [](DateTime) { return std::to_string(std::numeric_limits<int64_t>::min()); }, false},
    KeptMomentKind{"kept as no number", [](DateTime) { return std::string("1e400;x"); }, false},
};

}  // namespace

std::span<const KeptMomentKind> KeptMomentKinds() {
    return KINDS;
}

bool IsKeptMomentSampled(const KeptMomentKind& kind) {
    const char* all = std::getenv("KEPT_MOMENTS");
    return (all != nullptr && std::string_view(all) == "all") || kind.Name == "kept a year ahead of now" ||
           kind.Name == "kept as no number";
}

}  // namespace Taviolo
