/*
 * Serves the app's time from three sources: the device's clock, the last server sync, and the
 * engine's frame time. App-wide state holds them together: the sync, the switch that allows scale
 * changes, and a list of scale requests. Each accepted change to that list ends in one helper that
 * gives the front request's scale to the engine and copies it for the battle. A caller begins a
 * request, keeps its id, and uses it to modify or end that request. Timestamp conversions bound
 * their input before they build a date.
 */
#include "framework/time/chronos.h"

#include <unicode/timezone.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/time_zone.h"
#include "engine/scene/time.h"
#include "framework/logging/log.h"

namespace Tessark {

namespace {

constexpr int64_t FIRST_TIMESTAMP_S = -62'135'596'800;
constexpr int64_t LAST_TIMESTAMP_S = 253'402'300'799;
constexpr uint64_t LAST_TIMESTAMP_MS = LAST_TIMESTAMP_S * 1000 + 999;
/// Room for the requests of the time scale, so that battles push and end them without allocating.
constexpr int MAX_ACTICE_TIME_SCALE_POOL_SIZE = 10;

struct ActiveTimeScale {
    uint32_t Id;
    float TimeScale;
    int Priority;
};

/// The battle library's thread reads these too.
struct BattleTime {
    // Each value is atomic by itself, not the pair: a reader may see a new scale beside an older
    // clock.
    std::atomic<float> Scale = 1.0f;
    std::atomic<float> ClockS = 0.0f;
};

AppStatic<std::optional<TimeSync>> s_timeSync;
AppStatic<bool> s_allowTimeScaleManipulation{true};
AppStatic<BattleTime> s_battleTime;
/// Highest priority first.
AppStatic<std::vector<ActiveTimeScale>> s_activeTimeScales;
// Holds the id given last, since a request raises it before use; the first request therefore gets
// 2.
AppStatic<uint32_t> s_nextTimeScaleId{1};

// The battle's scale mirrors the engine's as the engine took it: it refuses a scale below 0 or no number, and
// bounds a huge one.
void ApplyTopTimeScale() {
    // With no request left the scale falls back to 1. Otherwise only the front entry counts, and
    // the rest wait for it to end.
    Time::SetScale(s_activeTimeScales->empty() ? 1.0f : s_activeTimeScales->front().TimeScale);
    s_battleTime->Scale = Time::Scale();
}

bool MayChangeTimeScale(uint32_t id) {
    return id != Chronos::INVALID_TIME_SCALE_ID && *s_allowTimeScaleManipulation;
}

}  // namespace

void Chronos::SyncWithServer(uint64_t serverTimeS) {
    if (serverTimeS == 0) {
        return;
    }
    // Compared as unsigned, so a value past 2^63 is caught here too.
    if (serverTimeS > static_cast<uint64_t>(LAST_TIMESTAMP_S)) {
        Log::Warning(LogCategory::Chronos,
                     "The server's time {0} names no date; the clock keeps its last sync", serverTimeS);
        return;
    }
    SetTimeSync(TimeSync(serverTimeS));
}

DateTime Chronos::CurrentRealTimeUtc() {
    return Clock::UtcNow();
}

DateTime Chronos::SyncedRealTimeUtc() {
    // The fallback is chosen at each call, so results may jump once the first sync arrives.
    return s_timeSync->has_value() ? (*s_timeSync)->RealTimeUtc() : CurrentRealTimeUtc();
}

void Chronos::SetTimeSync(TimeSync timeSync) {
    *s_timeSync = timeSync;
}

float Chronos::UnscaledEngineClockS() {
    return Time::UnscaledNowS();
}

float Chronos::RealtimeSinceStartup() {
    return static_cast<float>(Time::RealtimeS());
}

int64_t Chronos::FrameCount() {
    return Time::FrameCount();
}

float Chronos::TimeScale() {
    return Time::Scale();
}

float Chronos::DeltaTimeS() {
    return std::min(Time::DeltaS(), MAX_DELTA_TIME_S);
}

float Chronos::UnscaledDeltaTimeS() {
    return std::min(Time::UnscaledDeltaS(), MAX_DELTA_TIME_S);
}

float Chronos::BattleDeltaTimeS() {
    // The cap comes after the scaling: a frame of 0.1 s at scale 4 would give 0.4 and is cut to
    // 0.25.
    return std::min(Time::UnscaledDeltaS() * BattleTimeScale(), MAX_DELTA_TIME_S);
}

float Chronos::BattleTimeScale() {
    return s_battleTime->Scale;
}

float Chronos::BattleClockS() {
    return s_battleTime->ClockS;
}

void Chronos::SetBattleClockS(float clockS) {
    s_battleTime->ClockS = clockS;
}

DateTime Chronos::FromServerTimestampS(int64_t serverTimestampS) {
    return DateTime::FromUnixSeconds(std::clamp(serverTimestampS, FIRST_TIMESTAMP_S, LAST_TIMESTAMP_S));
}

DateTime Chronos::FromServerTimestampS(uint64_t serverTimestampS) {
    // Bounded before the cast; a value past 2^63 would otherwise turn negative and end up in the
    // year 1.
    return FromServerTimestampS(
        static_cast<int64_t>(std::min(serverTimestampS, static_cast<uint64_t>(LAST_TIMESTAMP_S))));
}

DateTime Chronos::FromServerTimestampMS(uint64_t serverTimestampMS) {
    return DateTime::FromUnixMilliseconds(
        static_cast<int64_t>(std::min(serverTimestampMS, LAST_TIMESTAMP_MS)));
}

DateTime Chronos::ToLocalTime(DateTime moment) {
    return moment.ToLocalTime();
}

int Chronos::GetElapsedSecondsInDay(DateTime moment) {
    // Example: 13:07:09 gives 46800 + 420 + 9 = 47229.
    return moment.Hour() * HOUR_TO_SECONDS + moment.Minute() * MINUTE_TO_SECONDS + moment.Second();
}

DateTime Chronos::GetNextDateTimeMultiple(DateTime start, int secondsMultiple) {
    if (secondsMultiple <= 0) {
        throw std::invalid_argument("A multiple of seconds must be positive");
    }
    // Steps are counted from midnight of the start's day. At 13:07:09 with 3600, 47229 % 3600 =
    // 429, so 3171 seconds are added and the result is 14:00:00. A start already on a multiple
    // moves a whole step on.
    return start.AddSeconds(secondsMultiple - GetElapsedSecondsInDay(start) % secondsMultiple);
}

uint64_t Chronos::CheatGetExpiryFromNowAfterS(float seconds) {
    // Counts from the device's clock, even after a sync.
    return CurrentRealTimeUtc().AddSeconds(seconds).ToUnixSeconds();
}

std::string Chronos::GetSystemTimeZone() {
    std::string id = TimeZone::LocalId();
    if (id.empty()) {
        Log::Warning(LogCategory::Chronos, "The device's time zone is unknown");
    }
    return id;
}

std::vector<std::string> Chronos::GetSystemTimeZoneIds() {
    return TimeZone::AllIds();
}

std::vector<std::string> Chronos::GetTimeZoneNames() {
    std::vector<std::string> names;
    for (const std::string& id : GetSystemTimeZoneIds()) {
        // ICU hands over ownership of the zone it creates, so the pointer must free it.
        const std::unique_ptr<icu::TimeZone> zone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
        icu::UnicodeString name;
        // The conversion appends to the string it is given, hence a new empty one per id; names
        // keep the order of the ids.
        zone->getDisplayName(name).toUTF8String(names.emplace_back());
    }
    return names;
}

void Chronos::SetAllowTimeScaleManipulation(bool allow) {
    // Touches neither the list nor the scale in force: requests made before stay as they are while
    // changes are off.
    s_allowTimeScaleManipulation = allow;
}

uint32_t Chronos::BeginTimeScale(float timeScale, int priority) {
    if (!*s_allowTimeScaleManipulation) {
        // The caller may pass this id on without a check, as ending or modifying with it does
        // nothing.
        return INVALID_TIME_SCALE_ID;
    }
    s_activeTimeScales->reserve(MAX_ACTICE_TIME_SCALE_POOL_SIZE);
    // After the largest id the sum wraps to 0, which is the invalid id, so 1 is taken instead.
    s_nextTimeScaleId = std::max(*s_nextTimeScaleId + 1, 1u);
    // Inserting before the first lower priority keeps the list sorted and puts equals behind
    // earlier ones: 100 added to 200, 100, 0 goes third.
    const auto firstLower = std::ranges::find_if(
        *s_activeTimeScales,
        [priority](const ActiveTimeScale& request) { return request.Priority < priority; });
    s_activeTimeScales->insert(firstLower, {*s_nextTimeScaleId, timeScale, priority});
    ApplyTopTimeScale();
    return *s_nextTimeScaleId;
}

void Chronos::EndTimeScale(uint32_t id) {
    if (!MayChangeTimeScale(id)) {
        return;
    }
    if (std::erase_if(*s_activeTimeScales,
                      [id](const ActiveTimeScale& request) { return request.Id == id; }) == 0) {
        Log::Warning(LogCategory::Chronos, "EndScaleTime called with invalid id");
        return;
    }
    ApplyTopTimeScale();
}

void Chronos::ModifyTimeScale(uint32_t id, float timeScale) {
    const auto request = std::ranges::find(*s_activeTimeScales, id, &ActiveTimeScale::Id);
    // The request keeps its place, as its priority is unchanged. An unknown id is ignored without
    // a warning, unlike when ending.
    if (MayChangeTimeScale(id) && request != s_activeTimeScales->end()) {
        request->TimeScale = timeScale;
        ApplyTopTimeScale();
    }
}

void Chronos::ResetTimeScale() {
    if (*s_allowTimeScaleManipulation) {
        // Ids given earlier are now unknown: ending one logs a warning.
        s_activeTimeScales->clear();
        ApplyTopTimeScale();
    }
}

}  // namespace Tessark
