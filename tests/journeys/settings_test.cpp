// The settings and the popups that it opens: languages, account link, e-mail, privacy, support, codes and the
// deletion of an account, and the links into the game.

#include <array>

#include "app/account_link/account_link_view.h"
#include "app/browser/in_app_browser_game_state.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/model/account_actions.h"
#include "app/services/app_rating_controller.h"
#include "app/services/deep_link_handler.h"
#include "app/services/graphics_settings.h"
#include "app/services/helpdesk_controller.h"
#include "app/services/notification_controller.h"
#include "app/settings/settings_controller.h"
#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "engine/device/web_view.h"
#include "engine/scene/loader_thread.h"
#include "engine/scene/runtime.h"
#include "engine/text/font.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "framework/badges/badge.h"
#include "framework/device/local_notifications.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/fonts/font_manager.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"
#include "framework/prefs/account_prefs.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/account_deletion/player_deletion_controller.h"
#include "home/account_deletion/player_deletion_view.h"
#include "home/model/alert_text_actions.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/logins.h"
#include "sandbox/settings/account_link.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "social/pvp/services/multiplayer_recovery.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/journey.h"
#include "support/kept_battle_files.h"
#include "support/sample_gamedata.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"

namespace Taviolo {

class HomeGameState;
class InitialGameState;

namespace {

using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view URI_KEY = PlayerPrefsKeys::DEEP_LINK_PREF_KEY;

/// Keeps what a screen that is still to be built was entered with.
AppStatic<std::vector<std::pair<std::string, Ref<ITransitionContext>>>> s_enteredStandIns;

class StandInState final : public AGameState {
public:
    explicit StandInState(std::string name) : _name(std::move(name)) {}

    void Entering(const Ref<ITransitionContext>& context) override {
        s_enteredStandIns->emplace_back(_name, context);
        UncoverWithoutAController();
    }

private:
    std::string _name;
};

template <class TState>
void StandInUnlessBuilt() {
    if (!TypeOf<TState>().CanCreate()) {
        TypeOf<TState>().SetFactory(
            [](Container* scope) -> Ref<Object> { return New<StandInState>(TypeOf<TState>().Name()); });
    }
}

class Settings : public Journey {
protected:
    Settings() {
        StandInUnlessBuilt<StoreGameState>();
        StandInUnlessBuilt<PackOpeningGameState>();
        StandInUnlessBuilt<UnitAbilityUpgradeGameState>();
    }

    void OpenSettings() {
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
    }

    /// What the other device of the account shows, and the id of the account that its code hands over.
    struct OtherDevice {
        std::string Code;
        std::string AnonId;
    };

    /// From home, the settings' account link, with the code that the other device shows typed in to be
    /// sent.
    OtherDevice TypeTheOtherDevicesCode() {
        OtherDevice other;
        Server().Edit([&other](World& world) {
            other.Code = Sandbox::AccountLink::OtherDeviceLinkCode(world);
            other.AnonId = Sandbox::AccountLink::SecondAccountAnonId(world);
        });
        OpenSettings();
        Tap("SettingsView.AccountLinkButton");
        Tap("AccountLinkView.EnterCodeButton");
        TypeInto("AccountLinkView.EnterCodeInputField", other.Code);
        return other;
    }

    /// The characters of a text, its tags left out, that the font cannot draw, each once.
    static void AddMissingGlyphs(std::string_view text, const Font& font, std::string& missing) {
        bool inTag = false;
        for (const char32_t character : Strings::ToCodePoints(text)) {
            inTag = character == U'<' || (inTag && character != U'>');
            const std::string each = Strings::FromCodePoint(character);
            if (!inTag && character > U' ' && character != U'>' && !font.HasGlyph(character) &&
                missing.find(each) == std::string::npos) {
                missing += each;
            }
        }
    }

    /// The characters of the shown texts that their fonts cannot draw.
    std::string MissingGlyphs(std::string_view path) {
        std::string missing;
        for (const Ref<TextGraphic>& label : FindAll<TextGraphic>(path)) {
            AddMissingGlyphs(label->Text(), *label->GetFont(), missing);
        }
        return missing;
    }

    /// The characters of every text of the language chosen, as the content server serves them, that the
    /// language's font cannot draw, with the key of a text that holds each: what no tour reaches shows a box
    /// as readily.
    std::string MissingGlyphsOfEveryText() {
        const GameLanguage language = Get<GameLanguageManager>()->Language();
        const Ref<Font> primary = UI::FontManager::Instance()->GetPrimaryFontAsset();
        const Ref<Font> font = primary ? primary : Font::Default();
        const std::string file =
            Files::Read(std::filesystem::path(TAVIOLO_BUILD_DIR) / "content/localization" /
                        ("Loc_" + EnumToString(language) + ".txt"));
        std::string missing;
        for (const auto& [key, text] : Get<LocalizationManager>()->ParseTable(file)) {
            const size_t before = missing.size();
            AddMissingGlyphs(text, *font, missing);
            if (missing.size() != before) {
                missing += " (" + key + ") ";
            }
        }
        return missing;
    }

    /// Notes every state entered from now on, with its context.
    void WatchStates() {
        Get<GameStateMachine>()->StateEntering.Add(
            {Unowned, [](const Ref<AGameState>& state, const Ref<ITransitionContext>& context) {
                 if (!Is<StandInState>(state)) {
                     s_enteredStandIns->emplace_back(state->GetType().Name(), context);
                 }
             }});
    }

    /// As the phone hands the game a link when it comes back to it.
    void OpenLink(std::string_view uri) {
        Preferences::SetString(URI_KEY, uri);
        Dispatch(DApplicationFocusAction{.Focus = true});
    }

    void FollowLink(std::string_view uri) {
        OpenLink(uri);
        Settle();
    }

    /// The phone's e-mail checks, held from now on until the driver lets them go.
    HeldWait EmailChecks() {
        Plugins().CentralServices->HoldsEmailChecks = true;
        return {.What = "the e-mail check",
                .Held = [this] { return Plugins().CentralServices->HeldEmailChecks(); },
                .Answer =
                    [this] {
                        Plugins().CentralServices->HoldsEmailChecks = false;
                        Plugins().CentralServices->AnswerHeldEmailChecks();
                    }};
    }

    std::string EnteredStandIn() { return s_enteredStandIns->empty() ? "" : s_enteredStandIns->back().first; }

    template <class T>
    Ref<T> EnteredContext() const {
        return s_enteredStandIns->empty() ? nullptr : Cast<T>(s_enteredStandIns->back().second);
    }

    /// Every line of every category, so that no level can hide a secret from the check.
    void LogEverything() { Log::SetDefaultLogLevel(LogLevel::Info); }

    std::vector<std::string> AuthTokens() {
        std::vector<std::string> tokens;
        Server().Edit([&tokens](World& world) {
            const auto& known = world.Memory<Sandbox::Logins>().Tokens;
            tokens.assign(known.begin(), known.end());
        });
        return tokens;
    }

    void ExpectNoLineHolds(const std::vector<std::string>& secrets) {
        for (const std::string& secret : secrets) {
            ASSERT_FALSE(secret.empty());
            for (const std::string& line : _log) {
                EXPECT_THAT(line, Not(HasSubstr(secret))) << "a log line holds a secret";
            }
        }
    }

    std::vector<std::string> _log;
    LogHook _logHook{[this](LogSeverity, std::string_view text) { _log.emplace_back(text); }};
};

TEST_F(Settings, TheSwitchesKeepTheirPreferences) {
    StartAtHome();
    const auto log = Watch<DSettingsViewAction, DSocialPvpPlayerAvailabilityStatus>();
    Server().ClearCalls();
    OpenSettings();
    EXPECT_TRUE(log->Actions.empty());
    EXPECT_THAT(Server().Calls(), Not(Contains("update_player_availability")));
    PhotographAtEveryShape("Settings");
    EXPECT_FALSE(IsShowing("SettingsView.HowToDisablePushNotesContainer"));
    Tap("SettingsView.PushNotesToggle");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefsKeys::NOTIFICATIONS_ENABLED, 1), 0);
    EXPECT_TRUE(IsShowing("SettingsView.HowToDisablePushNotesContainer"));
    Tap("SettingsView.PushNotesToggle");
    EXPECT_FALSE(IsShowing("SettingsView.HowToDisablePushNotesContainer"));
    Tap("SettingsView.GraphicsTabs/Tab[2]");
    EXPECT_EQ(GraphicsSettings::Current(), Serverproto::LOW_GRAPHICS_SETTING);
    EXPECT_EQ(Text("SettingsView.LanguageButton.Label"), "English");
    Tap("SettingsView.MusicToggle");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefsKeys::MUSIC_ENABLED, 1), 0);
    Tap("SettingsView.MusicToggle");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefsKeys::MUSIC_ENABLED, 0), 1);
    EXPECT_FALSE(IsShowing("SettingsView.DeleteAcccountButton"));
}

