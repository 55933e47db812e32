// From launch to the first screen, and all that can go wrong on the way.

#include <algorithm>
#include <string>
#include <vector>

#include "app/account/ios_player_authenticator.h"
#include "app/kit/dialogs/dialog_view.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/fetch_content_job.h"
#include "app/services/notification_controller.h"
#include "app/services/splash_screen.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "framework/device/local_notifications.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/core/logins.h"
#include "support/journey.h"
#include "support/kept_secrets.h"

namespace Taviolo {

class AgeGateGameState;
class InitialGameState;

namespace {

using namespace PlayerPrefsKeys;
using namespace serverproto;
using namespace testing;
using Dialogs = SystemDialogManager;

/// A games service whose sign-ins answer only when the test says so.
class HeldSignIn final : public SignInService {
public:
    void Authenticate(Callback<void(bool success, const std::string& error)> answer) override {
        Held.push_back(std::move(answer));
    }
    std::string UserId() const override { return "games-9"; }
    void RequestServerAuthCode(bool, Callback<void(const std::string& code)> answer) override {
        ++CodeRequests;
        answer("code-" + std::to_string(CodeRequests));
    }

    void RequestIdentityVerification(Callback<void(const IdentityVerification&)> answer) override {
        ++VerificationRequests;
        answer({.IsSuccess = true,
                .Signature = "proof-" + std::to_string(VerificationRequests),
                .PlayerId = "games-9"});
    }

    std::vector<Callback<void(bool success, const std::string& error)>> Held;
    int CodeRequests = 0;
    int VerificationRequests = 0;
};

class StartUp : public Journey {
protected:
    void WaitForDialog(const char* id) {
        WaitUntil([&] { return Get<Dialogs>()->IsShowing(id) && View("SystemDialogView"); }, id);
        WaitUntil([] { return !SplashScreen::Instance(); }, "the end of the splash");
        Screenshot(id);
    }

    void LaunchInto(const char* dialogId) {
        BecomeReturningPlayer();
        Launch();
        WaitForDialog(dialogId);
    }

    void Retry() { Tap("SystemDialogView.ButtonOne"); }

    void RetryToHome() {
        Retry();
        WaitForHome();
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
    }

    AuthTokenRequest SignInRequest() { return Server().LastRequest<AuthTokenRequest>("auth_token"); }
    int CallCount(const char* rpc) { return static_cast<int>(std::ranges::count(Server().Calls(), rpc)); }

    /// A notification of the last session, shown on the phone and waiting to be tapped.
    void ShowNotification(int id, const char* location) {
        LocalNotifications::Manager::Instance()->ScheduleNotification(
            1, "Come back", "", id, {{ANotificationController::LOCATION_KEY, location}}, 1);
        WaitUntil([id] { return Phone().Notifications.Shown().contains(id); }, "the notification");
    }

    void RaiseAgeGate() {
        Server().Edit([](World& world) { world.Player().set_age_gate_status(NEEDS_TO_SEE_AGE_GATE); });
    }
};

TEST_F(StartUp, ANewDeviceShowsTheIntroAndTheSecondLaunchDownloadsNothingAgain) {
    BecomeReturningPlayer();
    Preferences::DeleteAll();
    Launch();
    Wait(1);
    Screenshot("Splash");
    WaitForText(Localize("INTRO_PAGE_3"));
    Screenshot("Intro");
    EXPECT_EQ(Time::Scale(), 1.5f);
    EXPECT_EQ(CallCount("auth_token"), 0);

    TapText("Play as guest");
    EXPECT_EQ(Time::Scale(), 1);
    WaitForText("Tap to continue");
    Screenshot("ClosedCase");
    EXPECT_EQ(Camera::Main()->CullingMask.Bits, 0);
    Tap("TitleView.TapToContinueButton");
    Screenshot("OpeningCase");
    WaitForHome();
    EXPECT_NE(Camera::Main()->CullingMask.Bits, 0);
    EXPECT_THAT(Phone().Cloud.Events,
                Contains(Field(&Engine::Testing::RecordingCloud::LoggedEvent::Name, "tap_to_continue")));
    const AuthTokenRequest first = SignInRequest();
    EXPECT_EQ(first.auth_type(), ANON_ANDROID);
    EXPECT_EQ(first.language(), "English");
    EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), first.anon_id());
    EXPECT_FALSE(Preferences::HasKey(CACHED_DEVICE_ID));
    EXPECT_THAT(Server().Downloads(), IsSupersetOf({"gamedata-static.bin", "Loc_English.txt"}));
    EXPECT_THAT(Server().Downloads(), Each(Not(AnyOf("battle_stage", "audio_battle"))))
        << "what only a battle shows comes with the first battle";

