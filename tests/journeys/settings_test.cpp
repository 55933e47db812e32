// The settings and the popups that it opens: languages, account link, e-mail, privacy, support, codes and the
// deletion of an account, and the links into the game.

#include "app/settings/settings_controller.h"
#include "engine/device/preferences.h"
#include "framework/features/feature_controller.h"
#include "framework/localization/game_language_manager.h"
#include "framework/states/game_state.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/action_log.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

/// A screen for the popups to open over, until home's own takes them.
class PopupHost final : public AFeatureController {
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        FeatureInitializeFinish(context);
    }
};
REGISTER_TYPE(PopupHost);

class PopupHostState final : public AGameState {
    void Entering(const Ref<ITransitionContext>& context) override {
        CreateAndRegisterController<PopupHost>(context);
    }
};
REGISTER_TYPE(PopupHostState);

class Settings : public Journey {
protected:
    void OpenSettings() {
        Enter<PopupHostState>();
        OpenPopup<SettingsController>();
        WaitForView("SettingsView");
    }
};

TEST_F(Settings, TheSwitchesKeepTheirPreferences) {
    StartAtHome();
    OpenSettings();
    Screenshot("settings");
    EXPECT_EQ(Text("SettingsView.LanguageButton.Label"), "English");
    Tap("SettingsView.MusicToggle");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefsKeys::MUSIC_ENABLED, 1), 0);
    Tap("SettingsView.MusicToggle");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefsKeys::MUSIC_ENABLED, 0), 1);
}

TEST_F(Settings, GermanIsFetchedShownAtHomeAndKeptAfterARelaunch) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    Screenshot("language_select");
    Server().ClearCalls();
    TapText("Deutsch");
    WaitUntilGone("LanguageSelectView");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("meta"));
    EXPECT_THAT(Server().Downloads(), Contains(testing::HasSubstr("Loc_German.txt")));
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::German);
    EXPECT_EQ(Localize("SETTINGS_TITLE"), "Einstellungen");

    Restart();
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::German);
    OpenSettings();
    EXPECT_EQ(Text("SettingsView.LanguageButton.Label"), "Deutsch");
    Screenshot("settings_german");
}

TEST_F(Settings, EveryLanguageIsListedInItsOwnScriptAndTheCurrentOneOnlyCloses) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    for (const std::string name : {"English", "Français", "Deutsch", "Italiano", "日本語", "한국어",
                                   "Русский", "español", "简体中文", "正體中文", "Português (Brasil)"}) {
        EXPECT_TRUE(Shows(name)) << name;
    }
    Server().ClearCalls();
    TapText("English");
    WaitUntilGone("LanguageSelectView");
    EXPECT_TRUE(IsShowing("SettingsView"));
    EXPECT_THAT(Server().Calls(), Not(Contains("meta")));
}

}  // namespace
}  // namespace Taviolo