TEST_F(Settings, ClosedSettingsAreGoneOnceTheirEmailCheckIsAnswered) {
    // The e-mail check is offered from this level on.
    SetLevel(30);
    StartAtHome();
    for (int visit = 0; visit < 3; ++visit) {
        OpenSettings();
        PressBack();
        WaitUntilGone("SettingsView");
    }
    Wait(1);
    EXPECT_EQ(LiveObjectCounts()["Taviolo::SettingsController"], 0);
}

TEST_F(Settings, GermanIsFetchedShownAtHomeAndKeptAfterARelaunch) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    PhotographAtEveryShape("LanguageSelect");
    Server().ClearCalls();
    TapText("Deutsch");
    WaitForHome();
    PhotographAtEveryShape("GermanHome");
    EXPECT_THAT(Server().Calls(), Contains("meta"));
    EXPECT_THAT(Server().Downloads(), Contains(HasSubstr("Loc_German.txt")));
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::German);
    EXPECT_EQ(Localize("SETTINGS_TITLE"), "Einstellungen");
    EXPECT_TRUE(Shows("Kampf"));

    Restart();
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::German);
    EXPECT_TRUE(Shows("Kampf"));
    OpenSettings();
    EXPECT_EQ(Text("SettingsView.LanguageButton.Label"), "Deutsch");
}

// The content of a new language cannot be fetched, and the fatal dialog is confirmed while the way home still
// waits for the player's record: once that has come, the app starts again from its beginning, and not at the
// home that was asked for before the error.
TEST_F(Settings, AFatalErrorConfirmedOnTheWayHomeStartsTheAppAgainOnceTheWayIsDone) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    // The socket was lost meanwhile, so the record is read again on the way, and it comes slowly.
    Dispatch(DWsTransportClosedAction{});
    Server().Inject("meta", Fault::Fail(Serverproto::Error));
    Server().Inject("player", Fault::Delay(TimeSpan::FromSeconds(5)));
    ExpectError("Failed to retreive metadata");
    Server().ClearCalls();
    TapText("Deutsch");
    WaitUntil(
        [this] {
            return Get<SystemDialogManager>()->IsShowing(SystemDialogManager::FATAL_ERROR_DIALOG_ID) &&
                   View("SystemDialogView");
        },
        "the fatal dialog");
    ASSERT_TRUE(Get<GameStateMachine>()->IsExiting()) << "the record is still on its way";
    Tap("SystemDialogView.ButtonOne");

    WaitForHome();
    EXPECT_THAT(Server().Calls(), Contains("auth_token"));
    EXPECT_FALSE(Get<SystemDialogManager>()->IsAnyDialogShowing());
}

TEST_F(Settings, EveryLanguageIsListedInItsOwnScriptAndShownWithoutMissingGlyphs) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    EXPECT_EQ(MissingGlyphs("LanguageSelectView"), "");
    Server().ClearCalls();
    TapText("English");
    WaitUntilGone("LanguageSelectView");
    EXPECT_TRUE(IsShowing("SettingsView"));
    EXPECT_THAT(Server().Calls(), Not(Contains("meta")));
    EXPECT_EQ(MissingGlyphsOfEveryText(), "");

    for (const std::string& name :
         std::vector<std::string>{"Français", "Italiano", "日本語", "한국어", "Русский", "español",
                                  "简体中文", "正體中文", "Português (Brasil)", "Deutsch"}) {
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(name);
        WaitForHome();
        EXPECT_EQ(MissingGlyphs("HomeView"), "") << name;
        OpenSettings();
        EXPECT_EQ(Text("SettingsView.LanguageButton.Label"), name);
        EXPECT_EQ(MissingGlyphs("SettingsView"), "") << name;
        EXPECT_EQ(MissingGlyphsOfEveryText(), "") << name;
        EXPECT_NE(Localize("SETTINGS_TITLE"), "Settings") << name;
        Screenshot("Settings_" + EnumToString(Get<GameLanguageManager>()->Language()));
    }
}

TEST_F(Settings, ALinkOpensATowerMapAndTheStoreOnceItIsUnlocked) {
    SetLevel(8);
    StartAtHome();
    // The sandbox has no tower 5, so the tower screen asks for that map and goes back home.
    ExpectError("Tower Initialize failed.");
    FollowLink("x://DeepLink/12?5:9");
    WaitForHome();
    const auto towers = Server().LastRequest<serverproto::TowerRequest>("tower");
    ASSERT_EQ(towers.towers_def_ids_size(), 1);
    EXPECT_EQ(towers.towers_def_ids(0), 5u);
    const auto statuses = Server().LastRequest<serverproto::TowerStatusRequest>("tower_status");
    ASSERT_EQ(statuses.towers_size(), 1);
    EXPECT_EQ(statuses.towers(0).tower_id(), 5u);
    EXPECT_EQ(statuses.towers(0).map_id(), 9u);
    EXPECT_EQ(Preferences::GetString(URI_KEY), "");
}

TEST_F(Settings, ATappedEnergyNotificationOpensTheHeroesNextBattle) {
    StartAtHome();
    const std::string next =
        std::to_string(Get<GamedataDomainController>()->Constants().HeroCampaign()) + ":next:next";
    LocalNotifications::Manager::Instance()->ScheduleNotification(
        1, "Energy", "", static_cast<int>(LocalNotificationType::PveEnergyFull),
        {{ANotificationController::LOCATION_KEY, "Campaign"},
         {ANotificationController::SUB_LOCATION_KEY, next}},
        1);
    WaitUntil([] { return Phone().Notifications.Shown().contains(0); }, "the notification");
    ASSERT_TRUE(Phone().Notifications.Open(0));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    EXPECT_THAT(Server().Calls(), Contains("campaign_detail"));
    EXPECT_FALSE(Phone().Notifications.Shown().contains(0));
}

TEST_F(Settings, AStoreLinkWaitsForTheStoreToBeUnlocked) {
    SetLevel(1);
    StartAtHome();
    s_enteredStandIns->clear();
    WatchStates();
    FollowLink("x://deeplink/Store?31010");
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_EQ(EnteredStandIn(), "");
    EXPECT_EQ(Preferences::GetString(URI_KEY), "");

    Server().Edit([](World& world) { world.Player().set_level(2); });
    Wait(1);
    FollowLink("x://deeplink/Store?31010");
    WaitUntil([this] { return EnteredStandIn() == "StoreGameState"; }, "the store");
    const auto store = EnteredContext<StoreGameState::DeepLinkToItemContext>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->ItemId, 31010u);
}

TEST_F(Settings, BadLinksLeaveThePlayerAtHomeAndAreForgotten) {
    StartAtHome();
    Log::SetLogLevel(LogCategory::DeepLink, LogLevel::Info);
    const std::pair<const char*, const char*> links[] = {
        {"x://deeplink", "Deep Link URI does not have a valid Path"},
        {"x://deeplink/Nowhere", "Invalid deep link location dispatched: INVALID"},
        {"x://deeplink/UnitDetails?abc", "Unable to navigate to Unit Details with sublocation abc"},
    };
    ExpectError("Invalid deep link location dispatched: INVALID");
    for (const auto& [link, line] : links) {
        _log.clear();
        FollowLink(link);
        EXPECT_TRUE(IsIn<HomeGameState>()) << link;
        EXPECT_EQ(Preferences::GetString(URI_KEY), "") << link;
        EXPECT_THAT(_log, Contains(HasSubstr(line))) << link;
    }
}

