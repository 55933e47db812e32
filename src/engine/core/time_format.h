#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Engine {
class Culture;
}

// The date and span styles of `Format`.
namespace Engine::Detail {

std::string WriteDateTime(DateTime moment, std::string_view style, const Culture& culture);
std::string WriteTimeSpan(TimeSpan span, std::string_view style);

}  // namespace Engine::Detail
