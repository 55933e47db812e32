#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "framework/tessark.h"

namespace Tessark {

/// The type of the value that a preference key holds. Information for tools.
enum class PlayerPrefsType { Float, Int, String, Boolean };

/// Small values that belong to the device, whoever plays on it. They reach storage only through `Save`.
class SharedPrefs final : public Object {
public:
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    std::optional<DateTime> GetDateTimeUtc(std::string_view key) const;
    void SetDateTimeUtc(std::string_view key, DateTime value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    /// Writes the whole store, the players' values included. False when it could not be written; the changes
    /// then stay for the next try.
    bool Save();
    /// Whether a change waits for the next `Save`, or a write of one failed.
    bool HasUnsavedChanges() const;
};

}  // namespace Tessark
