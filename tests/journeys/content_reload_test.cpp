// A change of language fetches the content again and reloads the views that show it. Whatever fails on the
// way, the player is left with a dialog whose button they can tap, and that button leads back into the game.

#include "app/kit/dialogs/system_dialog_manager.h"
#include "framework/localization/game_language_manager.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using namespace testing;
using Dialogs = SystemDialogManager;

// The tests share one path: from home, change language through the settings, then wait for either
// home or a dialog. The helpers only drive the UI, so each test sets up its own server faults
// before the step that should meet them.
class ContentReload : public Journey {
protected:
    // Returns right after the tap on the language, without waiting for the reload, so the caller
    // must wait for home or a dialog next.
    void SwitchTo(std::string_view language) {
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(language);
    }

    // Waits for both the manager's state and the view, since either alone could hold before there
    // is a button to tap. The id also labels the wait.
    void WaitForDialog(const char* id) {
        WaitUntil([&] { return Get<Dialogs>()->IsShowing(id) && IsShowing("SystemDialogView"); }, id);
    }

    /// The player taps the dialog's one button, as they could see it.
    void Answer() {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(UiDriver::CanReach(Find("SystemDialogView.ButtonOne")));
        Tap("SystemDialogView.ButtonOne");
    }
};

TEST_F(ContentReload, AFetchThatFailsAfterASwitchOfLanguageCanBeRetriedIntoTheGame) {
    StartAtHome();
    // Set after the start has reached home, so it is the fetch caused by the switch that fails.
    Server().Inject("meta", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to retreive metadata");
    SwitchTo("Deutsch");
    WaitForDialog(Dialogs::FATAL_ERROR_DIALOG_ID);
    Wait(2);
    Answer();
    WaitForHome();
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
    // The retry keeps the language that was picked, although its first fetch failed.
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::German);
    EXPECT_TRUE(Shows("Kampf"));
}

TEST_F(ContentReload, AFatalErrorAfterASwitchOfLanguageCanBeRetriedIntoTheGame) {
    StartAtHome();
    SwitchTo("Deutsch");
    WaitForHome();
    Wait(2);
    // The switch to German has already completed, so this fault meets the second switch, made from
    // a language that was itself switched to.
    Server().Inject("meta", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to retreive metadata");
    SwitchTo("English");
    WaitForDialog(Dialogs::FATAL_ERROR_DIALOG_ID);
    Wait(2);
    Answer();
    WaitForHome();
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::English);
}

TEST_F(ContentReload, AConnectionFailureAfterASwitchOfLanguageIsToldInThatLanguage) {
    constexpr std::string_view ENGLISH =
        "We could not reach the server. Check your connection and try again.";
    SetLevel(30);
    StartAtHome();
    for (const std::string_view language : {"Deutsch", "日本語", "Русский"}) {
        SCOPED_TRACE(language);
        SwitchTo(language);
        WaitForHome();
        // Goes offline only once home is back, so the reload succeeds and opening the store is
        // what fails.
        Server().SetOffline(true);
        Tap("HomeView.StoreButton");
        WaitForDialog(Dialogs::CONNECTION_FAILURE_DIALOG_ID);
        EXPECT_EQ(Text("SystemDialogView.Text"), Localize("CONNECTION_FAILURE_DIALOG_TEXT"));
        // Matching Localize alone would also pass if both sides were still English.
        EXPECT_NE(Text("SystemDialogView.Text"), ENGLISH);
        EXPECT_EQ(Text("SystemDialogView.ButtonOneText"), Localize("CONNECTION_FAILURE_DIALOG_RETRY"));
        EXPECT_NE(Text("SystemDialogView.ButtonOneText"), "Retry");
        PhotographAtEveryShape(Format("ConnectionFailure_{0}", Get<GameLanguageManager>()->Language()));

        // The connection must be back before the button is tapped, because the retry has to reach
        // the store without a second tap on StoreButton.
        Server().SetOffline(false);
        Answer();
        WaitForView("StoreView");
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
        // The next pass opens the settings from home again.
        PressBack();
        WaitForHome();
    }
}

}  // namespace
}  // namespace Taviolo