    Quit();
    Server().ClearCalls();
    Launch();
    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    EXPECT_EQ(Phone().SignIn.Attempts, 1);
    EXPECT_EQ(SignInRequest().anon_id(), first.anon_id());
    EXPECT_THAT(Server().Downloads(), Each(Not(AnyOf("gamedata-static.bin", "Loc_English.txt"))));
}

TEST_F(StartUp, TheSystemDialogsKeepOneViewFromTheBootOn) {
    // They are set up as a step of the boot and again once the first assets have come.
    StartAtHome();
    EXPECT_EQ(LiveObjectCount(TypeOf<SystemDialogView>()), 1);
}

TEST_F(StartUp, TheIntroCanBeSkippedAndAPlatformAccountSignsIn) {
    BecomeReturningPlayer();
    Preferences::DeleteAll();
    Phone().SignIn.AccountId = "games-7";
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    EXPECT_EQ(Time::Scale(), 1);
    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    EXPECT_EQ(CallCount("auth_token"), 1);
    EXPECT_EQ(SignInRequest().auth_type(), GOOGLE_PLAY);
    EXPECT_EQ(SignInRequest().auth_data_gpgs().player_id(), "games-7");
    EXPECT_EQ(SignInRequest().auth_data_gpgs().auth_code(), Phone().SignIn.ServerAuthCode);
}

// A guest's choice spares them the games service's question for the seven days after it was made. A moment
// that has not come yet (the phone's clock was ahead when the player chose, or the file is damaged) is no
// such choice: the games account signs in again.
TEST_F(StartUp, TheChoiceToPlayAsAGuestHoldsForSevenDaysAfterItWasMade) {
    const struct {
        const char* Case;
        std::optional<double> ChosenDaysAgo;
        AuthType Expected;
    } cases[] = {
        {"three days ago", 3, ANON_ANDROID},
        {"eight days ago", 8, GOOGLE_PLAY},
        {"three days ahead", -3, GOOGLE_PLAY},
        {"at the end of the calendar", std::nullopt, GOOGLE_PLAY},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Case);
        Phone().SignIn.AccountId = "games-7";
        BecomeReturningPlayer();
        const DateTime chosen = each.ChosenDaysAgo
                                    ? Chronos::CurrentRealTimeUtc() - TimeSpan::FromDays(*each.ChosenDaysAgo)
                                    : DateTime::Max();
        New<SharedPrefs>()->SetDateTimeUtc(ANDROID_GUEST_DIALOG_PRESENTED_TIME, chosen);
        Preferences::Save();
        Server().ClearCalls();
        LaunchToHome();
        EXPECT_EQ(SignInRequest().auth_type(), each.Expected);
        Quit();
    }
}

// The watch that every journey ends with: a login token or the anonymous id, wherever a line or a pair of the
// crash report shows it, is found and named by where it showed.
TEST_F(StartUp, ASecretInALogLineOrACrashReportPairIsFound) {
    StartAtHome();
    const std::vector<std::string> secrets = SecretsOf(Server());
    ASSERT_THAT(secrets, Contains(SignInRequest().anon_id()));
    ASSERT_THAT(secrets, SizeIs(Ge(2))) << "a token and the id";
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        const std::string line = "[Service|Sender|Home] sent " + secret + " on";
        EXPECT_THAT(SecretsShown(secrets, "before\n" + line + "\nafter\n", {}),
                    ElementsAre("a log line: " + line));
        EXPECT_THAT(SecretsShown(secrets, "", {{"battle", "with " + secret}}),
                    ElementsAre("the crash report's battle"));
    }
    EXPECT_THAT(SecretsShown(secrets, "[Service|Sender|Home] sent nothing\n", {{"battle", "7"}}), IsEmpty());
}

