#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "framework/localization/localized_number_formatters.h"
#include "framework/text/char_writer.h"

/// Writes countdowns of at most two units ("3D 4H", "12M 9S") and full dates.
namespace Tessark::UI::TimeFormatUtil {

inline constexpr int FULL_DATETIME_BUFFER_SIZE = 20;

int GetMaxTimeSpanCharArraySize(const LocalizedNumberFormatters& formatters);

/// Gives the number of characters written, the NUL included; or 1, writing nothing, when `time` equals
/// `previousTime`.
int IntoTimeSpanCharArray(CharBuffer buffer, Engine::TimeSpan time, Engine::TimeSpan previousTime,
                          const LocalizedNumberFormatters& formatters, bool showSeconds);

std::string FormatTimeSpan(Engine::TimeSpan time, const LocalizedNumberFormatters& formatters,
                           bool showSeconds);

/// "2024-01-05 13:07:09". A buffer that is too short is left as it was.
void IntoFullDateTime(CharBuffer buffer, Engine::DateTime dateTime,
                      const LocalizedNumberFormatters& formatters);

}  // namespace Tessark::UI::TimeFormatUtil
