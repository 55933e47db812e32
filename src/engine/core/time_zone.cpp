/*
 * Wraps ICU's time zones, with ICU's process-wide default zone as the one piece of state:
 * `SetLocal` replaces it, and `LocalId` and `UtcOffset` read it afresh on each call.
 */
#include "engine/core/time_zone.h"

#include <unicode/strenum.h>
#include <unicode/timezone.h>

#include <memory>
#include <stdexcept>

#include "engine/core/icu_text.h"

namespace Engine::TimeZone {

namespace {

using Zone = std::unique_ptr<icu::TimeZone>;

// ICU answers an id it does not know with its unknown zone instead of an error; turning that into
// an empty string is what lets `SetLocal` refuse it before the default changes.
std::string IdOf(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    return zone == icu::TimeZone::getUnknown() ? "" : Detail::ToUtf8(zone.getID(id));
}

}  // namespace

std::string LocalId() {
    return IdOf(*Zone(icu::TimeZone::createDefault()));
}

void SetLocal(std::string_view id) {
    const Zone zone(icu::TimeZone::createTimeZone(Detail::ToIcu(id)));
    if (IdOf(*zone).empty()) {
        throw std::invalid_argument("Unknown time zone: " + std::string(id));
    }
    icu::TimeZone::setDefault(*zone);
}

std::vector<std::string> AllIds() {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> all(icu::TimeZone::createEnumeration(status));
    std::vector<std::string> ids;
    while (const icu::UnicodeString* id = all ? all->snext(status) : nullptr) {
        ids.push_back(Detail::ToUtf8(*id));
    }
    return ids;
}

TimeSpan UtcOffset(DateTime moment) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t standardMs = 0;
    int32_t daylightMs = 0;
    const bool isLocal = moment.Kind() != DateTimeKind::Utc;
    Zone(icu::TimeZone::createDefault())
        ->getOffset(static_cast<UDate>(moment.ToUnixMilliseconds()), isLocal, standardMs, daylightMs, status);
    // ICU gives the two parts apart: Rome in summer is 3,600,000 + 3,600,000 ms, two hours.
    return TimeSpan::FromMilliseconds(standardMs + daylightMs);
}

}  // namespace Engine::TimeZone