TEST_F(StartUp, AnIdInThePlainPreferencesMovesToTheSecretStoreUnlessItIsTooShort) {
    Preferences::SetString(CACHED_DEVICE_ID, "12345678");
    StartAtHome();
    EXPECT_EQ(SignInRequest().anon_id(), "12345678");
    EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), "12345678");
    EXPECT_FALSE(Preferences::HasKey(CACHED_DEVICE_ID));

    std::string log;
    const LogHook hook([&log](LogSeverity, std::string_view text) { log += text; });
    SecretStore::Set(CACHED_DEVICE_ID, "secret7");
    // An id that cannot sign in leaves the account it stood for out of reach: a loss, told as one.
    ExpectError("The stored anonymous id was damaged beyond repair; signing in with a new one");
    Restart();
    EXPECT_THAT(SignInRequest().anon_id(), SizeIs(Ge(8)));
    EXPECT_THAT(log, AllOf(HasSubstr("Clearing anon id, was too short: "), Not(HasSubstr("secret7"))));
}

TEST_F(StartUp, TheAgeGateTakesAValidName) {
    RaiseAgeGate();
    // A frame worn before; the sample has no frames, and any item will do, as none is drawn here.
    constexpr uint64_t WORN_FRAME = 80;
    Server().Edit([](World& world) { world.Player().set_profile_frame_id(WORN_FRAME); });
    BecomeReturningPlayer();
    Launch();
    WaitForView("AgeGateNameView");
    EXPECT_EQ(Text("AgeGateNameView.UsernameInput"), "Wanderer");

    // The field takes no blank and no markup, and says so as they are typed.
    // Typed without the wait for the screen to settle, which the alert would not outlast.
    Tap("AgeGateNameView.UsernameInput");
    User().Type(Find("AgeGateNameView.UsernameInput"), "A <b>c");
    WaitForText(Localize("INPUT_REFUSED_NAME_CHARACTER"));
    PhotographAtEveryShape("age_gate_name_refused", 1080, 0.1f);
    EXPECT_EQ(Text("AgeGateNameView.UsernameInput"), "Abc");
    EXPECT_TRUE(IsShowing("AgeGateNameView.UsernameWarning"));
    EXPECT_FALSE(Cast<Button>(Find("AgeGateNameView.AcceptButton"))->IsInteractable());
    PressBack();
    PressBack();
    EXPECT_TRUE(IsIn<AgeGateGameState>());

    const auto badWords = List(Get<GamedataDomainController>()->Constants().ProfanityBlackListFuzzy());
    TypeInto("AgeGateNameView.UsernameInput", badWords.front());
    Tap("AgeGateNameView.AcceptButton");
    EXPECT_EQ(Text("SystemDialogView.Text"), Localize("PROFANITY_FILTER_NAME_REJECTION"));
    Tap("SystemDialogView.ButtonOne");
    EXPECT_EQ(CallCount("age_gate"), 0);

    TypeInto("AgeGateNameView.UsernameInput", "Marigold_the_Bold");
    Server().Inject("age_gate", Fault::Fail(Error));
    ExpectError("Failed to set age gate");
    Tap("AgeGateNameView.AcceptButton");
    EXPECT_EQ(CallCount("update_player_profile"), 0);

    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    EXPECT_EQ(Server().Player().username(), "Marigold_the_B");
    EXPECT_EQ(Get<PlayerDomainController>()->Record().username(), "Marigold_the_B");
    // The update names the whole profile to hold: the frame stays, where 0 would ask for none.
    EXPECT_EQ(Server().LastRequest<UpdatePlayerProfileRequest>("update_player_profile").new_frame_id(),
              WORN_FRAME);
}

