#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

/// The device's time zone. Any thread may ask.
namespace Engine::TimeZone {

/// The tz database id, such as "Europe/Rome"; empty when it cannot be told.
std::string LocalId();

/// Replaces the device's zone for this process. Throws `std::invalid_argument` for an unknown id.
void SetLocal(std::string_view id);

std::vector<std::string> AllIds();

/// How far local time is ahead of UTC at `moment`, which counts as local time unless its kind is UTC.
TimeSpan UtcOffset(DateTime moment);

}  // namespace Engine::TimeZone
