/*
 * Keeps the values in one `ValueFile`, opened by the first call that needs it and shared by the
 * functions here through `File`. Changes stay in memory until `Save`, which the teardown step also
 * calls.
 */
#include "engine/device/preferences.h"

#include <optional>

#include "engine/core/app_static.h"
#include "engine/device/folders.h"
#include "engine/device/value_file.h"
#include "engine/scene/runtime.h"

namespace Engine::Preferences {

namespace {

constexpr std::string_view FILE_NAME = "preferences.json";

AppStatic<std::optional<ValueFile>> s_file;
AppStatic<bool> s_isSavingStopped;

const FrameStep SAVE_AT_END{FramePhase::Teardown, [] { Save(); }};

ValueFile& File() {
    return *s_file ? **s_file : s_file->emplace(Folders::Data() / FILE_NAME);
}

}  // namespace

int32_t GetInt(std::string_view key, int32_t fallback) {
    return File().Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return File().Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    // `Get` looks for the type of its fallback, and a value is held as `std::string`, never as a
    // view.
    return File().Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int32_t value) {
    File().Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    File().Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    File().Set(key, std::string(value));
}

bool HasKey(std::string_view key) {
    return File().Find(key) != nullptr;
}

void DeleteKey(std::string_view key) {
    File().Erase(key);
}

void DeleteAll() {
    File().Clear();
}

bool DeleteSetAside() {
    return File().DeleteSetAside();
}

bool Save() {
    // Stops the save at teardown too; setters still change the values in memory.
    if (*s_isSavingStopped) {
        return false;
    }
    // A file that was never opened has no changes, so this succeeds without opening it.
    return !s_file->has_value() || File().SaveSoon();
}

bool HasUnsavedChanges() {
    return s_file->has_value() && File().HasUnsavedChanges();
}

void StopSaving() {
    s_isSavingStopped = true;
}

}  // namespace Engine::Preferences
