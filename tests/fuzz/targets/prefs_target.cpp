#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "framework/prefs/account_prefs.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"
#include "fuzz/targets/scratch_folder.h"

namespace Taviolo::Fuzz {

using namespace Engine;

namespace {

constexpr std::string_view KEY = "fuzz_value";

class FuzzPlayer final : public Object, public IPlayerIdProvider {
public:
    std::string PlayerId() const override { return "fuzz-player"; }
};

/// How the value was stored: as another version, a damaged file or an edit by hand may have left it.
enum class StoredAs : uint8_t { String, Int, Float };

int32_t Int32Of(std::string_view bytes) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return static_cast<int32_t>(value);
}

void Store(AccountPrefs& prefs, StoredAs kind, std::string_view bytes) {
    switch (kind) {
        case StoredAs::Int:
            prefs.SetPlayerInt(KEY, Int32Of(bytes));
            break;
        case StoredAs::Float:
            prefs.SetPlayerFloat(KEY, std::bit_cast<float>(Int32Of(bytes)));
            break;
        default:
            prefs.SetPlayerString(KEY, bytes);
            break;
    }
}

/// A zero may lose its sign on the way, which no rule can tell.
bool IsSameDouble(double first, double second) {
    return first == second || (std::isnan(first) && std::isnan(second));
}

/// A value that reads as some type is written back as that type and reads the same again: what a feature
/// keeps is what it finds next time.
void CheckRoundTrips(AccountPrefs& prefs, StoredAs kind, std::string_view bytes) {
    Store(prefs, kind, bytes);
    if (const int64_t number = prefs.GetPlayerLong(KEY, -1); number != -1) {
        prefs.SetPlayerLong(KEY, number);
        if (prefs.GetPlayerLong(KEY, -1) != number) {
            __builtin_trap();
        }
    }
    Store(prefs, kind, bytes);
    if (const double number = prefs.GetPlayerDouble(KEY, -1.5); number != -1.5) {
        prefs.SetPlayerDouble(KEY, number);
        if (!IsSameDouble(prefs.GetPlayerDouble(KEY, -1.5), number)) {
            __builtin_trap();
        }
    }
    Store(prefs, kind, bytes);
    if (const std::optional<DateTime> moment = prefs.GetPlayerDateTimeUtc(KEY)) {
        if (moment->Kind() != DateTimeKind::Utc || moment->Year() < 1 || moment->Year() > 9999) {
            __builtin_trap();
        }
        prefs.SetPlayerDateTimeUtc(KEY, *moment);
        if (prefs.GetPlayerDateTimeUtc(KEY) != moment) {
            __builtin_trap();
        }
    }
    Store(prefs, kind, bytes);
    const std::set<uint64_t> ids = prefs.GetUlongCollection(KEY);
    prefs.SetUlongCollection(KEY, ids);
    if (prefs.GetUlongCollection(KEY) != ids) {
        __builtin_trap();
    }
    Store(prefs, kind, bytes);
    const std::vector<std::string> texts = prefs.GetStringCollection(KEY);
    prefs.SetStringCollection(KEY, texts);
    if (prefs.GetStringCollection(KEY) != texts) {
        __builtin_trap();
    }
}

/// A moment kept ahead of the device's clock is brought back to it, and stays there: a cooldown never runs
/// from a date to come.
void CheckMomentUpTo(AccountPrefs& prefs, StoredAs kind, std::string_view bytes) {
    for (const DateTime now : {DateTime(2030, 6, 12, 12), DateTime::Min(), DateTime::Max()}) {
        Store(prefs, kind, bytes);
        const std::optional<DateTime> kept = prefs.GetPlayerDateTimeUtcUpTo(KEY, now);
        if (kept && *kept > now && *kept - now > TimeSpan::FromMinutes(1)) {
            __builtin_trap();
        }
        if (prefs.GetPlayerDateTimeUtcUpTo(KEY, now) != kept) {
            __builtin_trap();
        }
    }
}

}  // namespace

// A typed value of the player's preferences, as a damaged file or another version may have stored it: the
// first byte says whether it was stored as a text, a whole number or a fraction; the rest is the text, or
// the number's bytes. Dates, longs, fractions, dates of the calendar and lists are read from it as the
// features read them.
void TypedPreferences(std::string_view input) {
    // Nothing is saved, but the store opens the file that it finds, which must not be the user's.
    static const std::filesystem::path folder = ScratchFolder("prefs");
    if (input.empty()) {
        return;
    }
    Folders::SetRoot(folder);
    const auto kind = static_cast<StoredAs>(static_cast<uint8_t>(input.front()) % 3);
    const std::string_view bytes = input.substr(1);
    const QuietLog quiet(LogCategory::Common);
    const auto scope = New<Container>();
    scope->Bind<IPlayerIdProvider, FuzzPlayer>();
    const Ref<AccountPrefs> prefs = scope->Instantiate<AccountPrefs>();
    CheckRoundTrips(*prefs, kind, bytes);
    CheckMomentUpTo(*prefs, kind, bytes);
    Store(*prefs, kind, bytes);
    (void)prefs->GetCalendarDate(KEY);
    prefs->DeletePlayerKey(KEY);
    scope->Dispose();
#ifndef TAVIOLO_FUZZING
    Folders::SetRoot({});
#endif
}

}  // namespace Taviolo::Fuzz
