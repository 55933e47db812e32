#pragma once

#include "framework/localization/game_language.h"
#include "framework/tessark.h"

namespace Tessark {

class LocalizationManager;
class SharedPrefs;

/// Picks the game's language, applies its number culture and remembers the player's choice.
class GameLanguageManager final : public Object {
public:
    void Initialize();

    GameLanguage Language() const { return _language; }
    /// The language's texts arrive with the next content fetch.
    void SetLanguage(GameLanguage language);

private:
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<LocalizationManager> _localizationManager{this};
    GameLanguage _language = GameLanguage::English;
};

}  // namespace Tessark
