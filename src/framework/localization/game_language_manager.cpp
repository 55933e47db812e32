/*
 * Applies a language in one go: the number culture, the stored preference and the pending language
 * of the texts. Starting up takes the same path, so the language worked out from the device is
 * stored too.
 */
#include "framework/localization/game_language_manager.h"

#include "engine/core/culture.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"

namespace Tessark {

namespace {

// The patterns of `Culture::PercentPositivePattern`.
constexpr int NUMBER_SPACE_SIGN = 0;
constexpr int NUMBER_SIGN = 1;
constexpr int SIGN_NUMBER = 2;
constexpr int SIGN_SPACE_NUMBER = 3;

Culture NumberCultureOf(GameLanguage language) {
    Culture culture = Culture::Named(GameLanguageUtility::GetCultureInfoName(language));
    culture.PercentSymbol = "%";
    // Percent patterns change only in their spacing: "50 %" becomes "50%", and "%50" becomes "%
    // 50".
    if (culture.PercentPositivePattern == NUMBER_SPACE_SIGN) {
        culture.PercentPositivePattern = NUMBER_SIGN;
    } else if (culture.PercentPositivePattern == SIGN_NUMBER) {
        culture.PercentPositivePattern = SIGN_SPACE_NUMBER;
    }
    return culture;
}

}  // namespace

void GameLanguageManager::Initialize() {
    SetLanguage(GameLanguageUtility::GetPreferredLanguage());
}

void GameLanguageManager::SetLanguage(GameLanguage language) {
    _language = language;
    // Must come before the call to `_localizationManager`, which reads its separators from the
    // current culture.
    Culture::SetCurrent(NumberCultureOf(language));
    _sharedPrefs->SetInt(GameLanguageUtility::LANGUAGE_PREFERENCE_KEY, static_cast<int>(language));
    _sharedPrefs->Save();
    _localizationManager->SetLanguage(language);
}

}  // namespace Tessark