// A link's screen waits for what it needs under the link's scrim: on a slow network no tap on home reaches a
// button until the way on shows, from the answer to the prompt it brings, and a popup that opens meanwhile
// leaves the scrim up.
TEST_F(Settings, AnExpeditionLinkWaitsForItsDefinitionUnderItsScrim) {
    SetLevel(20);
    StartAtHome();
    const Vector2 settings = UiDriver::PointOn(Find("HudView.SettingsButton"));
    const std::string prompt = Localize("RAID_SELECT_EXPEDITION_NOT_IN_CLUB_WARNING");
    Server().Inject("get_expedition_definition", Fault::Delay(TimeSpan::FromSeconds(1)));
    OpenLink("x://deeplink/Expeditions");
    TapUnderTheScrimUntil([&] { return Shows(prompt); }, settings, "the prompt to join a club");
    TapText(Localize("DIALOG_CANCEL"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));

    OpenAPopupUnderALateAnswer(
        {.Call = "get_expedition_definition"}, [&] { OpenLink("x://deeplink/Expeditions"); }, settings);
    WaitForText(prompt);
    TapText(Localize("DIALOG_CANCEL"));
    CloseTheMessagesPopup();
    EXPECT_FALSE(View("SettingsView")) << "a tap under the link's scrim opened the settings";
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(IsIn<HomeGameState>());

    // A read that fails says nothing and leaves home as it was, its scrim gone.
    Server().Inject("get_expedition_definition", Fault::Fail(Serverproto::BadRequest));
    ExpectError("couldn't load club expedition, failed with error code");
    FollowLink("x://deeplink/Expeditions");
    EXPECT_FALSE(Shows(prompt));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(UiDriver::CanReach(Find("HudView.SettingsButton")));
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(Settings, TheFirstDeviceGivesACodeAndVerifiesTheOther) {
    LogEverything();
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.AccountLinkButton");
    WaitForView("AccountLinkView");
    PhotographAtEveryShape("AccountLink");
    Tap("AccountLinkView.GenerateCodeButton");
    EXPECT_THAT(Server().Calls(), Contains("generate_account_link_code"));
    const std::string code = Text("AccountLinkView.GeneratedCodeLabel");
    EXPECT_FALSE(code.empty());
    Screenshot("AccountLinkCode");

    Wait(static_cast<float>(Sandbox::AccountLink::TYPING_TIME.TotalSeconds()) + 1);
    WaitUntil([this] { return IsShowing("AccountLinkView.VerifyCodeInputWindow"); },
              "the verification input");
    std::string verifyCode;
    Server().Edit(
        [&verifyCode](World& world) { verifyCode = Sandbox::AccountLink::OtherDeviceVerifyCode(world); });
    TypeInto("AccountLinkView.EnterVerificationCodeInputField", verifyCode);
    Tap("AccountLinkView.VerifyCodeSubmitButton");
    EXPECT_THAT(Server().Calls(), Contains("verify_account_link_code"));
    EXPECT_TRUE(IsShowing("AccountLinkView.PrimaryAccountCompletionWindow"));
    // The used code no longer runs out under the completion.
    Skip(TimeSpan::FromMinutes(11));
    Wait(1);
    EXPECT_FALSE(Shows(Localize("ACCOUNT_LINK_CODE_EXPIRED")));
    EXPECT_TRUE(IsShowing("AccountLinkView.PrimaryAccountCompletionWindow"));
    Tap("AccountLinkView.PrimaryAccountCompletionButton");
    WaitUntilGone("AccountLinkView");
    ExpectNoLineHolds({code, verifyCode});
}

TEST_F(Settings, TheSecondDeviceTakesTheAccountAndKeepsItThroughAKill) {
    LogEverything();
    StartAtHome();
    const auto [code, anonId] = TypeTheOtherDevicesCode();
    Tap("AccountLinkView.EnterCodeSubmitButton");
    EXPECT_THAT(Server().Calls(), Contains("enter_account_link_code"));
    const std::string verifyCode = Text("AccountLinkView.GeneratedVerificationCodeLabel");
    EXPECT_FALSE(verifyCode.empty());
    Wait(static_cast<float>(Sandbox::AccountLink::TYPING_TIME.TotalSeconds()) + 1);
    WaitUntil([this] { return IsShowing("AccountLinkView.SecondaryAccountCompletionWindow"); },
              "the completion");
    EXPECT_EQ(SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID), anonId);
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefsKeys::CACHED_DEVICE_ID));
    Skip(TimeSpan::FromMinutes(11));
    Wait(1);
    EXPECT_FALSE(Shows(Localize("ACCOUNT_LINK_VERIFICATION_CODE_EXPIRED")));
    EXPECT_TRUE(IsShowing("AccountLinkView.SecondaryAccountCompletionWindow"));

    Kill();
    Server().ClearCalls();
    Launch();
    WaitForHome();
    EXPECT_EQ(Server().LastRequest<Serverproto::AuthTokenRequest>("auth_token").anon_id(), anonId);
    EXPECT_EQ(Server().Player().username(), "Marrowind");
    std::vector<std::string> secrets = AuthTokens();
    ASSERT_FALSE(secrets.empty());
    secrets.insert(secrets.end(), {code, verifyCode, anonId});
    ExpectNoLineHolds(secrets);
}

// A hand-over that names no account links nothing: the device says so and stays signed in as it was, rather
// than restart into its own account as if it were the other one.
TEST_F(Settings, AHandOverWithoutAnAccountSaysTheLinkFailed) {
    StartAtHome();
    const std::string ownId = SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID).value_or("");
    ASSERT_FALSE(ownId.empty());
    TypeTheOtherDevicesCode();
    Tap("AccountLinkView.EnterCodeSubmitButton");
    ASSERT_TRUE(IsShowing("AccountLinkView.GenerateVerifyCodeWindow"));
    ExpectError("Account link handed over no account");
    Dispatch(DAccountLinkCodeVerifiedDynamicMessageAction{""});
    WaitForText(Localize("ACCOUNT_LINK_RPC_ERROR_GENERIC"));
    EXPECT_FALSE(IsShowing("AccountLinkView.SecondaryAccountCompletionWindow"));
    EXPECT_FALSE(IsShowing("AccountLinkView.GenerateVerifyCodeWindow"));
    EXPECT_EQ(SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID).value_or(""), ownId);
}

// The code is typed as a phone's keyboard types it: in small letters, with a blank after it.
TEST_F(Settings, ALinkCodeTypedInSmallLettersWithABlankIsTaken) {
    StartAtHome();
    const auto [code, anonId] = TypeTheOtherDevicesCode();
    std::string typed = code;
    std::ranges::transform(typed, typed.begin(), [](unsigned char c) { return std::tolower(c); });
    ASSERT_NE(typed, code);
    TypeInto("AccountLinkView.EnterCodeInputField", typed + " ");
    Tap("AccountLinkView.EnterCodeSubmitButton");
    EXPECT_TRUE(IsShowing("AccountLinkView.GenerateVerifyCodeWindow"));
    EXPECT_FALSE(Text("AccountLinkView.GeneratedVerificationCodeLabel").empty());
    EXPECT_FALSE(Shows(Localize("RPC_ERROR_ACCOUNT_LINK_CODE_DOES_NOT_EXIST")));
}

TEST_F(Settings, ALinkedIdThatCannotBeWrittenIsKeptAndWrittenAtTheNextStart) {
    StartAtHome();
    const auto [code, anonId] = TypeTheOtherDevicesCode();
    Tap("AccountLinkView.EnterCodeSubmitButton");
    AllowErrors();
    {
        const Files::SimulatedFullDisk fullDisk;
        Wait(static_cast<float>(Sandbox::AccountLink::TYPING_TIME.TotalSeconds()) + 1);
        WaitUntil([this] { return IsShowing("AccountLinkView.SecondaryAccountCompletionWindow"); },
                  "the completion");
    }
    EXPECT_EQ(Preferences::GetString(PlayerPrefsKeys::CACHED_DEVICE_ID), anonId);

    Quit();
    Server().ClearCalls();
    LaunchToHome();
    EXPECT_EQ(Server().LastRequest<Serverproto::AuthTokenRequest>("auth_token").anon_id(), anonId);
    EXPECT_EQ(SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID), anonId);
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefsKeys::CACHED_DEVICE_ID));
}

