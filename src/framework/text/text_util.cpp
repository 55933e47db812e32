#include "framework/text/text_util.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "framework/localization/localization_manager.h"

namespace Tessark::UI::TextUtil {

namespace {

/// How many units past its measure `FitLine` gives a line whose glyphs round wider at a smaller size.
constexpr int FIT_LINE_STEPS = 8;

using Buffer = std::array<char16_t, NumberFormatUtil::INSUFFICIENT_FRACTION_CHAR_BUFFER_LENGTH>;

/// The characters before the first NUL, in a text that is reused so as not to allocate. Each thread has its
/// own, which lasts as long as the thread: one that formats while the program exits keeps it.
const std::string& ToUtf8(std::span<const char16_t> chars) {
    thread_local std::string text;
    text.clear();
    const auto length = static_cast<int32_t>(std::ranges::find(chars, u'\0') - chars.begin());
    return icu::UnicodeString(false, chars.data(), length).toUTF8String(text);
}

Buffer Abbreviate(Number number, AbbreviationLevel level) {
    Buffer buffer;
    NumberFormatUtil::IntoAbbreviatedCharArray(buffer, number, LocalizationManager::NumberFormatters(),
                                               level);
    return buffer;
}

void SetRangeAtLevel(LabelRef label, Number min, Number max, AbbreviationLevel abbreviation) {
    Buffer buffer;
    NumberFormatUtil::IntoRangeCharArray(buffer, min, max, LocalizationManager::NumberFormatters(),
                                         abbreviation);
    SetCharArray(label, buffer);
}

}  // namespace

void SetNumber(LabelRef label, Number number) {
    SetAbbreviatedNumber(label, number, AbbreviationLevel::None);
}

void SetNumberInFormatString(LabelRef label, std::string_view formatString, Number number) {
    SetAbbreviatedNumberInFormatString(label, formatString, number, AbbreviationLevel::None);
}

void SetAbbreviatedNumber(LabelRef label, Number number, AbbreviationLevel level) {
    SetCharArray(label, Abbreviate(number, level));
}

void SetAbbreviatedNumberInFormatString(LabelRef label, std::string_view formatString, Number number,
                                        AbbreviationLevel level) {
    label->SetText(Format(formatString, FormatNumber(number, level)));
}

void SetFraction(LabelRef label, Number numerator, Number denominator, bool checkInsufficientColor) {
    SetAbbreviatedFraction(label, numerator, denominator, checkInsufficientColor, AbbreviationLevel::None);
}

void SetAbbreviatedFraction(LabelRef label, Number numerator, Number denominator, bool checkInsufficientColor,
                            AbbreviationLevel abbreviation) {
    Buffer buffer;
    NumberFormatUtil::IntoFractionCharArray(buffer, numerator, denominator,
                                            LocalizationManager::NumberFormatters(),
                                            checkInsufficientColor && numerator < denominator, abbreviation);
    SetCharArray(label, buffer);
}

void SetRange(LabelRef label, Number min, Number max) {
    SetRangeAtLevel(label, min, max, AbbreviationLevel::None);
}

void SetAbbreviatedRange(LabelRef label, Number min, Number max, AbbreviationLevel abbreviation) {
    if (min == max) {
        SetAbbreviatedNumber(label, min);
    } else {
        SetRangeAtLevel(label, min, max, abbreviation);
    }
}

void SetClock(LabelRef label, uint32_t hours, uint32_t minutes) {
    Buffer buffer;
    NumberFormatUtil::IntoClockCharArray(buffer, hours, minutes, LocalizationManager::NumberFormatters());
    SetCharArray(label, buffer);
}

float FitLine(LabelRef label, float width) {
    const Ref<RectTransform> rect = label->GetRectTransform();
    rect->SetWidth(width);
    if (!label->CurrentLayout().IsOverflowing()) {
        return width;
    }
    // Too long even at its smallest size, at which it is placed now: the width that it takes there, which
    // the full size's measures in proportion, and a unit or two more where the glyphs of the smaller size
    // round otherwise.
    const float full = label->PreferredWidth();
    const float smallest =
        label->FontSize() > 0.0f
            ? full * std::min(label->CurrentLayout().FittedSize() / label->FontSize(), 1.0f)
            : full;
    float taken = std::max(std::ceil(smallest), width);
    rect->SetWidth(taken);
    for (int step = 0; step < FIT_LINE_STEPS && taken < full && label->CurrentLayout().IsOverflowing();
         ++step) {
        taken = std::min(taken + 1.0f, full);
        rect->SetWidth(taken);
    }
    return taken;
}

void SetCharArray(LabelRef label, std::span<const char16_t> chars) {
    label->SetText(ToUtf8(chars));
}

std::string ToStringFromNullTerminatedCharArray(std::span<const char16_t> chars) {
    return ToUtf8(chars);
}

std::string FormatNumber(Number number, AbbreviationLevel level) {
    return ToUtf8(Abbreviate(number, level));
}

}  // namespace Tessark::UI::TextUtil
