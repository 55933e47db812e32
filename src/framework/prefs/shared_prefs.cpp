#include "framework/prefs/shared_prefs.h"

#include "engine/core/strings.h"
#include "engine/device/preferences.h"

namespace Tessark {

bool SharedPrefs::GetBool(std::string_view key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SharedPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

int SharedPrefs::GetInt(std::string_view key, int defaultValue) const {
    return Preferences::GetInt(key, defaultValue);
}

void SharedPrefs::SetInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}

float SharedPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return Preferences::GetFloat(key, defaultValue);
}

void SharedPrefs::SetFloat(std::string_view key, float value) {
    Preferences::SetFloat(key, value);
}

std::string SharedPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return Preferences::GetString(key, defaultValue);
}

void SharedPrefs::SetString(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}

std::optional<DateTime> SharedPrefs::GetDateTimeUtc(std::string_view key) const {
    const std::optional<int64_t> binary = Strings::Parse<int64_t>(GetString(key));
    const std::optional<DateTime> stored = binary ? DateTime::FromBinary(*binary) : std::nullopt;
    return stored ? std::optional(stored->ToUniversalTime()) : std::nullopt;
}

void SharedPrefs::SetDateTimeUtc(std::string_view key, DateTime value) {
    SetString(key, std::to_string(value.ToUniversalTime().ToBinary()));
}

bool SharedPrefs::HasKey(std::string_view key) const {
    return Preferences::HasKey(key);
}

void SharedPrefs::DeleteKey(std::string_view key) {
    Preferences::DeleteKey(key);
}

bool SharedPrefs::Save() {
    return Preferences::Save();
}

bool SharedPrefs::HasUnsavedChanges() const {
    return Preferences::HasUnsavedChanges();
}

}  // namespace Tessark