// On a slow network each step of a link waits under its scrim: a popup that opens meanwhile leaves it up, and
// a second tap asks for no second code.
TEST_F(Settings, APopupThatOpensWhileALinksCodeIsOnItsWayLeavesItsScrimUp) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.AccountLinkButton");
    WaitForView("AccountLinkView");
    const std::string generate = "AccountLinkView.GenerateCodeButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "generate_account_link_code"}, [&] { Tap(generate); }, UiDriver::PointOn(Find(generate)));
    CloseTheMessagesPopup();
    EXPECT_FALSE(Text("AccountLinkView.GeneratedCodeLabel").empty());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Settings, APopupThatOpensWhileTheOtherDevicesCodeIsVerifiedLeavesItsScrimUp) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.AccountLinkButton");
    Tap("AccountLinkView.GenerateCodeButton");
    Wait(static_cast<float>(Sandbox::AccountLink::TYPING_TIME.TotalSeconds()) + 1);
    WaitUntil([this] { return IsShowing("AccountLinkView.VerifyCodeInputWindow"); },
              "the verification input");
    std::string verifyCode;
    Server().Edit(
        [&verifyCode](World& world) { verifyCode = Sandbox::AccountLink::OtherDeviceVerifyCode(world); });
    TypeInto("AccountLinkView.EnterVerificationCodeInputField", verifyCode);
    const std::string submit = "AccountLinkView.VerifyCodeSubmitButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "verify_account_link_code"}, [&] { Tap(submit); }, UiDriver::PointOn(Find(submit)));
    CloseTheMessagesPopup();
    EXPECT_TRUE(IsShowing("AccountLinkView.PrimaryAccountCompletionWindow"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

// The second device enters the first one's code on a slow network.
TEST_F(Settings, APopupThatOpensWhileAnEnteredCodeIsCheckedLeavesItsScrimUp) {
    StartAtHome();
    TypeTheOtherDevicesCode();
    const std::string submit = "AccountLinkView.EnterCodeSubmitButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "enter_account_link_code"}, [&] { Tap(submit); }, UiDriver::PointOn(Find(submit)));
    CloseTheMessagesPopup();
    EXPECT_FALSE(Text("AccountLinkView.GeneratedVerificationCodeLabel").empty());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Settings, AnExpiredCodeIsAnnouncedOnceAndARefusedOneByItsError) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.AccountLinkButton");
    Tap("AccountLinkView.GenerateCodeButton");
    const std::string expired = Localize("ACCOUNT_LINK_CODE_EXPIRED");
    Skip(TimeSpan::FromMinutes(11));
    WaitForText(expired);
    TapText(Localize("DIALOG_OK"));
    Wait(1);
    EXPECT_FALSE(Shows(expired));
    EXPECT_FALSE(IsShowing("AccountLinkView.GenerateCodeWindow"));

    Server().Inject("enter_account_link_code", Fault::Fail(Serverproto::AccountLinkCodeDoesNotExist));
    ExpectError("Error entering account link code");
    Tap("AccountLinkView.EnterCodeButton");
    TypeInto("AccountLinkView.EnterCodeInputField", "NOPE42");
    Tap("AccountLinkView.EnterCodeSubmitButton");
    WaitForText(Localize("RPC_ERROR_ACCOUNT_LINK_CODE_DOES_NOT_EXIST"));
}

TEST_F(Settings, AnEmailIsConnectedWithASixDigitPin) {
    LogEverything();
    StartAtHome();
    OpenSettings();
    EXPECT_EQ(Text("SettingsView.ConnectEmailButton.Label"), Localize("EMAIL_CONNECT_NOT_FINISHED"));
    Tap("SettingsView.ConnectEmailButton");
    WaitForView("EmailConnectView");
    PhotographAtEveryShape("EmailConnect");
    // Send is greyed until it has an address and the box is ticked; a tap says which is missing.
    Tap("EmailConnectView.SendEmailButton");
    WaitForText(Localize("EMAIL_CONNECT_SEND_NEEDS_EMAIL"));
    TypeInto("EmailConnectView.EmailInputLabel", "quill.rider@example.com");
    Tap("EmailConnectView.SendEmailButton");
    WaitForText(Localize("EMAIL_CONNECT_SEND_NEEDS_OPT_IN"));
    EXPECT_EQ(CallsOf("set_last_known_email_connect_state"), 0u);
    Tap("EmailConnectView.OptInToggle");
    Tap("EmailConnectView.SendEmailButton");
    EXPECT_EQ(Server()
                  .LastRequest<Serverproto::SetLastKnownEmailConnectStateRequest>(
                      "set_last_known_email_connect_state")
                  .state(),
              Serverproto::EMAIL_CONNECT_REQUESTED);
    TypeInto("EmailConnectView.PinInputLabel", "48213");
    EXPECT_FALSE(Cast<Button>(Find("EmailConnectView.LinkPinButton"))->IsInteractable());
    Tap("EmailConnectView.LinkPinButton");
    WaitForText(Localize("EMAIL_CONNECT_LINK_NEEDS_PIN"));
    TypeInto("EmailConnectView.PinInputLabel", "482137");
    Tap("EmailConnectView.LinkPinButton");
    EXPECT_EQ(Server().Player().last_known_email_connect_state(), Serverproto::EMAIL_CONNECT_VERIFIED);
    EXPECT_TRUE(IsShowing("EmailConnectView.FinishConfirmationNode"));
    Tap("EmailConnectView.CloseHandlers[0]");
    WaitUntilGone("EmailConnectView");
    EXPECT_EQ(Text("SettingsView.ConnectEmailButton.Label"), Localize("EMAIL_CONNECT_FINISHED"));
    ExpectNoLineHolds({"quill.rider@example.com", "482137"});
}

// Only a verified address is linked: one whose PIN was sent but not yet typed, or typed wrong, still offers
// to link it, on the settings screen that opened the popup and on every later one.
TEST_F(Settings, AnAddressWhosePinIsNotVerifiedDoesNotReadAsLinked) {
    StartAtHome();
    OpenSettings();
    const std::string label = "SettingsView.ConnectEmailButton.Label";
    Tap("SettingsView.ConnectEmailButton");
    WaitForView("EmailConnectView");
    TypeInto("EmailConnectView.EmailInputLabel", "quill.rider@example.com");
    Tap("EmailConnectView.OptInToggle");
    Tap("EmailConnectView.SendEmailButton");
    ASSERT_TRUE(IsShowing("EmailConnectView.PinInputLabel"));
    EXPECT_EQ(Text(label), Localize("EMAIL_CONNECT_NOT_FINISHED")) << "the PIN has only been sent";

    TypeInto("EmailConnectView.PinInputLabel", "000000");
    Tap("EmailConnectView.LinkPinButton");
    WaitForText(Localize("EMAIL_CONNECT_INCORRECT_PIN_ERROR"));
    EXPECT_EQ(Text(label), Localize("EMAIL_CONNECT_NOT_FINISHED"));
    Tap("EmailConnectView.ErrorCloseButton");
    Tap("EmailConnectView.CloseHandlers[0]");
    WaitUntilGone("EmailConnectView");
    PressBack();
    WaitUntilGone("SettingsView");

    OpenSettings();
    WaitUntil([&] { return IsInteractable("SettingsView.ConnectEmailButton"); }, "the e-mail state");
    EXPECT_EQ(Text(label), Localize("EMAIL_CONNECT_NOT_FINISHED")) << "a PIN was sent, none verified";
}

// The first address earns the account its lifetime reward, through the inbox that the finish page leads to;
// an account that holds it is thanked for another address and sent nothing more.
TEST_F(Settings, TheFirstEmailSendsItsGiftToTheInboxAndASecondIsOnlyThanked) {
    SetLevel(5);
    StartAtHome();
    const uint64_t badge = Get<GamedataDomainController>()->Constants().EmailConnectLifetimeReward();
    ASSERT_NE(badge, 0u);
    const auto connect = [this](std::string_view address) {
        OpenSettings();
        Tap("SettingsView.ConnectEmailButton");
        WaitForView("EmailConnectView");
        TypeInto("EmailConnectView.EmailInputLabel", address);
        Tap("EmailConnectView.OptInToggle");
        Tap("EmailConnectView.SendEmailButton");
        TypeInto("EmailConnectView.PinInputLabel", "482137");
        Tap("EmailConnectView.LinkPinButton");
        Settle();
    };
    connect("quill.rider@example.com");
    ASSERT_TRUE(IsShowing("EmailConnectView.FinishConfirmationNode"));
    Tap("EmailConnectView.FinishConfirmOKButton");
    WaitForView("InboxView");
    Settle();
    const std::string subject = Localize("INBOX_SUBJECT_EMAIL_CONNECT");
    ASSERT_TRUE(Shows(subject)) << "the finish page promised a gift in the inbox";
    TapText(subject);
    WaitForView("InboxMessagePopupView");
    PhotographAtEveryShape("InboxMessagePopupView_EmailGift");
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(badge), 1);
    Tap("HudView.BackButton");
    WaitForView("SettingsView");
    Settle();
    EXPECT_FALSE(IsShowing("EmailConnectView")) << "the link was finished, and the way back reopened it";
    PressBack();
    WaitUntilGone("SettingsView");

    connect("quill.rider@example.org");
    EXPECT_TRUE(IsShowing("EmailConnectView.Finish2ndTimeConfirmationNode"));
    EXPECT_FALSE(IsShowing("EmailConnectView.FinishConfirmationNode"));
    PhotographAtEveryShape("EmailConnect_LinkedAgain");
    Tap("EmailConnectView.CloseHandlers[0]");
    WaitUntilGone("EmailConnectView");
    Server().Edit([badge](World& world) { EXPECT_EQ(Sandbox::CountOf(world, badge), 1); });
    Server().Edit([](World& world) {
        const auto& messages = world.Record<Serverproto::InboxMessagesResponse>("inbox.messages").messages();
        EXPECT_EQ(std::ranges::count_if(messages, [](const auto& m) { return m.id() == "email-connect"; }), 1)
            << "a second address earned a second gift";
    });
}

