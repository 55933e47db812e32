#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/time/time_sync.h"

namespace Tessark {

/// Where the app reads time: the server's clock, the length of the frame, the time scale and the battle's
/// clock.
class Chronos {
public:
    static constexpr int DAYS_IN_WEEK = 7;
    static constexpr int SECONDS_IN_DAY = 86400;
    static constexpr int MINUTE_TO_SECONDS = 60;
    static constexpr int HOUR_TO_SECONDS = 3600;
    static constexpr float SECONDS_TO_MINUTES = 1.0f / 60.0f;
    static constexpr float MINUTES_TO_HOURS = 1.0f / 60.0f;
    static constexpr uint32_t INVALID_TIME_SCALE_ID = 0;
    static constexpr float MAX_DELTA_TIME_S = 0.25f;

    // The request with the highest priority sets the time scale.
    static constexpr int DEFAULT_BATTLE_TIME_SCALE_PRIORITY = 0;
    static constexpr int AUTOBATTLE_TIME_SCALE_PRIORITY = 100;
    static constexpr int SEQUENCER_TIME_SCALE_PRIORITY = 110;
    static constexpr int BATTLE_CATCHUP_SCALE_PRIORITY = 125;
    static constexpr int BATTLE_MENU_TIME_SCALE_PRIORITY = 150;
    static constexpr int TUTORIAL_TIME_SCALE_PRIORITY = 200;
    static constexpr int KILLING_BLOW_TIME_SCALE_PRIORITY = 250;
    static constexpr int BATTLE_QUIT_TIME_SCALE_PRIORITY = 300;

    /// The device's clock. Any thread may ask.
    static DateTime CurrentRealTimeUtc();
    /// The server's clock, or the device's until the server has reported.
    static DateTime SyncedRealTimeUtc();
    static void SetTimeSync(TimeSync timeSync);
    /// Syncs the server's clock with a time that a reply gives, in Unix seconds. A time of 0 was left out,
    /// and one past the last second of the year 9999 is no clock at all: from either, every time to come
    /// would be out of reach. Both leave the last sync as it was.
    static void SyncWithServer(uint64_t serverTimeS);

    static float UnscaledEngineClockS();
    static float RealtimeSinceStartup();
    static int64_t FrameCount();
    static float TimeScale();

    /// The length of the last frame, at most `MAX_DELTA_TIME_S`.
    static float DeltaTimeS();
    static float UnscaledDeltaTimeS();
    static float BattleDeltaTimeS();

    static float BattleTimeScale();
    /// The fixed step of the battle simulation.
    static constexpr int64_t BattleTimeStepMs() { return 100; }
    /// The battle's replay clock, which the battle keeps.
    static float BattleClockS();
    static void SetBattleClockS(float clockS);

    /// Timestamps outside the years 1 to 9999 are clamped.
    static DateTime FromServerTimestampS(int64_t serverTimestampS);
    /// An unsigned timestamp is read whole: one below 2^63 as its signed value, and one at or past it (the
    /// server often means the largest value as "never") as the last second a date holds, not as a date before
    /// 1970.
    static DateTime FromServerTimestampS(uint64_t serverTimestampS);
    /// Any other integer goes to the form of its sign, so an unsigned field is never read as signed.
    template <std::integral T>
        requires(!std::same_as<T, int64_t> && !std::same_as<T, uint64_t>)
    static DateTime FromServerTimestampS(T serverTimestampS) {
        if constexpr (std::is_signed_v<T>) {
            return FromServerTimestampS(static_cast<int64_t>(serverTimestampS));
        } else {
            return FromServerTimestampS(static_cast<uint64_t>(serverTimestampS));
        }
    }
    static DateTime FromServerTimestampMS(uint64_t serverTimestampMS);

    static DateTime ToLocalTime(DateTime moment);
    static int GetElapsedSecondsInDay(DateTime moment);
    /// The next time of day that is a whole multiple of `secondsMultiple`, which must be positive.
    static DateTime GetNextDateTimeMultiple(DateTime start, int secondsMultiple);
    static uint64_t CheatGetExpiryFromNowAfterS(float seconds);

    static std::string GetSystemTimeZone();
    static std::vector<std::string> GetSystemTimeZoneIds();
    static std::vector<std::string> GetTimeZoneNames();

    static void SetAllowTimeScaleManipulation(bool allow);
    /// Adds a request and gives its id. Among equal priorities the earlier request stays in force.
    static uint32_t BeginTimeScale(float timeScale, int priority = 0);
    static void EndTimeScale(uint32_t id);
    static void ModifyTimeScale(uint32_t id, float timeScale);
    static void ResetTimeScale();
};

}  // namespace Tessark
