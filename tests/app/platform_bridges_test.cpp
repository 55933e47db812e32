/*
 * Starts the game on a simulated phone and server and checks what passes between the game and the
 * platform around it: crash reports, logged events, messages, links, notifications and sign-in.
 * The fixture tests share one path: the phone or server is put into its starting state,
 * StartAtHome brings the game up, actions are dispatched, and the phone's records, the
 * preferences, the server's last request or the caught log are read. State that the start itself
 * depends on has to be set before StartAtHome. Two plain tests cover the query splitter and the
 * number formatter without a running game.
 */
#include "app/account/ios_player_authenticator.h"
#include "app/model/deep_link_actions.h"
#include "app/model/log_util.h"
#include "app/services/cloud_services_controller.h"
#include "app/services/notification_controller.h"
#include "engine/core/log.h"
#include "engine/device/preferences.h"
#include "framework/logging/log.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "support/framework/screen_fixture.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using namespace testing;
using CloudEvent = Engine::Testing::RecordingCloud::LoggedEvent;
using PlatformBridges = Journey;

// An ampersand ends a pair, and the first equals sign after a name parts it from its value. A key
// that comes twice keeps its last value.
TEST(CloudServices, SplitsAQueryWithoutDecodingIt) {
    // Here a=1 is replaced by a=2%20, whose escape stays as written; b has no equals sign and gets
    // an empty value; =x has no name before its equals sign, so the whole piece becomes the key.
    EXPECT_THAT(CloudServicesController::ParseURLParams("?a=1&b&=x&a=2%20"),
                UnorderedElementsAre(Pair("a", "2%20"), Pair("b", ""), Pair("=x", "")));
    // A query with nothing after the question mark gives no entry at all, not one with an empty
    // key.
    EXPECT_THAT(CloudServicesController::ParseURLParams("?"), IsEmpty());
}

// The argument's type sets the width: eight digits for a float or an int, sixteen for a double.
TEST(LogUtil, ShowsTheBitsOfANumber) {
    // 1.0f has sign 0, exponent 127 and an empty fraction, which gives 3F8 and then zeros: the
    // bits are shown, not the value converted to an integer.
    EXPECT_EQ(LogUtil::ToHex(1.0f), "0x3F800000");
    EXPECT_EQ(LogUtil::ToHex(-1), "0xFFFFFFFF");
    EXPECT_EQ(LogUtil::ToHex(-2.0), "0xC000000000000000");
}

TEST_F(PlatformBridges, TheCloudHearsOfThePlayerAndOfFatalErrorsAndItsLinksAreParked) {
    using enum DFatalAction::ReasonType;
    StartAtHome();
    auto& cloud = Phone().Cloud;
    EXPECT_EQ(cloud.CrashUserId, Server().Player().id());

    // Clearing the log's metadata leaves the game state blank, while the language still reads
    // English afterwards.
    Dispatch(DClearLogMetadataAction{});
    EXPECT_EQ(cloud.CrashKeys["gamestate"], "");
    EXPECT_EQ(cloud.CrashKeys["loc_language"], "English");

    // ElementsAre below compares the whole list in order, so events recorded during the start must
    // go first.
    cloud.Events.clear();
    // A value of 45 characters reaches the cloud cut to its first 40.
    Dispatch(DCloudServicesLogEventAction{"long", "text", std::string(45, 'x')});
    // Three fatal errors are dispatched but one event is expected: a general failure and a
    // temporary ban are not reported, a failed asset bundle is.
    for (const auto reason : {GeneralFailure, TemporaryBan, AssetBundleFail}) {
        Dispatch(DFatalAction{reason});
    }
    EXPECT_THAT(cloud.Events, ElementsAre(CloudEvent{"long", "text", std::string(40, 'x')},
                                          CloudEvent{"fatal_error", "reason", "AssetBundleFail:none"}));

    // The location that a message carries is not followed at once but parked in the preferences,
    // where it is read back below.
    CloudService::MessageReceived()({.Data = {{"deep_link_location", "Store"}}});
    std::vector<std::string> log;
    {
        // The log level outlives this test, so it is kept here and put back after the link has
        // been handled.
        const LogLevel level = Log::GetLogLevel(LogCategory::Common);
        Log::SetLogLevel(LogCategory::Common, LogLevel::Info);
        // The hook writes into log by reference, so log is declared outside the block and outlives
        // it.
        const LogHook hook([&log](LogSeverity, std::string_view text) { log.emplace_back(text); });
        CloudService::LinkReceived()(
            {"https://links.example/?buddyinviteby=b&invitedby=a&token=t-5531-8862"});
        Log::SetLogLevel(LogCategory::Common, level);
    }
    // What the link carries stays out of the log, where it leads does not.
    EXPECT_THAT(log, Contains(HasSubstr("https://links.example/?buddyinviteby=…&invitedby=…&token=…")));
    // Each also holds for an empty list; the Contains check before it proves that lines were
    // caught.
    EXPECT_THAT(log, Each(Not(HasSubstr("t-5531-8862"))));
    EXPECT_EQ(Preferences::GetString(PlayerPrefsKeys::PN_DEEP_LINK_PREF_KEY), "Store");
    // The link names two inviters, but just the one under invitedby is stored; the buddy key stays
    // absent.
    EXPECT_EQ(Preferences::GetString(CloudServicesController::FRIEND_INVITOR_KEY), "a");
    EXPECT_FALSE(Preferences::HasKey(CloudServicesController::BUDDY_INVITOR_KEY));
}

