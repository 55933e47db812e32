/*
 * Keeps two tables of texts by key, one built into the app and one downloaded, and answers lookups
 * from them. `SetLanguage` marks a language as pending and takes the separators of the current
 * culture; `LoadLocalization` then loads both tables and refreshes the shared number and time
 * formatters. A successful download records its language and version and clears the pending
 * language, while a failed one empties the version, so that a later load tries again. A lookup
 * that finds no text can start a single reload if the downloaded table looks damaged.
 */
#include "framework/localization/localization_manager.h"

#include <algorithm>

#include "engine/core/culture.h"
#include "engine/core/strings.h"
#include "framework/jobs/job_executor.h"

namespace Tessark {

namespace {

/// A downloaded table without this key is taken to be damaged.
constexpr std::string_view VALIDITY_KEY = "HOME_PLAYER_LEVEL";

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16_LITTLE_ENDIAN_MARK = "\xFF\xFE";
constexpr std::string_view UTF16_BIG_ENDIAN_MARK = "\xFE\xFF";

/// Never destroyed: a number formatted on a worker reads it while the program's statics go at its exit.
AppStatic<LocalizedNumberFormatters>& TheNumberFormatters() {
    static auto& s_numberFormatters = *new AppStatic<LocalizedNumberFormatters>;
    return s_numberFormatters;
}

/// UTF-8, unless a byte-order mark says otherwise.
std::string Decode(std::string_view bytes) {
    const bool isBigEndian = bytes.starts_with(UTF16_BIG_ENDIAN_MARK);
    if (!isBigEndian && !bytes.starts_with(UTF16_LITTLE_ENDIAN_MARK)) {
        return std::string(bytes.substr(bytes.starts_with(UTF8_MARK) ? UTF8_MARK.size() : 0));
    }
    std::u16string units;
    // Both UTF-16 marks are two bytes long, so the units start at index 2, and an odd byte at the
    // end is dropped.
    for (size_t index = UTF16_BIG_ENDIAN_MARK.size(); index + 1 < bytes.size(); index += 2) {
        // The casts keep bytes from 0x80 up from turning negative and spilling into the other
        // half. After the mark FF FE, the bytes 41 00 give high 0x00 and low 0x41, the letter A.
        const auto high = static_cast<unsigned char>(bytes[isBigEndian ? index : index + 1]);
        const auto low = static_cast<unsigned char>(bytes[isBigEndian ? index + 1 : index]);
        units.push_back(static_cast<char16_t>(high << 8 | low));
    }
    return Strings::FromUtf16(units);
}

// An empty text leaves the character as it was, so a missing entry keeps the default or the one
// set before.
void TakeFirstCharacter(std::string_view text, char16_t& character) {
    if (!text.empty()) {
        character = Strings::ToUtf16(text).front();
    }
}

}  // namespace

const LocalizedNumberFormatters& LocalizationManager::NumberFormatters() {
    return *TheNumberFormatters();
}

// Call `SetLanguage` first, or the texts are English. The language stays pending, so the next
// `LoadLocalization` still downloads it.
void LocalizationManager::Initialize(Action finished) {
    LoadFallback(_pendingLanguage.value_or(GameLanguage::English), std::move(finished));
}

// With the version emptied, a late lookup cannot start a reload, and the next `LoadLocalization`
// does not take the dropped table for up to date.
void LocalizationManager::Shutdown() {
    _locKeyToText.clear();
    _locKeyToTextFallback.clear();
    _pendingLanguage.reset();
    _loadedVersion.clear();
}

// The culture of the new language must already be current. Lookups go on using the old tables
// until the next load.
void LocalizationManager::SetLanguage(GameLanguage language) {
    _pendingLanguage = language;
    SetLocalizedNumberSeparators();
}

void LocalizationManager::LoadLocalization(std::string_view contentUrl, std::string_view version, bool force,
                                           Callback<void(FetchContentResult)> finished) {
    _contentURL = contentUrl;
    // A pending language forces a load even at the same version, since the version says nothing of
    // the language.
    if (!force && !_loadedVersion.empty() && version == _loadedVersion && !_pendingLanguage) {
        finished(FetchContentResult::AlreadyUpToDate);
        return;
    }

    const GameLanguage language = _pendingLanguage.value_or(_loadedLanguage);
    const auto executor = New<SyncJobExecutor>();
    executor->Add({this, [this, language](Action done) { LoadFallback(language, done); }});
    // The version is copied because the view may no longer be valid when the download job runs.
    executor->Add({this, [this, language, version = std::string(version)](Action done) {
                       Download(language, version, done);
                   }});
    // The suffixes are themselves texts in the tables, so they can be read only once the jobs are
    // done.
    const Action loaded{this, [this, finished] {
                            SetLocalizedNumberSuffixes();
                            SetLocalizedTimeSuffixes();
                            finished(_lastFetchResult);
                        }};
    executor->Execute(loaded, true);
}

std::string LocalizationManager::Localize(std::string_view key) {
    std::optional<std::string> text = LocalizeOrNull(key);
    // An empty key is the caller's mistake and no sign of a damaged table, so it starts no reload.
    if (!text && !key.empty()) {
        ReloadIfInvalid();
    }
    return std::move(text).value_or("");
}

std::optional<std::string> LocalizationManager::LocalizeOrNull(std::string_view key) const {
    if (key.empty()) {
        LogWarning("Localize was called with a null or empty key.");
        return std::nullopt;
    }
    // The table is chosen by the key alone: a key whose downloaded text is empty counts as a miss,
    // and the built-in text is not tried.
    const TextTable& table = _locKeyToText.contains(key) ? _locKeyToText : _locKeyToTextFallback;
    if (const auto entry = table.find(key); entry != table.end() && !entry->second.empty()) {
        return entry->second;
    }
    LogWarning("No localization text found for key {0}", key);
    return std::nullopt;
}

void LocalizationManager::LoadFallback(GameLanguage language, Action finished) {
    _localizationService->GetFallback(language, {this, [this, finished](const std::string& text) {
                                                     _locKeyToTextFallback = ParseTable(text);
                                                     finished();
                                                 }});
}

void LocalizationManager::Download(GameLanguage language, const std::string& version, Action finished) {
    const auto loaded = [this, language, version, finished](const std::string& bytes) {
        _locKeyToText = ParseTable(bytes);
        _loadedLanguage = language;
        _loadedVersion = version;
        _pendingLanguage.reset();
        _lastFetchResult = FetchContentResult::NewLocalization;
        finished();
    };
    // The downloaded texts and the pending language stay as they were. The emptied version keeps
    // the next `LoadLocalization` from answering that all is up to date.
    const auto failed = [this, finished] {
        _loadedVersion.clear();
        _lastFetchResult = FetchContentResult::Error;
        finished();
    };
    // Set before the request, since a service that answers within the call would otherwise have
    // its result overwritten.
    _lastFetchResult = FetchContentResult::AlreadyUpToDate;
    _localizationService->GetLocalization(language, _contentURL, version, {this, loaded}, {this, failed});
}

bool LocalizationManager::IsUsableTextFile(std::string_view bytes) {
    // The '|' makes the whole key count, so a longer key that merely begins with the same letters
    // does not pass.
    const std::string prefix = std::string(VALIDITY_KEY) + "|";
    return std::ranges::any_of(Strings::SplitLines(Decode(bytes)),
                               [&prefix](const std::string& line) { return line.starts_with(prefix); });
}

LocalizationManager::TextTable LocalizationManager::ParseTable(std::string_view text) const {
    TextTable table;
    for (const std::string& line : Strings::SplitLines(Decode(text))) {
        // In "HELLO|a|b" the delimiter is at 5: the key is "HELLO", and the text from 6 on is
        // "a|b".
        const size_t delimiter = line.find('|');
        if (delimiter == std::string::npos) {
            LogWarning("Invalid localization format.  No '|' delimiter for {0}", line);
            continue;
        }
        table.insert_or_assign(line.substr(0, delimiter), line.substr(delimiter + 1));
    }
    return table;
}

void LocalizationManager::ReloadIfInvalid() {
    // Before the first download there is no address to reload from.
    if (_hasTriedReload || _locKeyToText.contains(VALIDITY_KEY) || _contentURL.empty() ||
        _loadedVersion.empty()) {
        return;
    }
    LogWarning("Trying to reload localization ContentURL: {0} Version: {1}", _contentURL, _loadedVersion);
    // Nothing sets this back, so a table that stays damaged causes one reload and not one for each
    // failed lookup.
    _hasTriedReload = true;
    Download(_loadedLanguage, std::string(_loadedVersion), nullptr);
}

// The separators come from the culture and not from the texts, so they can change before any
// download.
void LocalizationManager::SetLocalizedNumberSeparators() {
    const std::shared_ptr<const Culture> culture = Culture::Current();
    TakeFirstCharacter(culture->GroupSeparator, TheNumberFormatters()->ThousandsSeparator);
    TakeFirstCharacter(culture->DecimalSeparator, TheNumberFormatters()->DecimalSeparator);
}

void LocalizationManager::SetLocalizedNumberSuffixes() {
    LocalizedNumberFormatters& formatters = *TheNumberFormatters();
    // `LocalizeOrNull` logs a miss but starts no reload, and the empty text then leaves the
    // character alone.
    const auto take = [this](std::string_view key, char16_t& character) {
        TakeFirstCharacter(LocalizeOrNull(key).value_or(""), character);
    };
    take("FRACTION_SEPARATOR", formatters.FractionSeparator);
    take("RANGE_SEPARATOR", formatters.RangeSeparator);
    take("NUMBER_FORMAT_EXCESS_OVERFLOW", formatters.ExcessOverflow);
    take("CLOCK_SEPARATOR", formatters.ClockSeparator);
    take("NUMBER_FORMAT_THOUSAND_SUFFIX", formatters.AbbreviatedThousand);
    take("NUMBER_FORMAT_MILLION_SUFFIX", formatters.AbbreviatedMillion);
    take("NUMBER_FORMAT_BILLION_SUFFIX", formatters.AbbreviatedBillion);
    take("NUMBER_FORMAT_TRILLION_SUFFIX", formatters.AbbreviatedTrillion);
    take("NUMBER_FORMAT_QUINTILLION_SUFFIX", formatters.AbbreviatedQuintillion);
    take("NUMBER_FORMAT_QUADRILLION_SUFFIX", formatters.AbbreviatedQuadrillion);
}

// Unlike the single characters above, a suffix that is not found becomes empty and does not keep
// its former text.
void LocalizationManager::SetLocalizedTimeSuffixes() {
    TheNumberFormatters()->TimeSuffixDay = Strings::ToUtf16(Localize("TIME_SUFFIX_DAY"));
    TheNumberFormatters()->TimeSuffixHour = Strings::ToUtf16(Localize("TIME_SUFFIX_HOUR"));
    TheNumberFormatters()->TimeSuffixMinute = Strings::ToUtf16(Localize("TIME_SUFFIX_MINUTE"));
    TheNumberFormatters()->TimeSuffixSecond = Strings::ToUtf16(Localize("TIME_SUFFIX_SECOND"));
}

}  // namespace Tessark
