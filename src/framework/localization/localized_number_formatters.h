#pragma once

#include <string>

namespace Tessark {

/// The characters and texts with which numbers and times are written. Those of the current language are
/// `LocalizationManager::NumberFormatters()`.
struct LocalizedNumberFormatters {
    char16_t ThousandsSeparator = u',';
    char16_t DecimalSeparator = u'.';
    char16_t FractionSeparator = u'/';
    char16_t RangeSeparator = u'-';
    char16_t ExcessOverflow = u'+';
    char16_t ClockSeparator = u':';
    char16_t AbbreviatedThousand = u'K';
    char16_t AbbreviatedMillion = u'M';
    char16_t AbbreviatedBillion = u'B';
    char16_t AbbreviatedTrillion = u'T';
    char16_t AbbreviatedQuadrillion = u'P';
    char16_t AbbreviatedQuintillion = u'E';
    std::u16string TimeSuffixDay = u"D";
    std::u16string TimeSuffixHour = u"H";
    std::u16string TimeSuffixMinute = u"M";
    std::u16string TimeSuffixSecond = u"S";
};

}  // namespace Tessark
