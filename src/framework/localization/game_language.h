#pragma once

#include <string>
#include <string_view>

namespace Gamedata {
struct NewsletterUrls;
}

namespace Tessark {

/// The names are part of the text files' addresses, and the values are stored.
enum class GameLanguage {
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Russian,
    Spanish,
    ChineseSimplified,
    ChineseTraditional,
    PortugueseBrazilian,
};

/// What is known of each language. An unknown value counts as English.
namespace GameLanguageUtility {

inline constexpr std::string_view LANGUAGE_PREFERENCE_KEY = "GAME_LANGUAGE_PREFERENCE";

/// The player's stored choice, or else the device's language.
GameLanguage GetPreferredLanguage();
/// `systemLanguage` is a language tag such as "de-AT" or "zh-TW".
GameLanguage GetGameLanguageFromSystemLanguage(std::string_view systemLanguage);

std::string_view GetCultureInfoName(GameLanguage language);
std::string_view GetIosPlistName(GameLanguage language);
/// The language's own name for itself.
std::string_view GetLanguageNameText(GameLanguage language);
/// The path of the built-in texts among the app's resources.
std::string GetFallbackResourcePath(GameLanguage language);
std::string GetNewsletterUrl(GameLanguage language, const Gamedata::NewsletterUrls* urls);

}  // namespace GameLanguageUtility

}  // namespace Tessark
