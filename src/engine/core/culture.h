#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// How one language and region writes numbers and dates and orders texts. To change a detail, edit a copy and
/// make that current.
class Culture {
public:
    /// Belongs to no region and never changes: for what machines read.
    static const Culture& Invariant();

    /// By a name such as "fr" or "pt-BR". An unknown name gives English.
    static Culture Named(std::string_view name);

    /// The culture of `Format`, for all threads. It is "en" until set, and again once the app has ended.
    static std::shared_ptr<const Culture> Current();
    static void SetCurrent(Culture culture);

    /// -1, 0 or 1, in the order of a dictionary: `Culture::Current()->Compare(a, b)`.
    int Compare(std::string_view left, std::string_view right) const;
    int CompareIgnoreCase(std::string_view left, std::string_view right) const;

    std::string Name;

    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";
    std::string PercentSymbol = "%";

    /// 0 is "n %", 1 is "n%", 2 is "%n" and 3 is "% n".
    int PercentPositivePattern = 0;

    std::string ShortDatePattern = "MM/dd/yyyy";
    std::string LongDatePattern = "dddd, dd MMMM yyyy";
    std::string ShortTimePattern = "HH:mm";
    std::string LongTimePattern = "HH:mm:ss";
    std::string MonthDayPattern = "MMMM dd";
    std::string YearMonthPattern = "yyyy MMMM";

    std::array<std::string, 12> MonthNames;

    /// The forms that go with a day's number, in languages that decline them.
    std::array<std::string, 12> MonthGenitiveNames;
    std::array<std::string, 12> AbbreviatedMonthNames;

    /// From Sunday on.
    std::array<std::string, 7> DayNames;
    std::array<std::string, 7> AbbreviatedDayNames;
    std::string AmDesignator = "AM";
    std::string PmDesignator = "PM";

private:
    struct Collators;

    Culture() = default;

    std::shared_ptr<const Collators> _collators;
};

}  // namespace Engine
