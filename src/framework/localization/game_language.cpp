/*
 * Maps a `GameLanguage` to its names, resource path and newsletter address, and a device's
 * language tag back to a `GameLanguage`. Both directions rest on one table whose rows stand in the
 * order of the enum's values. The preferred language is the stored choice if that is valid, or
 * else is worked out from the device's culture name. A tag that matches nothing ends as English.
 */
#include "framework/localization/game_language.h"

#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "framework/tessark.h"
#include "gamedata/all_tables.h"

namespace Tessark::GameLanguageUtility {

namespace {

using Gamedata::NewsletterUrls;

// `newsletterUrl` points to a member function, so a row says which column to read, and the address
// itself comes from the gamedata passed in later.
struct LanguageInfo {
    std::string_view cultureName;
    std::string_view plistName;
    std::string_view ownName;
    const flatbuffers::String* (NewsletterUrls::*newsletterUrl)() const;
};

/// In the order of `GameLanguage`.
constexpr std::array<LanguageInfo, 11> LANGUAGES{{
    {"en", "en", "English", &NewsletterUrls::English},
    {"fr", "fr", "Français", &NewsletterUrls::French},
    {"de", "de", "Deutsch", &NewsletterUrls::German},
    {"it", "it", "Italiano", &NewsletterUrls::Italian},
    {"ja", "ja", "日本語", &NewsletterUrls::Japanese},
    {"ko", "ko", "한국어", &NewsletterUrls::Korean},
    {"ru", "ru", "Русский", &NewsletterUrls::Russian},
    {"es", "es", "español", &NewsletterUrls::Spanish},
    {"zh", "zh_CN", "简体中文", &NewsletterUrls::ChineseSimplified},
    {"zh-Hant", "zh_TW", "正體中文", &NewsletterUrls::ChineseTraditional},
    {"pt-BR", "pt_BR", "Português (Brasil)", &NewsletterUrls::PortugueseBrazilian},
}};

// An undefined value takes row 0, English, which keeps the index inside the table.
const LanguageInfo& InfoOf(GameLanguage language) {
    return LANGUAGES[IsDefined(language) ? static_cast<size_t>(language) : 0];
}

/// Chinese with neither a script nor a region is no game language.
GameLanguage ChineseVariantOf(std::string_view variant) {
    if (variant == "Hans" || variant == "CN" || variant == "SG") {
        return GameLanguage::ChineseSimplified;
    }
    if (variant == "Hant" || variant == "TW" || variant == "HK" || variant == "MO") {
        return GameLanguage::ChineseTraditional;
    }
    return GameLanguage::English;
}

}  // namespace

GameLanguage GetPreferredLanguage() {
    // The languages start at 0, so -1 can stand for no stored choice.
    const int stored = Preferences::GetInt(LANGUAGE_PREFERENCE_KEY, -1);
    // A choice that names no language, from a damaged file, counts as no choice.
    const auto chosen = static_cast<GameLanguage>(stored);
    return stored >= 0 && IsDefined(chosen) ? chosen
                                            : GetGameLanguageFromSystemLanguage(Application::CultureName());
}

GameLanguage GetGameLanguageFromSystemLanguage(std::string_view systemLanguage) {
    // Portuguese is matched by its whole tag, as the table has no plain "pt": "pt-PT" goes on from
    // here and ends as English.
    if (systemLanguage == GetCultureInfoName(GameLanguage::PortugueseBrazilian)) {
        return GameLanguage::PortugueseBrazilian;
    }
    std::vector<std::string> subtags = Strings::Split(systemLanguage, '-');
    // Exactly two subtags remain, so `subtags[1]` can be read even for a plain "de". "zh-Hant-HK"
    // keeps "zh" and "Hant", so the script outweighs the region.
    subtags.resize(2);
    if (subtags[0] == GetCultureInfoName(GameLanguage::ChineseSimplified)) {
        return ChineseVariantOf(subtags[1]);
    }
    // The row's index is the enum's value: "de-AT" finds "de" at index 2, which is German.
    const auto found = std::ranges::find(LANGUAGES, subtags[0], &LanguageInfo::cultureName);
    return found != LANGUAGES.end() ? static_cast<GameLanguage>(found - LANGUAGES.begin())
                                    : GameLanguage::English;
}

std::string_view GetCultureInfoName(GameLanguage language) {
    return InfoOf(language).cultureName;
}

std::string_view GetIosPlistName(GameLanguage language) {
    return InfoOf(language).plistName;
}

std::string_view GetLanguageNameText(GameLanguage language) {
    return InfoOf(language).ownName;
}

std::string GetFallbackResourcePath(GameLanguage language) {
    return Format("Localization/Loc_{0}_Resources", IsDefined(language) ? language : GameLanguage::English);
}

std::string GetNewsletterUrl(GameLanguage language, const NewsletterUrls* urls) {
    return flatbuffers::GetString((Require(urls).*InfoOf(language).newsletterUrl)());
}

}  // namespace Tessark::GameLanguageUtility