// "I have a PIN" is offered only once a PIN has been sent to an address that the device keeps: the PIN is
// checked with that address, and without one its Link button would send nothing.
TEST_F(Settings, APinCanBeTypedLaterOnlyForAnAddressItWasSentTo) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.ConnectEmailButton");
    WaitForView("EmailConnectView");
    EXPECT_FALSE(IsShowing("EmailConnectView.EnterPinShortcutButton")) << "no PIN was sent anywhere";
    TypeInto("EmailConnectView.EmailInputLabel", "quill.rider@example.com");
    Tap("EmailConnectView.OptInToggle");
    Tap("EmailConnectView.SendEmailButton");
    ASSERT_TRUE(IsShowing("EmailConnectView.PinInputLabel"));
    Tap("EmailConnectView.CloseHandlers[0]");
    WaitUntilGone("EmailConnectView");

    Tap("SettingsView.ConnectEmailButton");
    WaitForView("EmailConnectView");
    Tap("EmailConnectView.EnterPinShortcutButton");
    TypeInto("EmailConnectView.PinInputLabel", "482137");
    Tap("EmailConnectView.LinkPinButton");
    EXPECT_TRUE(IsShowing("EmailConnectView.FinishConfirmationNode"));
    EXPECT_EQ(Server().Player().last_known_email_connect_state(), Serverproto::EMAIL_CONNECT_VERIFIED);
}

// The phone sends the pin and checks it slowly: a popup that opens meanwhile leaves each wait's scrim up, and
// a second tap sends and checks nothing more.
TEST_F(Settings, APopupThatOpensWhileAPinIsSentOrCheckedLeavesItsScrimUp) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.ConnectEmailButton");
    WaitForView("EmailConnectView");
    TypeInto("EmailConnectView.EmailInputLabel", "quill.rider@example.com");
    Tap("EmailConnectView.OptInToggle");
    const std::string send = "EmailConnectView.SendEmailButton";
    OpenAPopupUnderAHeldWait(EmailChecks(), [&] { Tap(send); }, UiDriver::PointOn(Find(send)));
    CloseTheMessagesPopup();
    EXPECT_EQ(CallsOf("set_last_known_email_connect_state"), 1u);
    EXPECT_TRUE(IsShowing("EmailConnectView.PinInputLabel"));

    TypeInto("EmailConnectView.PinInputLabel", "482137");
    const std::string link = "EmailConnectView.LinkPinButton";
    OpenAPopupUnderAHeldWait(EmailChecks(), [&] { Tap(link); }, UiDriver::PointOn(Find(link)));
    CloseTheMessagesPopup();
    EXPECT_EQ(Server().Player().last_known_email_connect_state(), Serverproto::EMAIL_CONNECT_VERIFIED);
    EXPECT_TRUE(IsShowing("EmailConnectView.FinishConfirmationNode"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

// The phone checks the address slowly: a popup that opens meanwhile leaves the check's scrim up, a second tap
// on the button asks nothing more, and the answer opens the e-mail screen and lifts the scrim.
TEST_F(Settings, APopupThatOpensWhileTheEmailCheckIsOnItsWayLeavesItsScrimUp) {
    SetLevel(30);
    StartAtHome();
    OpenSettings();
    const Vector2 connect = UiDriver::PointOn(Find("SettingsView.ConnectEmailButton"));
    // From the answer to the e-mail screen, frame by frame, nothing beneath takes a tap.
    const HeldWait checks = EmailChecks();
    Tap("SettingsView.ConnectEmailButton");
    checks.Answer();
    TapUnderTheScrimUntil([this] { return IsShowing("EmailConnectView"); }, connect, "the e-mail screen");
    Settle();
    EXPECT_EQ(LiveObjectCounts()["Taviolo::EmailConnectController"], 1) << "a tap opened a second one";
    Tap("EmailConnectView.CloseHandlers[0]");
    WaitUntilGone("EmailConnectView");

    OpenAPopupUnderAHeldWait(EmailChecks(), [&] { Tap("SettingsView.ConnectEmailButton"); }, connect);
    WaitForView("EmailConnectView");
    Settle();
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Settings, SupportSignsInDescribesThePlayerAndCountsUnreadMessages) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.SupportButton");
    const auto& support = *Plugins().Support;
    EXPECT_THAT(support.CallsOf("login"), Not(IsEmpty()));
    EXPECT_THAT(support.CallsOf("setMetadata"), Not(IsEmpty()));
    EXPECT_THAT(support.CallsOf("showFAQs"), Not(IsEmpty()));

    Plugins().Support->UnreadCount = 3;
    Get<HelpdeskController>()->RequestUnreadMessageCount();
    Settle();
    EXPECT_EQ(Cast<Badge>(Find("SettingsView.Badges[0]"))->Count(), 3);
}

// The support staff see a beginner's first day from the first launch on; a first launch dated ahead of now
// (a clock that was wrong then, or a damaged file) starts no first day that would last until that date.
TEST_F(Settings, SupportSeesTheFirstDayOnlyInTheDayAfterTheFirstLaunch) {
    SetLevel(5);
    StartAtHome();
    const struct {
        const char* Case;
        double LaunchedDaysAgo;
        bool IsFirstDay;
    } cases[] = {
        {"an hour ago", 1.0 / 24, true},
        {"two days ago", 2, false},
        {"three days ahead", -3, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Case);
        New<SharedPrefs>()->SetDateTimeUtc(
            PlayerPrefsKeys::FIRST_LAUNCH_TIME,
            Chronos::CurrentRealTimeUtc() - TimeSpan::FromDays(each.LaunchedDaysAgo));
        const std::vector<std::string> tags = Get<HelpdeskController>()->GetMetadata(false).Tags;
        EXPECT_EQ(Lists::Contains(tags, std::string("isFirstDayOfPlaying")), each.IsFirstDay);
    }
}

TEST_F(Settings, ARedeemedCodeRevealsItsGiftAndARefusedOneGrantsNothing) {
    StartAtHome();
    OpenSettings();
    Server().ClearCalls();
    // The field takes letters and digits alone, and says so of the rest as it is typed.
    // Typed without the wait for the screen to settle, which the alert would not outlast.
    Tap("SettingsView.RedemptionCodeInput");
    User().Type(Find("SettingsView.RedemptionCodeInput"), "NO-SUCH CODE");
    WaitForText(Localize("INPUT_REFUSED_CODE_CHARACTER"));
    EXPECT_EQ(Text("SettingsView.RedemptionCodeInput"), "NOSUCHCODE");
    const auto gold = [this] {
        int64_t count = 0;
        Server().Edit([&count](World& world) { count = Sandbox::CountOf(world, world.GoldId()); });
        return count;
    };
    const int64_t goldBefore = gold();
    Tap("SettingsView.RedemptionCodeButton");
    WaitForText(Localize("CODE_REDEMPTION_SERVER_ERROR"));
    EXPECT_EQ(gold(), goldBefore);
    TapText(Localize("DIALOG_OK"));

    const auto log = Watch<DKelvoSdkLogEventAction>();
    TypeInto("SettingsView.RedemptionCodeInput", "TAVIOLO2027");
    Tap("SettingsView.RedemptionCodeButton");
    EXPECT_THAT(Server().Calls(), Contains("redeem_redemption_code"));
    WaitUntil([this] { return IsIn<PackOpeningGameState>() || EnteredStandIn() == "PackOpeningGameState"; },
              "the reveal of the gift");
    const auto records = log->All<DKelvoSdkLogEventAction>();
    EXPECT_THAT(records, Contains(testing::Field(&DKelvoSdkLogEventAction::St2, "VALID")));
}

// On a slow network a code's redemption waits under its scrim: a popup that opens meanwhile leaves it up, a
// second tap redeems nothing more, and the answer shows the gift.
TEST_F(Settings, APopupThatOpensWhileACodeIsRedeemedLeavesItsScrimUp) {
    StartAtHome();
    OpenSettings();
    TypeInto("SettingsView.RedemptionCodeInput", "TAVIOLO2027");
    const std::string button = "SettingsView.RedemptionCodeButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "redeem_redemption_code"}, [&] { Tap(button); }, UiDriver::PointOn(Find(button)));
    WaitUntil([this] { return IsIn<PackOpeningGameState>() || EnteredStandIn() == "PackOpeningGameState"; },
              "the reveal of the gift");
}

TEST_F(Settings, ACodeWhoseAnswerIsLostShowsItsGiftOnceTheRecordIsReadAgain) {
    StartAtHome();
    OpenSettings();
    uint64_t goldId = 0;
    uint64_t gemsId = 0;
    Server().Edit([&](World& world) {
        goldId = world.GoldId();
        gemsId = world.GemsId();
    });
    const auto held = [this](uint64_t itemId) {
        int64_t count = 0;
        Server().Edit([&](World& world) { count = Sandbox::CountOf(world, itemId); });
        return count;
    };
    const int64_t goldBefore = held(goldId);
    TypeInto("SettingsView.RedemptionCodeInput", "TAVIOLO2027");
    // The server redeems the code, but its answer never comes.
    ExpectError("redeem redemption code failed with unknown error");
    LoseTheAnswer({.Call = "redeem_redemption_code"}, [this] { Tap("SettingsView.RedemptionCodeButton"); });
    EXPECT_EQ(held(goldId), goldBefore + 2500);
    for (const uint64_t itemId : {goldId, gemsId}) {
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), held(itemId)) << "item " << itemId;
    }
}

