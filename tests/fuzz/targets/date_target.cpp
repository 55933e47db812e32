#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

// A moment as a server writes one, such as the newsletter's Last-Modified header or a date in a download: it
// reads as a moment of the calendar or as none, and a moment that reads is read the same when written again
// to the second.
void DateText(std::string_view input) {
    const std::optional<Engine::DateTime> moment = Engine::DateTime::Parse(input);
    if (!moment) {
        return;
    }
    if (moment->Year() < 1 || moment->Year() > 9999) {
        __builtin_trap();
    }
    char written[32];
    std::snprintf(written, sizeof written, "%04d-%02d-%02d %02d:%02d:%02dZ", moment->Year(), moment->Month(),
                  moment->Day(), moment->Hour(), moment->Minute(), moment->Second());
    const std::optional<Engine::DateTime> again = Engine::DateTime::Parse(written);
    if (!again || again->Year() != moment->Year() || again->Month() != moment->Month() ||
        again->Day() != moment->Day() || again->Hour() != moment->Hour() ||
        again->Minute() != moment->Minute() || again->Second() != moment->Second()) {
        __builtin_trap();
    }
}

}  // namespace Taviolo::Fuzz
