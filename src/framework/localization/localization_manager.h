#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/fetch_content_result.h"
#include "framework/localization/game_language.h"
#include "framework/localization/localized_number_formatters.h"
#include "framework/logging/log.h"

namespace Tessark {

class ILocalizationService;

/// Looks up every text that the player reads: in the downloaded table, or else in the one built into the app.
class LocalizationManager final : public Object, public Loggable<LogCategory::Localization> {
public:
    static const LocalizedNumberFormatters& NumberFormatters();
    /// Whether a text file holds the key that every sound table holds.
    static bool IsUsableTextFile(std::string_view bytes);

    /// Loads the built-in texts of the pending language.
    void Initialize(Action finished);
    void Shutdown();

    /// Makes the language pending; the next `LoadLocalization` loads it.
    void SetLanguage(GameLanguage language);
    void LoadLocalization(std::string_view contentUrl, std::string_view version, bool force,
                          Callback<void(FetchContentResult)> finished);

    const std::string& LoadedVersion() const { return _loadedVersion; }
    GameLanguage LoadedLanguage() const { return _loadedLanguage; }

    /// The text as it stands, placeholders and all. A miss is logged and gives the empty text.
    std::string Localize(std::string_view key);

    /// The text with its placeholders filled: `Localize("HOME_PLAYER_LEVEL", level)`.
    template <class First, class... Rest>
    std::string Localize(std::string_view key, const First& first, const Rest&... rest) {
        return Format(Localize(key), first, rest...);
    }

    /// A miss is logged and gives none.
    std::optional<std::string> LocalizeOrNull(std::string_view key) const;

    using TextTable = std::map<std::string, std::string, std::less<>>;

    /// The texts of a text file, by key: each line is a key, the first '|' and the text. A line without '|'
    /// is skipped with a warning, and a later line of a key replaces an earlier one.
    TextTable ParseTable(std::string_view text) const;

private:
    void LoadFallback(GameLanguage language, Action finished);
    void Download(GameLanguage language, const std::string& version, Action finished);
    void ReloadIfInvalid();

    static void SetLocalizedNumberSeparators();
    void SetLocalizedNumberSuffixes();
    void SetLocalizedTimeSuffixes();

    Inject<ILocalizationService> _localizationService{this};
    std::optional<GameLanguage> _pendingLanguage;
    GameLanguage _loadedLanguage = GameLanguage::English;
    /// Empty before the first load and after a failed one.
    std::string _loadedVersion;
    std::string _contentURL;
    TextTable _locKeyToText;
    TextTable _locKeyToTextFallback;
    FetchContentResult _lastFetchResult = FetchContentResult::AlreadyUpToDate;
    bool _hasTriedReload = false;
};

/// Where the text files come from.
class ILocalizationService {
public:
    using TextLoaded = Callback<void(const std::string& bytes)>;

    virtual ~ILocalizationService() = default;

    virtual void GetLocalization(GameLanguage language, const std::string& contentUrl,
                                 const std::string& version, TextLoaded finished, Action error) = 0;
    virtual void GetFallback(GameLanguage language, TextLoaded finished) = 0;
};

}  // namespace Tessark