// After a code whose answer was lost the record is read again; a read that fails too, refused, dropped or
// left unanswered, says so once and lifts its scrim, and the next tap reads again rather than redeem again:
// the way to try again. Once read, the screen may go on.
class RecordNotReadAgain : public Settings, public testing::WithParamInterface<const char*> {};

TEST_P(RecordNotReadAgain, SaysSoOnceAndTheNextTapReadsAgain) {
    const std::string way = GetParam();
    const Fault fault = way == "refused"   ? Fault::Fail(Serverproto::Error)
                        : way == "dropped" ? Fault::Drop()
                                           : Fault::TimeOut();
    AllowErrors();
    StartAtHome();
    OpenSettings();
    TypeInto("SettingsView.RedemptionCodeInput", "TAVIOLO2027");
    const std::string button = "SettingsView.RedemptionCodeButton";
    const auto alerts = Watch<DAlertTextAction>();
    const auto toldOfTheRead = [&] {
        return std::ranges::count(alerts->All<DAlertTextAction>(), Localize("PLAYER_READ_AGAIN_FAILED"),
                                  &DAlertTextAction::Text);
    };
    const size_t reads = CallsOf("player");
    Server().LoseNextChangeOf("redeem_redemption_code");
    Server().Inject("player", fault);
    // The redemption's own words for its lost answer, and the network's for a lost connection, ask first.
    const auto answerTheDialogs = [this] {
        for (std::string dialog = AskingDialog(); !dialog.empty(); dialog = AskingDialog()) {
            Tap(dialog + ".ButtonOne");
            Settle();
        }
    };
    Tap(button);
    WaitUntil([&] { return CallsOf("player") > reads; }, "the record read again");
    WaitUntil([&] { return toldOfTheRead() > 0; }, "the failed read told");
    Settle();
    answerTheDialogs();
    EXPECT_EQ(toldOfTheRead(), 1);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(IsShowing("SettingsView"));
    ASSERT_EQ(CallsOf("redeem_redemption_code"), 1u);

    Tap(button);
    // A dropped connection is taken up again first.
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim of the reading to go");
    Settle();
    answerTheDialogs();
    EXPECT_EQ(CallsOf("player"), reads + 2) << "the tap reads the record again";
    EXPECT_EQ(CallsOf("redeem_redemption_code"), 1u) << "and redeems nothing before it is read";
    EXPECT_EQ(toldOfTheRead(), 1) << "a read that succeeds says nothing";
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    Tap(button);
    Settle();
    answerTheDialogs();
    EXPECT_EQ(CallsOf("redeem_redemption_code"), 2u) << "once read, the tap goes out";
}

INSTANTIATE_TEST_SUITE_P(Read, RecordNotReadAgain, testing::Values("refused", "dropped", "stalled"),
                         [](const testing::TestParamInfo<const char*>& info) { return info.param; });

// After a code whose answer was lost, the record is read again on a slow network: a popup that opens
// meanwhile leaves the reading's scrim up, and a tap on the button redeems nothing more.
TEST_F(Settings, ACodeWhoseAnswerIsLostIsReadAgainUnderItsScrim) {
    StartAtHome();
    OpenSettings();
    TypeInto("SettingsView.RedemptionCodeInput", "TAVIOLO2027");
    const std::string button = "SettingsView.RedemptionCodeButton";
    ExpectError("redeem redemption code failed with unknown error");
    LoseTheAnswerAndOpenAPopupUnderTheReading(
        {.Call = "redeem_redemption_code"}, [&] { Tap(button); }, UiDriver::PointOn(Find(button)));
    CloseTheMessagesPopup();
    EXPECT_TRUE(IsShowing("SettingsView"));
}

TEST_F(Settings, DeletionNeedsItsExactCodeAndStartsOverAsANewInstall) {
    SetLevel(5);
    StartAtHome();
    OpenSettings();
    OpenPopup<PlayerDeletionController>();
    WaitForView("PlayerDeletionView");
    PhotographAtEveryShape("PlayerDeletion");
    const std::string code = std::to_string(View<PlayerDeletionView>()->ConfirmationCode());
    EXPECT_THAT(Text("PlayerDeletionView.CodeConfirmationText"), HasSubstr(code));
    const auto deleteButton = Cast<Button>(Find("PlayerDeletionView.DeleteButton"));
    const std::string otherLastDigit = code.substr(0, 4) + static_cast<char>('0' + (code[4] - '0' + 1) % 10);
    for (const std::string& typed :
         std::vector<std::string>{code.substr(0, 4), " " + code, code + " ", otherLastDigit}) {
        TypeInto("PlayerDeletionView.ConfirmationCodeInput", typed);
        EXPECT_FALSE(deleteButton->IsInteractable()) << typed;
    }
    TypeInto("PlayerDeletionView.ConfirmationCodeInput", code);
    EXPECT_TRUE(deleteButton->IsInteractable());

    constexpr std::string_view MARKER = "SETTINGS_TEST_MARKER";
    Preferences::SetString(MARKER, "kept until the account goes");
    const std::string deleted = Server().Player().id();
    const uint64_t level = Server().Player().level();
    ASSERT_GT(level, 1u);
    // What else holds the account on the device: a damaged copy of the secrets set aside, which still holds
    // the id, and a kept battle, whose files hold the player's token for it.
    const std::string anonId = SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID).value_or("");
    ASSERT_FALSE(anonId.empty());
    Files::Write(Folders::Data() / "secrets.json.damaged",
                 Files::TryRead(Folders::Data() / "secrets.json").value_or(""));
    // An id that the secret store could not take waits in the preferences, which may have been set aside as
    // damaged since.
    Files::Write(Folders::Data() / "preferences.json.damaged",
                 "{\"" + std::string(PlayerPrefsKeys::CACHED_DEVICE_ID) + "\": \"" + anonId + "\"}");
    constexpr std::string_view TOKEN = "the token of a kept battle";
    Serverproto::KothBattleStartResponse kept;
    kept.set_player_token(std::string(TOKEN));
    Get<MultiplayerRecovery>()->CacheRecoveryData(MultiplayerRecovery::MpType::Koth,
                                                  kept.SerializeAsString());
    WaitUntil([this] { return Get<AccountPrefs>()->HasPlayerKey(PlayerPrefsKeys::LAST_MP_TYPE); },
              "the kept battle's note");
    Tap("PlayerDeletionView.DeleteButton");
    WaitUntil([this] { return IsIn<InitialGameState>(); }, "a new start");
    EXPECT_FALSE(Preferences::HasKey(MARKER));
    ASSERT_TRUE(LoaderThread::Finish());
    EXPECT_THAT(KeptBattleFiles(), IsEmpty());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folders::Data())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() &&
            (name.starts_with("secrets.json") || name.starts_with("preferences.json"))) {
            EXPECT_THAT(Files::TryRead(entry.path()).value_or(""), Not(HasSubstr(anonId))) << entry.path();
        }
    }

    // The new install signs in to a new account: the deleted one does not come back.
    WaitForText(Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_TEXT"));
    TapText(Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_BUTTON_GUEST"));
    WaitUntil(
        [&] {
            const Message<Serverproto::Player>& player = Get<PlayerDomainController>()->Player();
            return player && !player->id().empty() && player->id() != deleted;
        },
        "the new account's sign-in");
    EXPECT_LT(Server().Player().level(), level);
}

// An account deleted for good (from another device, or by a deletion whose start-over this device did not
// live to make) is refused at the sign-in: the dialog says so and its button quits, and the next start is a
// new install's, on a new account, instead of the same refusal at every start. A deletion still pending
// keeps the account.
TEST_F(Settings, AnAccountDeletedForGoodIsForgottenAndTheNextStartIsANewInstall) {
    StartAtHome();
    const std::string anonId = SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID).value_or("");
    ASSERT_FALSE(anonId.empty());
    Quit();
    for (const char* status : {"PENDING", "DELETED"}) {
        SCOPED_TRACE(status);
        Plugins().CentralServices->AccountStatus = status;
        Launch();
        WaitUntil(
            [this] {
                return Get<SystemDialogManager>()->IsShowing(SystemDialogManager::ACCOUNT_DELETED_DIALOG_ID);
            },
            "the deleted account's dialog");
        EXPECT_TRUE(Shows(Localize("PLAYER_ACCOUNT_DELETED_OR_IN_PROGRESS")));
        Tap("SystemDialogView.ButtonOne");
        WaitUntil([] { return Runtime::IsQuitting(); }, "the game's end");
        Quit();
        EXPECT_EQ(SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID).has_value(),
                  std::string(status) == "PENDING");
    }

    // The service has no deletion on record for the new account.
    Plugins().CentralServices->AccountStatus = "DEL_REC_NOT_FOUND";
    Server().ClearCalls();
    Launch();
    TapText("Play as guest");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "auth_token") > 0; },
              "the new account's sign-in");
    EXPECT_NE(Server().LastRequest<Serverproto::AuthTokenRequest>("auth_token").anon_id(), anonId);
}