TEST_F(PlatformBridges, AnUnavailableCloudIsToldNothing) {
    // The status and the expected error must both stand before the start, when the game first
    // meets the cloud.
    Phone().Cloud.Status = CloudStatus::Missing;
    ExpectError("Missing");
    StartAtHome();
    EXPECT_THAT(Phone().Cloud.CrashKeys, IsEmpty());
}

TEST_F(PlatformBridges, ANotificationAnnouncesFullEnergyAndLeadsToTheCampaign) {
    constexpr int ENERGY_FULL = static_cast<int>(LocalNotificationType::PveEnergyFull);
    // With its energy at zero the account has a refill to wait for, and so something to announce.
    Server().Edit(
        [](World& world) { Sandbox::SetCount(world, world.Constants().EnergyIds()->Pve()->ItemId(), 0); });
    StartAtHome();
    Dispatch(DApplicationFocusAction{.Focus = true});
    // An assertion, since at() on the next line would throw if the notice were absent.
    ASSERT_TRUE(Phone().Notifications.Pending().contains(ENERGY_FULL));
    EXPECT_EQ(Phone().Notifications.Pending().at(ENERGY_FULL).Title, "Energy restored");

    const auto links = New<ActionRecorder<DDeepLinkAction>>();
    Get<DispatchSystem>()->Register(links.Get());
    // The player leaves the game and the system shows the notice while the game sleeps: a home left running
    // in front would refresh on the way and rightly take the notice back.
    Dispatch(DApplicationFocusAction{.Focus = false});
    // Eleven hours on, the refill lies in the past, so ShowDue finds the notice due and it can be
    // opened.
    GameClock().SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(11));
    Phone().Notifications.ShowDue();
    ASSERT_TRUE(Phone().Notifications.Open(ENERGY_FULL));
    ASSERT_THAT(links->Actions, SizeIs(1));
    EXPECT_EQ(links->Actions[0].Location, Gamedata::DeepLinkLocation::Campaign);
    // The link names the campaign from the game's constants, followed by two parts that read next.
    EXPECT_EQ(links->Actions[0].SubLocation,
              Format("{0}:next:next", Get<GamedataDomainController>()->Constants().HeroCampaign()));
}

TEST_F(PlatformBridges, SwitchingNotificationsOffCancelsThem) {
    Server().Edit(
        [](World& world) { Sandbox::SetCount(world, world.Constants().EnergyIds()->Pve()->ItemId(), 0); });
    StartAtHome();
    Dispatch(DApplicationFocusAction{.Focus = true});
    // Shows that there is something to cancel; without it the last check could pass on a list that
    // was empty all along.
    EXPECT_THAT(Phone().Notifications.Pending(), Not(IsEmpty()));
    // The preference is written before the action goes out, so that its handlers read the new
    // value.
    Preferences::SetInt(PlayerPrefsKeys::NOTIFICATIONS_ENABLED, 0);
    Dispatch(DNotificationSettingsChangedAction{});
    EXPECT_THAT(Phone().Notifications.Pending(), IsEmpty());
}

// The platform's id of the player is what the account signs in by: the log shows only its end.
TEST_F(PlatformBridges, IosSignsInWithItsProofOfIdentity) {
    constexpr const char* ID = "center-5531-8862-1944";
    Phone().SignIn.AccountId = ID;
    // The proof names the same player as the account does.
    Phone().SignIn.Verification = {.IsSuccess = true, .Signature = "signed", .PlayerId = ID};
    std::vector<std::string> log;
    const LogLevel level = Log::GetLogLevel(LogCategory::Auth);
    Log::SetLogLevel(LogCategory::Auth, LogLevel::Info);
    {
        const LogHook hook([&log](LogSeverity, std::string_view text) { log.emplace_back(text); });
        // The iOS authenticator is bound while the container is being set up, before sign-in asks
        // for one.
        StartAtHome([](Container& game) { game.Bind<IPlayerAuthenticator, IosPlayerAuthenticator>(); });
    }
    Log::SetLogLevel(LogCategory::Auth, level);
    const auto request = Server().LastRequest<serverproto::AuthTokenRequest>("auth_token");
    EXPECT_EQ(request.auth_type(), serverproto::GAMECENTER);
    EXPECT_EQ(request.auth_data_game_center().signature(), "signed");
    EXPECT_THAT(log, Contains(HasSubstr("game center sign in success, id: …1944")));
    // The four last characters may appear, as the line above expects; the whole id may not.
    EXPECT_THAT(log, Each(Not(HasSubstr(ID))));
}

}  // namespace
}  // namespace Taviolo