// On a slow network the name waits under its scrim: a popup that opens meanwhile leaves it up, a second tap
// sends nothing more, and the answer goes home.
TEST_F(StartUp, APopupThatOpensWhileTheAgeGateIsAnsweredLeavesItsScrimUp) {
    RaiseAgeGate();
    BecomeReturningPlayer();
    Launch();
    WaitForView("AgeGateNameView");
    TypeInto("AgeGateNameView.UsernameInput", "Marigold");
    const std::string accept = "AgeGateNameView.AcceptButton";
    OpenAPopupUnderALateAnswer({.Call = "age_gate"}, [&] { Tap(accept); }, UiDriver::PointOn(Find(accept)));
    WaitForHome();
    EXPECT_EQ(CallCount("update_player_profile"), 1);
    EXPECT_EQ(Server().Player().username(), "Marigold");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(StartUp, ARecoveryAtTheAgeGateSignsInAgain) {
    RaiseAgeGate();
    BecomeReturningPlayer();
    Launch();
    WaitForView("AgeGateNameView");
    Server().RevokeTokens();
    Tap("AgeGateNameView.AcceptButton");
    WaitForDialog(Dialogs::INVALID_AUTH_TOKEN_DIALOG_ID);
    Retry();
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    EXPECT_EQ(CallCount("auth_token"), 2);
}

TEST_F(StartUp, MaintenanceHoldsTheStartUntilItIsOver) {
    Server().SetMaintenance(R"({"UnderMaintenance": true, "MaintenanceDuration": "2h"})");
    LaunchInto(Dialogs::SERVER_MAINTENANCE_ID);
    EXPECT_TRUE(Shows("2h"));
    Retry();
    WaitForDialog(Dialogs::SERVER_MAINTENANCE_ID);
    EXPECT_THAT(Server().Calls(), IsEmpty());

    Server().SetMaintenance("not a document");
    RetryToHome();
}

// The way back in after a failure that met maintenance loads all of the content again once the maintenance
// is over, even of the versions that the game holds already, and leaves nothing forced for later: the way
// back in after the next failure loads again only what changed, which is nothing. (A new start loads it all
// in any case.)
TEST_F(StartUp, AWayBackInThatMetMaintenanceLoadsItsContentAgainOnceAndLeavesNothingForced) {
    /// A call refused for its token, and the way back in by the dialog's retry; whether it loaded the assets'
    /// manifest again, which the game holds of the version in play.
    const auto failAndComeBack = [this](bool meetsMaintenance) {
        Server().ClearCalls();
        Server().RevokeTokens();
        Tap("HomeView.StoreButton");
        WaitForDialog(Dialogs::INVALID_AUTH_TOKEN_DIALOG_ID);
        if (meetsMaintenance) {
            Server().SetMaintenance(R"({"UnderMaintenance": true, "MaintenanceDuration": "2h"})");
            Retry();
            WaitForDialog(Dialogs::SERVER_MAINTENANCE_ID);
            EXPECT_EQ(*FetchContentJob::s_forceFetch, FetchableContent::All);
            Server().SetMaintenance(R"({"UnderMaintenance": false})");
        }
        RetryToHome();
        const std::vector<std::string> downloads = Server().Downloads();
        return std::ranges::find(downloads, "manifest") != downloads.end();
    };
    SetLevel(3);
    StartAtHome();
    EXPECT_TRUE(failAndComeBack(true)) << "what may have changed under the maintenance is loaded again";
    EXPECT_EQ(*FetchContentJob::s_forceFetch, FetchableContent::None);
    EXPECT_FALSE(failAndComeBack(false));
}

TEST_F(StartUp, AnOutdatedClientIsSentToTheStore) {
    Server().Inject("meta", Fault::Fail(InvalidClientVersion));
    LaunchInto(Dialogs::UPDATE_REQUIRED_DIALOG_ID);
    Tap("SystemDialogView.ButtonOne");
    EXPECT_THAT(Phone().Browser.OpenedUrls, SizeIs(1));
    EXPECT_TRUE(Get<Dialogs>()->IsShowing(Dialogs::UPDATE_REQUIRED_DIALOG_ID));
    EXPECT_THAT(Server().Calls(), ElementsAre("meta"));
}

TEST_F(StartUp, ABannedPlayerGetsNoFurther) {
    Server().Override<AuthTokenRequest, AuthTokenResponse>(
        "auth_token", [](World&, auto&, auto& response) { response.set_account_status(PERM_BAN); });
    LaunchInto(Dialogs::PLAYER_BANNED_DIALOG_ID);
    PressBack();
    EXPECT_TRUE(Get<Dialogs>()->IsShowing(Dialogs::PLAYER_BANNED_DIALOG_ID));
    EXPECT_EQ(CallCount("player"), 0);
}

TEST_F(StartUp, AnUnknownAccountStatusSignsInButAnEmptyTokenDoesNot) {
    // The override answers in place of the sandbox's own sign-in, so it hands out the token itself.
    Server().Override<AuthTokenRequest, AuthTokenResponse>(
        "auth_token", [](World& world, auto&, auto& response) {
            response.set_auth_token("token-of-status-3");
            response.set_public_id(world.Player().id());
            response.set_account_status(3);
            world.Memory<Sandbox::Logins>().Tokens.insert(response.auth_token());
        });
    StartAtHome();
    EXPECT_EQ(CallCount("player"), 1);

    Quit();
    Server().ClearCalls();
    Server().Override<AuthTokenRequest, AuthTokenResponse>(
        "auth_token",
        [](World& world, auto&, auto& response) { response.set_public_id(world.Player().id()); });
    ExpectError("empty auth token in success response");
    ExpectError("Auto auth failed: FailureEmptyAuthToken");
    LaunchInto(Dialogs::FATAL_ERROR_DIALOG_ID);
    EXPECT_THAT(Server().Calls(), Not(Contains("player")));
}

TEST_F(StartUp, WithoutANetworkTheStartWaitsForARetry) {
    Server().SetOffline(true);
    LaunchInto(Dialogs::CONNECTION_FAILURE_DIALOG_ID);
    Server().SetOffline(false);
    RetryToHome();
}

TEST_F(StartUp, MissingGameDataCanBeRetried) {
    Server().Inject("gamedata-static.bin", Fault::Fail(404));
    ExpectError("404");
    LaunchInto(Dialogs::FATAL_ERROR_DIALOG_ID);
    RetryToHome();
}

TEST_F(StartUp, ARejectedTokenLeadsToANewSignIn) {
    Server().Inject("player", Fault::Fail(InvalidAuthToken));
    LaunchInto(Dialogs::INVALID_AUTH_TOKEN_DIALOG_ID);
    RetryToHome();
    EXPECT_EQ(CallCount("auth_token"), 2);
}

TEST_F(StartUp, ASocketThatRefusesTheFirstTokenLeadsToANewSignIn) {
    // As after a restart of the server: its socket no longer knows the first token that it handed out.
    int handedOut = 0;
    Server().Override<AuthTokenRequest, AuthTokenResponse>(
        "auth_token", [&handedOut](World& world, auto&, auto& response) {
            response.set_auth_token(Format("token-{0}", handedOut));
            response.set_public_id(world.Player().id());
            if (handedOut++ > 0) {
                world.Memory<Sandbox::Logins>().Tokens.insert(response.auth_token());
            }
        });
    ExpectError("get player failed: 1001");
    ExpectError("Auto auth failed: FailurePlayerServicePlayer");
    BecomeReturningPlayer();
    Launch();
    WaitUntil([this] { return static_cast<bool>(View("SystemDialogView")); }, "the dialog");
    Screenshot("refused_socket");
    RetryToHome();
    EXPECT_EQ(CallCount("auth_token"), 2);
}

TEST_F(StartUp, AnUnreadablePlayerIsReportedAsAFailureAndCanBeRetried) {
    Server().Inject("player", Fault::Garble());
    ExpectError("is no valid serverproto.PlayerResponse");
    ExpectError("get player failed: 1001");
    ExpectError("Auto auth failed");
    BecomeReturningPlayer();
    Launch();
    WaitUntil([this] { return static_cast<bool>(View("SystemDialogView")); }, "the dialog");
    RetryToHome();
}

TEST_F(StartUp, AFailedSignInCanBeRetried) {
    Server().Inject("auth_token", Fault::Fail(Error));
    ExpectError("auth failed: 2001");
    ExpectError("Auto auth failed: FailureAuthToken");
    LaunchInto(Dialogs::FATAL_ERROR_DIALOG_ID);
    RetryToHome();
}

TEST_F(StartUp, APlatformSignInThatNeverAnswersTimesOut) {
    Phone().SignIn.AccountId = "games-7";
    Phone().SignIn.Answers = false;
    LaunchInto(Dialogs::AUTO_AUTH_TIMED_OUT_DIALOG_ID);
    EXPECT_GT(Time::UnscaledNowS(), 10);
    Phone().SignIn.Answers = true;
    RetryToHome();
}

TEST_F(StartUp, ANotificationTappedOnTheTitleLeavesTheSignInToFinish) {
    BecomeReturningPlayer();
    Server().Inject("auth_token", Fault::Delay(TimeSpan::FromSeconds(4)));
    Launch();
    WaitForView("TitleView");
    ShowNotification(3, "Home");
    ASSERT_TRUE(Phone().Notifications.Open(3));
    Wait(1);
    EXPECT_TRUE(IsIn<InitialGameState>());
    WaitForHome();
    EXPECT_EQ(CallCount("auth_token"), 1);
    EXPECT_TRUE(Get<PlayerDomainController>()->Player());
}

TEST_F(StartUp, APlatformSignInThatAnswersAfterItsTimeOutChangesNothing) {
    Phone().SignIn.AccountId = "games-9";
    const auto signIn = std::make_shared<HeldSignIn>();
    Device::Installed().SignIn = signIn;
    LaunchInto(Dialogs::AUTO_AUTH_TIMED_OUT_DIALOG_ID);
    Retry();
    WaitUntil([&signIn] { return signIn->Held.size() == 2; }, "the second sign-in");
    signIn->Held[1](true, "");
    WaitForHome();
    const int signIns = CallCount("auth_token");
    const std::string player = Get<PlayerDomainController>()->Record().id();

    signIn->Held[0](true, "");
    Wait(1);
    EXPECT_EQ(signIn->CodeRequests, 1);
    EXPECT_EQ(CallCount("auth_token"), signIns);
    EXPECT_EQ(SignInRequest().auth_data_gpgs().auth_code(), "code-1");
    EXPECT_EQ(Get<PlayerDomainController>()->Record().id(), player);
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
}

TEST_F(StartUp, AnIdentitySignInThatAnswersAfterItsTimeOutChangesNothing) {
    Phone().SignIn.AccountId = "games-9";
    const auto signIn = std::make_shared<HeldSignIn>();
    Device::Installed().SignIn = signIn;
    BecomeReturningPlayer();
    Launch([](Container& game) { game.Bind<IPlayerAuthenticator, IosPlayerAuthenticator>(); });
    WaitForDialog(Dialogs::AUTO_AUTH_TIMED_OUT_DIALOG_ID);
    Retry();
    WaitUntil([&signIn] { return signIn->Held.size() == 2; }, "the second sign-in");
    signIn->Held[1](true, "");
    WaitForHome();
    const int signIns = CallCount("auth_token");

    signIn->Held[0](true, "");
    Wait(1);
    EXPECT_EQ(signIn->VerificationRequests, 1);
    EXPECT_EQ(CallCount("auth_token"), signIns);
    EXPECT_EQ(SignInRequest().auth_data_game_center().signature(), "proof-1");
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
}

}  // namespace
}  // namespace Taviolo