// The server may switch a feature off for a player who has it unlocked: its entry leaves the settings, for
// a tap on it would open nothing and say nothing.
TEST_F(Settings, TheEntriesOfFeaturesSwitchedOffAreHidden) {
    StartAtHome();
    OpenSettings();
    for (const char* entry : {"SettingsView.TimeSettingsButton", "SettingsView.AccountLinkButton",
                              "SettingsView.ConnectEmailButton"}) {
        EXPECT_TRUE(IsShowing(entry)) << entry;
    }
    PressBack();
    WaitUntilGone("SettingsView");
    using Feature = Gamedata::LockableFeature;
    for (const Feature off : {Feature::TimeSettings, Feature::AccountLinking, Feature::EmailConnect}) {
        Dispatch(DDisabledFeatureUpdatedDynamicMessage{static_cast<uint64_t>(off), true});
    }
    OpenSettings();
    Settle();
    for (const char* entry : {"SettingsView.TimeSettingsButton", "SettingsView.TimeSettingsLabel",
                              "SettingsView.AccountLinkButton", "SettingsView.ConnectEmailButton"}) {
        EXPECT_FALSE(IsShowing(entry)) << entry << " leads nowhere";
    }
}

/// The friendly-battle switches of the settings, with the call that each sends.
constexpr std::array<std::pair<const char*, const char*>, 2> FRIENDLY_BATTLE_SWITCHES{
    {{"SettingsView.SocialPvpOffline", "update_player_availability"},
     {"SettingsView.SocialPvpOnlineNotifs", "update_receive_player_online_popups_status"}}};

// A friendly-battle switch that the server refuses goes back at once to what the server keeps, and opening
// the settings again shows the same; one that it keeps stays.
TEST_F(Settings, AFriendlyBattleSwitchThatIsNotSavedGoesBack) {
    StartAtHome();
    OpenSettings();
    const auto isOn = [this](const char* path) { return Find(path)->GetComponent<Toggle>()->IsOn(); };
    for (const auto& [path, rpc] : FRIENDLY_BATTLE_SWITCHES) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(isOn(path));
        Server().Inject(rpc, Fault::Fail(Serverproto::Error));
        Tap(path);
        Settle();
        EXPECT_TRUE(isOn(path)) << "the switch shows what the server did not keep";
        Tap(path);
        Settle();
        EXPECT_FALSE(isOn(path));
    }
    EXPECT_EQ(Server().Player().availibility_status(), Serverproto::PLAYER_TEMP_UNAVAILABLE);
    EXPECT_EQ(Server().Player().receive_player_online_popups(), Serverproto::RECEIVE_DISABLED);
    PressBack();
    WaitUntilGone("SettingsView");
    OpenSettings();
    EXPECT_FALSE(isOn("SettingsView.SocialPvpOffline"));
    EXPECT_FALSE(isOn("SettingsView.SocialPvpOnlineNotifs"));
}

// A friendly-battle switch that the server keeps but whose answer is lost: the record is read again, and the
// switch stays as the server keeps it rather than going back.
TEST_F(Settings, AFriendlyBattleSwitchWhoseAnswerIsLostShowsWhatTheServerKept) {
    StartAtHome();
    OpenSettings();
    const auto isOn = [this](const char* path) { return Find(path)->GetComponent<Toggle>()->IsOn(); };
    for (const auto& [path, rpc] : FRIENDLY_BATTLE_SWITCHES) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(isOn(path));
        LoseTheAnswer({.Call = rpc}, [&] { Tap(path); });
        EXPECT_FALSE(isOn(path)) << "the switch shows what the server kept";
    }
    EXPECT_EQ(Server().Player().availibility_status(), Serverproto::PLAYER_TEMP_UNAVAILABLE);
    EXPECT_EQ(Server().Player().receive_player_online_popups(), Serverproto::RECEIVE_DISABLED);
}

TEST_F(Settings, ThePayoutHourIsSavedAndAFailedSaveLeavesItUnsaved) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.TimeSettingsButton");
    WaitForView("TimeSettingsView");
    PhotographAtEveryShape("TimeSettings");
    EXPECT_EQ(Text("TimeSettingsView.CurrentTimeOffsetLabel"), "8 PM");
    EXPECT_EQ(Text("TimeSettingsView.ChangesRemainingLabel"), "Changes left: 2");
    const auto save = Cast<Button>(Find("TimeSettingsView.SaveTimeOffsetButton"));
    EXPECT_FALSE(save->IsInteractable());
    // Greyed while the hour is the one saved, it says so, and saves nothing.
    Tap("TimeSettingsView.SaveTimeOffsetButton");
    WaitForText(Localize("TIME_SETTINGS_SAVE_SAME_HOUR"));
    EXPECT_EQ(CallsOf("update_player_time_settings"), 0u);
    Tap("TimeSettingsView.CycleRightButton");
    Tap("TimeSettingsView.CycleRightButton");
    EXPECT_EQ(Text("TimeSettingsView.NewTimeOffsetLabel"), "10 PM");
    Tap("TimeSettingsView.SaveTimeOffsetButton");
    EXPECT_EQ(Server().Player().koth_payout_custom_time_offset(), 22u);
    EXPECT_EQ(Text("TimeSettingsView.CurrentTimeOffsetLabel"), "10 PM");
    EXPECT_EQ(Text("TimeSettingsView.ChangesRemainingLabel"), "Changes left: 1");
    EXPECT_FALSE(save->IsInteractable());

    Server().Inject("update_player_time_settings", Fault::Fail(Serverproto::Error));
    ExpectError("updating KOTH time offset for player");
    Tap("TimeSettingsView.CycleLeftButton");
    Tap("TimeSettingsView.SaveTimeOffsetButton");
    EXPECT_EQ(Server().Player().koth_payout_custom_time_offset(), 22u);
    EXPECT_EQ(Text("TimeSettingsView.NewTimeOffsetLabel"), "9 PM");
    // The hour chosen is still unsaved: Save may be tried again.
    EXPECT_TRUE(save->IsInteractable());
}

TEST_F(Settings, APayoutHourWhoseAnswerIsLostIsShownAsSavedAndCountedOnce) {
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.TimeSettingsButton");
    WaitForView("TimeSettingsView");
    Tap("TimeSettingsView.CycleRightButton");
    Tap("TimeSettingsView.CycleRightButton");

    // The server saves the hour and counts the change, but its answer never comes.
    ExpectError("updating KOTH time offset for player");
    LoseTheAnswer({.Call = "update_player_time_settings"},
                  [this] { Tap("TimeSettingsView.SaveTimeOffsetButton"); });
    EXPECT_EQ(Server().Player().koth_payout_custom_time_offset(), 22u);
    EXPECT_EQ(Text("TimeSettingsView.CurrentTimeOffsetLabel"), "10 PM");
    EXPECT_EQ(Text("TimeSettingsView.ChangesRemainingLabel"), "Changes left: 1");
    EXPECT_FALSE(Cast<Button>(Find("TimeSettingsView.SaveTimeOffsetButton"))->IsInteractable())
        << "the saved hour is not offered to save again";
    EXPECT_EQ(Server().Player().time_settings_changed_count(), 1u);
}

