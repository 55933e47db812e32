#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "framework/prefs/shared_prefs.h"

namespace Tessark {

class IPlayerIdProvider {
public:
    virtual ~IPlayerIdProvider() = default;

    /// Empty until a player record has arrived.
    virtual std::string PlayerId() const = 0;
};

/// All zero when none is stored.
struct CalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;

    bool operator==(const CalendarDate&) const = default;
};

/// Small values that belong to the signed-in player, under keys that carry the player's id. Changes are saved
/// when the game state is left.
class AccountPrefs final : public Object {
public:
    bool GetPlayerBool(std::string_view key, bool defaultValue = false) const;
    void SetPlayerBool(std::string_view key, bool value);
    int GetPlayerInt(std::string_view key, int defaultValue = 0) const;
    void SetPlayerInt(std::string_view key, int value);
    int64_t GetPlayerLong(std::string_view key, int64_t defaultValue = 0) const;
    void SetPlayerLong(std::string_view key, int64_t value);
    float GetPlayerFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetPlayerFloat(std::string_view key, float value);
    double GetPlayerDouble(std::string_view key, double defaultValue = 0.0) const;
    void SetPlayerDouble(std::string_view key, double value);
    std::string GetPlayerString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetPlayerString(std::string_view key, std::string_view value);
    std::optional<DateTime> GetPlayerDateTimeUtc(std::string_view key) const;
    void SetPlayerDateTimeUtc(std::string_view key, DateTime value);
    /// The moment kept under `key`, none where it reads as no moment. One kept further ahead of `now` than
    /// the server's clock, as this device knows it, can stray between two syncs (a damaged file, or one
    /// written while the clock ran ahead) is taken as `now` and kept so: what it holds back is held from now
    /// for as long as its rule says, and not until a date to come.
    std::optional<DateTime> GetPlayerDateTimeUtcUpTo(std::string_view key, DateTime now);
    CalendarDate GetCalendarDate(std::string_view key) const;
    void SetCalendarDate(std::string_view key, CalendarDate date);
    std::set<uint64_t> GetUlongCollection(std::string_view key) const;
    void SetUlongCollection(std::string_view key, const std::set<uint64_t>& ids);
    /// A text that holds the delimiter ";" reads back as several.
    std::vector<std::string> GetStringCollection(std::string_view key) const;
    void SetStringCollection(std::string_view key, const std::vector<std::string>& texts);

    bool HasPlayerKey(std::string_view key) const;
    void DeletePlayerKey(std::string_view key);

    /// Writes the whole store now, and leaves it marked as changed.
    void Save();
    void SaveIfDirty();

private:
    std::string GetPlayerKey(std::string_view key) const;
    /// The store, for a change.
    SharedPrefs& Edit();

    Inject<IPlayerIdProvider> _playerIdProvider{this};
    Ref<SharedPrefs> _store = New<SharedPrefs>();
    bool _dirty = false;
};

}  // namespace Tessark
