#pragma once

#include <string>
#include <string_view>

#include "framework/tessark.h"
#include "framework/text/number_format_util.h"

namespace Engine {
class TextGraphic;
}

/// Writes numbers of any integer type into labels, in the current language. Only the forms that fill `{0}` of
/// a format string allocate.
namespace Tessark::UI::TextUtil {

using LabelRef = const Ref<TextGraphic>&;
using Number = NumberFormatUtil::DSignedUlong;

void SetNumber(LabelRef label, Number number);
void SetNumberInFormatString(LabelRef label, std::string_view formatString, Number number);

void SetAbbreviatedNumber(LabelRef label, Number number,
                          AbbreviationLevel level = NumberFormatUtil::DEFAULT_ABBREVIATION_LEVEL);
void SetAbbreviatedNumberInFormatString(
    LabelRef label, std::string_view formatString, Number number,
    AbbreviationLevel level = NumberFormatUtil::DEFAULT_ABBREVIATION_LEVEL);

/// With `checkInsufficientColor`, a numerator below the denominator is coloured.
void SetFraction(LabelRef label, Number numerator, Number denominator, bool checkInsufficientColor = false);
void SetAbbreviatedFraction(LabelRef label, Number numerator, Number denominator,
                            bool checkInsufficientColor = false,
                            AbbreviationLevel abbreviation = NumberFormatUtil::DEFAULT_ABBREVIATION_LEVEL);

void SetRange(LabelRef label, Number min, Number max);
/// Equal ends show as one number, abbreviated at the default level.
void SetAbbreviatedRange(LabelRef label, Number min, Number max,
                         AbbreviationLevel abbreviation = NumberFormatUtil::DEFAULT_ABBREVIATION_LEVEL);

void SetClock(LabelRef label, uint32_t hours, uint32_t minutes);

/// Shows the characters before the first NUL.
void SetCharArray(LabelRef label, std::span<const char16_t> chars);
std::string ToStringFromNullTerminatedCharArray(std::span<const char16_t> chars);

/// Sets a line that does not wrap as wide as it takes in a window `width` wide, and returns that: the
/// window's width once the line has shrunk to fit it, as far as its smallest size, or the width the line
/// takes at that size when even that is too little. A line that scrolls through its window is set so, and
/// scrolls by what it takes past it: shrunk first, it scrolls only where no size that reads would fit it.
float FitLine(LabelRef label, float width);

/// A number as the labels would show it, for texts that are put together.
std::string FormatNumber(Number number, AbbreviationLevel level = AbbreviationLevel::None);

}  // namespace Tessark::UI::TextUtil