TEST_F(Settings, PrivacyCreditsAndThePinOfThePrivacyLaw) {
    LogEverything();
    StartAtHome();
    OpenSettings();
    Tap("SettingsView.PrivacySettingsButton");
    WaitForView("PrivacySettingsView");
    PhotographAtEveryShape("PrivacySettings");
    EXPECT_EQ(Text("PrivacySettingsView.UsageSharingStatusLabel"), "On");
    Tap("PrivacySettingsView.UsageSharingButton");
    EXPECT_EQ(Text("PrivacySettingsView.UsageSharingStatusLabel"), "Off");
    Tap("PrivacySettingsView.CloseHandlers[0]");
    WaitUntilGone("PrivacySettingsView");

    Tap("SettingsView.PrivacyPolicyButton");
    WaitForView("CCPAView");
    EXPECT_FALSE(IsShowing("CCPAView.GeneratedPinField"));
    Tap("CCPAView.GeneratePinButton");
    EXPECT_EQ(Text("CCPAView.GeneratedPinField"), "Your PIN: SANDBOX");
    PhotographAtEveryShape("CCPA");
    Tap("CCPAView.CloseHandlers[0]");
    WaitUntilGone("CCPAView");

    Tap("SettingsView.CreditsButton");
    WaitForView("AboutGameView");
    EXPECT_EQ(Text("AboutGameView.AttributionLabel"), "https://taviolo.example/attributions");
    PhotographAtEveryShape("AboutGame");
    ExpectNoLineHolds({"SANDBOX"});
}

TEST_F(Settings, APageOpensInsideTheGameAndAFailedOneGoesBack) {
    StartAtHome();
    Enter<InAppBrowserGameState>(
        New<InAppBrowserGameState::TransitionContext>("https://taviolo.example/news"));
    WaitForView("InAppBrowserPlaceholderView");
    PhotographAtEveryShape("InAppBrowser");
    const auto page = Find("InAppBrowserPlaceholderView.BrowserRect")->GetComponent<WebView>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Url(), "https://taviolo.example/news");
    EXPECT_TRUE(page->IsShown());
    EXPECT_THAT(Phone().Browser.LoadedPages, Contains("https://taviolo.example/news"));
    PressBack();
    WaitForHome();

    Phone().Browser.PageError = "no such page";
    Enter<InAppBrowserGameState>(
        New<InAppBrowserGameState::TransitionContext>("https://taviolo.example/gone"));
    WaitForText(Localize("IN_APP_BROWSER_ERROR"));
    TapText(Localize("DIALOG_OK"));
    WaitForHome();
}

// While the rules for young players apply, the settings offer no e-mail connect, and no link opens it
// either: a link may lead only where a tap could. Once the player has passed the age gate, the link opens it.
TEST_F(Settings, AnEmailLinkOpensNothingWhileTheRulesForYoungPlayersApply) {
    Server().Edit([](World& world) { world.Player().set_age_gate_status(Serverproto::FAILED_AGE_GATE); });
    StartAtHome();
    OpenSettings();
    EXPECT_FALSE(IsShowing("SettingsView.ConnectEmailButton"));
    PressBack();
    WaitUntilGone("SettingsView");
    FollowLink("taviolo://deeplink/EmailConnect");
    Wait(1);
    EXPECT_FALSE(View("EmailConnectView")) << "the link collected an address that the settings would not";

    Server().Edit([](World& world) { world.Player().set_age_gate_status(Serverproto::PASSED_AGE_GATE); });
    Restart();
    FollowLink("taviolo://deeplink/EmailConnect");
    WaitForView("EmailConnectView");
}

TEST_F(Settings, ANegativeAbilityIndexOpensTheFirstAbility) {
    StartAtHome();
    Log::SetLogLevel(LogCategory::DeepLink, LogLevel::Info);
    WatchStates();
    const uint64_t unitId = Server().Player().unit_inventory(0).definition_id();
    for (const std::string& index : std::vector<std::string>{"-1", "99"}) {
        _log.clear();
        Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::UnitAbilityUpgrade,
                                 Format("{0}:{1}", unitId, index)});
        Settle();
        EXPECT_THAT(_log, Contains(HasSubstr("trying to get an invalid AbilityId [" + index + "]"))) << index;
        const auto upgrade = EnteredContext<UnitAbilityUpgradeGameState::Context>();
        ASSERT_TRUE(upgrade) << index;
        EXPECT_EQ(upgrade->AbilityId, 0) << index;
        Enter<HomeGameState>();
    }
}

// The record's role alone says whether the player is in a club: a record that names a club but gives no role
// in it, as a record whose club has let the player go may, is in none, and every way to the club leads to the
// list of clubs to join.
TEST_F(Settings, ARecordThatNamesAClubWithoutARoleInItIsInNone) {
    SetLevel(20);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_club_id("sandbox-club-3");
        world.Player().set_club_role(Serverproto::INVALID_ROLE);
    });
    StartAtHome();
    Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::ClubHub});
    WaitForView("ClubListView");
    EXPECT_FALSE(View("ClubHubView"));
    Enter<HomeGameState>();
    Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::Expeditions});
    WaitForText(Localize("RAID_SELECT_EXPEDITION_NOT_IN_CLUB_WARNING"));
    TapText(Localize("DIALOG_CANCEL"));
}

TEST_F(Settings, AnExpeditionOutsideAClubAsksToJoinOne) {
    SetLevel(20);
    StartAtHome();
    const auto log = Watch<DKelvoSdkLogEventAction>();
    Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::Expeditions});
    WaitForText(Localize("RAID_SELECT_EXPEDITION_NOT_IN_CLUB_WARNING"));
    EXPECT_THAT(Server().Calls(), Contains("get_expedition_definition"));
    Screenshot("JoinAClub");
    TapText(Localize("DIALOG_CANCEL"));
    std::vector<std::string> kinds;
    for (const auto& record : log->All<DKelvoSdkLogEventAction>()) {
        if (record.St3 == "EXPEDITION") {
            kinds.push_back(record.St2);
            EXPECT_EQ(record.Name, "3");
        }
    }
    EXPECT_THAT(kinds, testing::ElementsAre("BTN_LOCKED", "BTN_CANCEL"));
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(Settings, TheFirstWinOfTheChosenBattleAsksOnceForARating) {
    StartAtHome();
    const auto rating = Get<AppRatingController>();
    WinTheRatedBattleFirst(1);
    EXPECT_FALSE(rating->IsReadyToShowAppRatingPrompt());
    RaiseTheAskForARating();
    PhotographAtEveryShape("AppRating");
    Tap("AppRatingView.GoButton");
    WaitUntilGone("AppRatingView");
    const Gamedata::AppRatingData& trigger =
        Gamedata::OrEmpty(Gamedata::OrEmpty(Get<GamedataDomainController>()->GetConstants()).AppRatingData());
    EXPECT_THAT(Phone().Browser.OpenedUrls, Contains(std::string(Gamedata::Str(trigger.GooglePlayUrl()))));
    WinTheRatedBattleFirst();
    EXPECT_FALSE(rating->IsReadyToShowAppRatingPrompt());
}

// A device with nothing to open a page with says so where the page was asked for, rather than only closing
// what asked for it.
TEST_F(Settings, APageThatTheDeviceCannotOpenSaysSo) {
    StartAtHome();
    Phone().Browser.RefusesLinks = true;
    RaiseTheAskForARating();
    Tap("AppRatingView.GoButton");
    WaitForText(Localize("LINK_CANNOT_OPEN"));
    WaitUntilGone("AppRatingView");
    EXPECT_TRUE(IsIn<HomeGameState>());

    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    // The help desk's plug-in fails by an exception where the phone cannot show its page.
    Tap("SettingsView.SupportButton");
    WaitForText(Localize("SUPPORT_UNAVAILABLE"));
    EXPECT_THAT(Plugins().Support->CallsOf("showFAQs"), Not(IsEmpty()));
    EXPECT_TRUE(View("SettingsView"));

    Tap("SettingsView.CreditsButton");
    WaitForView("AboutGameView");
    Tap("AboutGameView.AttributionButton");
    WaitForText(Localize("LINK_CANNOT_OPEN"));
    EXPECT_THAT(Phone().Browser.OpenedUrls, testing::IsEmpty());
}

// The back key declines the prompt as its close button does: it goes, the store's page stays shut, and the
// screen under it stays.
TEST_F(Settings, TheBackKeyDeclinesTheAskForARating) {
    StartAtHome();
    RaiseTheAskForARating();
    PressBack();
    WaitUntilGone("AppRatingView");
    EXPECT_THAT(Phone().Browser.OpenedUrls, testing::IsEmpty());
    EXPECT_TRUE(IsIn<HomeGameState>());
    WinTheRatedBattleFirst();
    EXPECT_FALSE(Get<AppRatingController>()->IsReadyToShowAppRatingPrompt());
}

}  // namespace
}  // namespace Taviolo
