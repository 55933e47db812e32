#pragma once

#include <map>
#include <optional>
#include <string>

/// What a crash report would say of the app. Main thread only.
namespace Engine::CrashReports {

/// No value removes the key.
void SetUserMetadata(const std::string& key, const std::optional<std::string>& value);
const std::map<std::string, std::string>& UserMetadata();

/// The calls that led here, innermost first, one a line.
std::string CurrentStackTrace();

/// Ends the process as an access violation would.
[[noreturn]] void ForceCrash();

}  // namespace Engine::CrashReports
