#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Small typed values that stay on the device. A key holds one value; reading it as another type gives the
/// fallback. Changes reach the disk at `Save`, when the app is paused and when it ends. Main thread only.
/// Secrets belong in `SecretStore`.
namespace Engine::Preferences {

int32_t GetInt(std::string_view key, int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Deletes the damaged copies of the file that were set aside, which still hold what they held. False when
/// one could not go.
bool DeleteSetAside();

/// Hands the changes to the loader thread to write, so that the frame does not wait for the disk. A failure
/// is logged once the thread reports it, and the changes then stay for the next try. False when saving has
/// stopped, or the last write that has reported failed.
bool Save();

/// Whether a change waits for the next `Save`: one made since the last, or one whose write failed.
bool HasUnsavedChanges();

/// Saves nothing more in this run of the app, as if the process had been killed here.
void StopSaving();

}  // namespace Engine::Preferences
