/*
 * Builds a Culture from ICU's data and holds the current one. Named resolves the name to a locale,
 * reads number symbols, date names and date patterns, the last rewritten from ICU's letters into
 * this program's, and makes the collators behind Compare. Invariant takes only its names and
 * collators from ICU and keeps the field defaults for the rest. Current and SetCurrent exchange a
 * shared pointer under one mutex, so a reader keeps its culture after another is set.
 */
#include "engine/core/culture.h"

#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>

#include <mutex>
#include <span>
#include <stdexcept>

#include "engine/core/app_static.h"
#include "engine/core/icu_text.h"
#include "engine/core/strings.h"

namespace Engine {

namespace {

using Symbols = icu::DateFormatSymbols;

// Guards the pointer only; the culture it leads to is const and is read without the lock.
std::mutex s_currentMutex;
/// Set by the game's language for one run of the app; its end puts English back. Never destroyed: formatting
/// on a worker may still read it while the program's statics go at its exit.
AppStatic<std::shared_ptr<const Culture>>& TheCurrent() {
    static auto& s_current = *new AppStatic<std::shared_ptr<const Culture>>;
    return s_current;
}

void Check(UErrorCode status) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Culture data is missing: ") + u_errorName(status));
    }
}

/// ICU would stand the machine's own locale in for one that it does not know.
icu::Locale LocaleNamed(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(Strings::Replace(name, "_", "-"), status);
    // A well-formed tag can still name an unknown language, for which ICU's three-letter code is
    // empty.
    const bool isKnown = U_SUCCESS(status) && *locale.getISO3Language() != '\0';
    return isKnown ? locale : icu::Locale::getEnglish();
}

/// Fonts seldom have the narrow no-break space.
std::string Text(const icu::UnicodeString& text) {
    return Strings::Replace(Detail::ToUtf8(text), "\u202F", "\u00A0");
}

void CopyNames(const icu::UnicodeString* source, std::span<std::string> names) {
    // The span's size decides how many names are read, so the source must hold at least that many.
    for (std::string& name : names) {
        name = Text(*source++);
    }
}

void ReadNumberSymbols(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    const std::unique_ptr<icu::NumberFormat> percent(
        icu::NumberFormat::createPercentInstance(locale, status));
    // One check covers both objects. It must come before `percent` is used, which may be null
    // after a failure.
    Check(status);
    culture.GroupSeparator = Text(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    culture.DecimalSeparator = Text(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    culture.PercentSymbol = Text(symbols.getSymbol(icu::DecimalFormatSymbols::kPercentSymbol));

    icu::UnicodeString formatted;
    // Formats a half to see where the sign goes: "50 %" gives 0, "50%" gives 1, "%50" gives 2 and
    // "% 50" gives 3. Text has already turned the narrow space into U+00A0, so one search finds
    // both kinds.
    const std::string sample = Text(percent->format(0.5, formatted));
    const bool isSpaced = Strings::Contains(sample, "\u00A0");
    if (sample.starts_with(culture.PercentSymbol)) {
        culture.PercentPositivePattern = isSpaced ? 3 : 2;
    } else {
        culture.PercentPositivePattern = isSpaced ? 0 : 1;
    }
}

void ReadDateNames(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const Symbols symbols(locale, status);
    Check(status);
    int32_t count = 0;
    CopyNames(symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE), culture.MonthNames);
    // The standalone form names a month by itself and this one goes beside a day: in Polish, May
    // is "maj" alone but "maja" in a date.
    CopyNames(symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE), culture.MonthGenitiveNames);
    CopyNames(symbols.getShortMonths(count), culture.AbbreviatedMonthNames);
    // UCAL_SUNDAY is 1 and ICU leaves entry 0 empty, so the copy starts past it.
    CopyNames(symbols.getWeekdays(count) + UCAL_SUNDAY, culture.DayNames);
    CopyNames(symbols.getShortWeekdays(count) + UCAL_SUNDAY, culture.AbbreviatedDayNames);
    culture.AmDesignator = Text(symbols.getAmPmStrings(count)[UCAL_AM]);
    culture.PmDesignator = Text(symbols.getAmPmStrings(count)[UCAL_PM]);
}

/// Our spelling of one run of a letter in an ICU date pattern.
std::string TranslateField(std::string_view run) {
    // Years and weekdays lose their length, so "y" and "yy" both become "yyyy". 'L' and 'K' keep
    // theirs under another letter, as "LLLL" becomes "MMMM". Other runs pass through, punctuation
    // and the closing quote among them.
    switch (run.front()) {
        case 'y':
            return "yyyy";
        case 'E':
        case 'c':
            return "dddd";
        case 'a':
        case 'B':
            return "tt";
        case 'L':
            return std::string(run.size(), 'M');
        case 'K':
            return std::string(run.size(), 'h');
        default:
            return std::string(run);
    }
}

