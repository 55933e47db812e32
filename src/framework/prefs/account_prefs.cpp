#include "framework/prefs/account_prefs.h"

#include "engine/core/strings.h"
#include "framework/logging/log.h"

namespace Tessark {

namespace {

constexpr std::string_view COLLECTION_DELIMITER = ";";

// A calendar date is stored as the number yyyymmdd.
constexpr int YEAR_FACTOR = 10000;
constexpr int MONTH_FACTOR = 100;

/// How far the server's clock, as this device knows it, can run behind a moment it gave before: a sync
/// taken over a slow reply.
constexpr TimeSpan SYNC_STRAY = TimeSpan::FromSeconds(60);

}  // namespace

bool AccountPrefs::GetPlayerBool(std::string_view key, bool defaultValue) const {
    return _store->GetBool(GetPlayerKey(key), defaultValue);
}

void AccountPrefs::SetPlayerBool(std::string_view key, bool value) {
    Edit().SetBool(GetPlayerKey(key), value);
}

int AccountPrefs::GetPlayerInt(std::string_view key, int defaultValue) const {
    return _store->GetInt(GetPlayerKey(key), defaultValue);
}

void AccountPrefs::SetPlayerInt(std::string_view key, int value) {
    Edit().SetInt(GetPlayerKey(key), value);
}

float AccountPrefs::GetPlayerFloat(std::string_view key, float defaultValue) const {
    return _store->GetFloat(GetPlayerKey(key), defaultValue);
}

void AccountPrefs::SetPlayerFloat(std::string_view key, float value) {
    Edit().SetFloat(GetPlayerKey(key), value);
}

std::string AccountPrefs::GetPlayerString(std::string_view key, std::string_view defaultValue) const {
    return _store->GetString(GetPlayerKey(key), defaultValue);
}

void AccountPrefs::SetPlayerString(std::string_view key, std::string_view value) {
    Edit().SetString(GetPlayerKey(key), value);
}

int64_t AccountPrefs::GetPlayerLong(std::string_view key, int64_t defaultValue) const {
    return Strings::Parse<int64_t>(GetPlayerString(key)).value_or(defaultValue);
}

void AccountPrefs::SetPlayerLong(std::string_view key, int64_t value) {
    SetPlayerString(key, std::to_string(value));
}

double AccountPrefs::GetPlayerDouble(std::string_view key, double defaultValue) const {
    // The value may have been written in a language with another decimal separator.
    return Strings::Parse<double>(Strings::Replace(GetPlayerString(key), ",", ".")).value_or(defaultValue);
}

void AccountPrefs::SetPlayerDouble(std::string_view key, double value) {
    SetPlayerString(key, ToText(value, "R"));
}

std::optional<DateTime> AccountPrefs::GetPlayerDateTimeUtc(std::string_view key) const {
    return _store->GetDateTimeUtc(GetPlayerKey(key));
}

std::optional<DateTime> AccountPrefs::GetPlayerDateTimeUtcUpTo(std::string_view key, DateTime now) {
    const std::optional<DateTime> kept = GetPlayerDateTimeUtc(key);
    if (kept && *kept - now > SYNC_STRAY) {
        SetPlayerDateTimeUtc(key, now);
        return now;
    }
    return kept;
}

void AccountPrefs::SetPlayerDateTimeUtc(std::string_view key, DateTime value) {
    Edit().SetDateTimeUtc(GetPlayerKey(key), value);
}

CalendarDate AccountPrefs::GetCalendarDate(std::string_view key) const {
    const int stored = GetPlayerInt(key);
    if (stored < 1) {
        return {};
    }
    return {stored / YEAR_FACTOR, stored % YEAR_FACTOR / MONTH_FACTOR, stored % MONTH_FACTOR};
}

void AccountPrefs::SetCalendarDate(std::string_view key, CalendarDate date) {
    SetPlayerInt(key, date.Year * YEAR_FACTOR + date.Month * MONTH_FACTOR + date.Day);
}

std::set<uint64_t> AccountPrefs::GetUlongCollection(std::string_view key) const {
    std::set<uint64_t> ids;
    for (const std::string& piece : GetStringCollection(key)) {
        if (const std::optional<uint64_t> id = Strings::Parse<uint64_t>(piece)) {
            ids.insert(*id);
        }
    }
    return ids;
}

void AccountPrefs::SetUlongCollection(std::string_view key, const std::set<uint64_t>& ids) {
    SetPlayerString(key, Strings::Join(ids, COLLECTION_DELIMITER));
}

std::vector<std::string> AccountPrefs::GetStringCollection(std::string_view key) const {
    const std::string stored = GetPlayerString(key);
    return stored.empty() ? std::vector<std::string>() : Strings::Split(stored, COLLECTION_DELIMITER);
}

void AccountPrefs::SetStringCollection(std::string_view key, const std::vector<std::string>& texts) {
    SetPlayerString(key, Strings::Join(texts, COLLECTION_DELIMITER));
}

bool AccountPrefs::HasPlayerKey(std::string_view key) const {
    return _store->HasKey(GetPlayerKey(key));
}

void AccountPrefs::DeletePlayerKey(std::string_view key) {
    Edit().DeleteKey(GetPlayerKey(key));
}

void AccountPrefs::Save() {
    _store->Save();
}

// The write runs on the loader thread, so a failure (a full or unwritable disk) is heard of only after the
// flag is cleared: the store then holds the changes as unsaved, and the next change of state tries again
// instead of leaving them for a pause that a killed app never has.
void AccountPrefs::SaveIfDirty() {
    if ((_dirty || _store->HasUnsavedChanges()) && _store->Save()) {
        _dirty = false;
    }
}

std::string AccountPrefs::GetPlayerKey(std::string_view key) const {
    const std::string playerId = _playerIdProvider->PlayerId();
    if (playerId.empty()) {
        Log::Warning(
            LogCategory::Common,
            "Player was null when trying to get key: {0}. This could cause undesirable effects if it's "
            "later accessed with a valid player. If a player is not needed, use SharedPrefs",
            key);
    }
    return playerId + ":" + std::string(key);
}

SharedPrefs& AccountPrefs::Edit() {
    _dirty = true;
    return *_store;
}

}  // namespace Tessark