std::string TranslatePattern(std::string_view pattern) {
    std::string translated;
    bool isQuoted = false;
    while (!pattern.empty()) {
        const bool isQuote = pattern.front() == '\'';
        // Quotes are taken one at a time because each flips the state; anything else is taken as a
        // whole run. Quoted text is copied untranslated, so "d 'de' MMMM" stays as it is, while
        // "EEEE, d MMMM y" becomes "dddd, d MMMM yyyy".
        const std::string_view run =
            pattern.substr(0, isQuote ? 1 : pattern.find_first_not_of(pattern.front()));
        isQuoted ^= isQuote;
        translated += isQuoted ? std::string(run) : TranslateField(run);
        pattern.remove_prefix(run.size());
    }
    return translated;
}

void ReadDatePatterns(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    Check(status);
    // The fields say only what to show; ICU chooses their order and punctuation for the locale. A
    // 'j' asks for the locale's own hour cycle, so "jm" may give "h:mm a" or "HH:mm".
    const auto patternFor = [&](std::string_view fields) {
        return TranslatePattern(Text(generator->getBestPattern(Detail::ToIcu(fields), status)));
    };
    culture.ShortDatePattern = patternFor("yMd");
    culture.LongDatePattern = patternFor("yMMMMEEEEd");
    culture.ShortTimePattern = patternFor("jm");
    culture.LongTimePattern = patternFor("jms");
    culture.MonthDayPattern = patternFor("MMMMd");
    culture.YearMonthPattern = patternFor("yMMMM");
}

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& locale,
                                            icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    Check(status);
    collator->setStrength(strength);
    return collator;
}

int Collate(const icu::Collator& collator, std::string_view left, std::string_view right) {
    UErrorCode status = U_ZERO_ERROR;
    // The lengths are passed along because a string_view need not end in a null.
    return collator.compareUTF8({left.data(), static_cast<int32_t>(left.size())},
                                {right.data(), static_cast<int32_t>(right.size())}, status);
}

}  // namespace

// Strength is set on the collator itself, so each way of comparing has its own. Tertiary strength
// tells "a" from "A"; secondary does not, but still tells "a" from "á". Copies of a Culture share
// these, so an edited copy sorts as the one it came from.
struct Culture::Collators {
    explicit Collators(const icu::Locale& locale)
        : exact(MakeCollator(locale, icu::Collator::TERTIARY)),
          ignoringCase(MakeCollator(locale, icu::Collator::SECONDARY)) {}

    std::unique_ptr<icu::Collator> exact;
    std::unique_ptr<icu::Collator> ignoringCase;
};

const Culture& Culture::Invariant() {
    // Never destroyed: every text formatted goes through it, as each line that a worker logs while the
    // program exits does.
    static const Culture& invariant = *new Culture([] {
        Culture culture;
        ReadDateNames(icu::Locale::getEnglish(), culture);
        culture._collators = std::make_shared<Collators>(icu::Locale::getRoot());
        return culture;
    }());
    return invariant;
}

Culture Culture::Named(std::string_view name) {
    const icu::Locale locale = LocaleNamed(name);
    Culture culture;
    // Keeps the name as it was asked for, even where LocaleNamed fell back to English.
    culture.Name = name;
    ReadNumberSymbols(locale, culture);
    ReadDateNames(locale, culture);
    ReadDatePatterns(locale, culture);
    culture._collators = std::make_shared<Collators>(locale);
    return culture;
}

std::shared_ptr<const Culture> Culture::Current() {
    const std::lock_guard lock(s_currentMutex);
    AppStatic<std::shared_ptr<const Culture>>& current = TheCurrent();
    // Filled on first use, and again after the value has been cleared. Named does not take this
    // mutex, so it can be called while the lock is held.
    if (!*current) {
        current = std::make_shared<Culture>(Named("en"));
    }
    return *current;
}

void Culture::SetCurrent(Culture culture) {
    const std::lock_guard lock(s_currentMutex);
    // Replaces the pointer and not the object, so cultures already handed out stay unchanged.
    TheCurrent() = std::make_shared<Culture>(std::move(culture));
}

int Culture::Compare(std::string_view left, std::string_view right) const {
    return Collate(*_collators->exact, left, right);
}

int Culture::CompareIgnoreCase(std::string_view left, std::string_view right) const {
    return Collate(*_collators->ignoringCase, left, right);
}

}  // namespace Engine
