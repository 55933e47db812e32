#include <gmock/gmock.h>

#include "app/account_link/account_link_controller.h"
#include "app/browser/in_app_browser_placeholder_view.h"
#include "app/email_connect/email_connect_view.h"
#include "app/services/bootstrap_config.h"
#include "app/services/deep_link_handler.h"
#include "app/services/localization_keys.h"
#include "app/settings/language_select_view.h"
#include "app/settings/settings_view.h"
#include "app/settings/time_settings_controller.h"
#include "app/settings/time_settings_view.h"

namespace Taviolo {
namespace {

using Location = Gamedata::DeepLinkLocation;
using testing::ElementsAre;

TEST(DeepLinks, LocationsAreNamedInAnyCaseOrByTheirNumber) {
    const std::vector<std::pair<std::string, Location>> cases = {
        {"Store", Location::Store},   {"sTORE", Location::Store},       {"12", Location::Tower},
        {"0012", Location::Tower},    {"32", Location::SocialPvp},      {"33", static_cast<Location>(33)},
        {"", Location::INVALID},      {"Store/Tab", Location::INVALID}, {"-1", Location::INVALID},
        {"70000", Location::INVALID}, {"Nowhere", Location::INVALID},   {" 12", Location::INVALID},
    };
    for (const auto& [text, location] : cases) {
        EXPECT_EQ(DeepLinkHandler::ParseLocation(text), location) << text;
    }
}

TEST(DeepLinks, AUriIsTakenAsWrittenWithoutDecoding) {
    const auto parsed = DeepLinkHandler::ParseUri("x://DeepLink/12?5:9");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Host, "DeepLink");
    EXPECT_EQ(parsed->Path, "/12");
    EXPECT_EQ(parsed->Query, "?5:9");

    const auto encoded = DeepLinkHandler::ParseUri("taviolo://user@deeplink:80/Friends?ab%20c:t%3D#top");
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->Host, "deeplink");
    EXPECT_EQ(encoded->Path, "/Friends");
    EXPECT_EQ(encoded->Query, "?ab%20c:t%3D");

    const auto bare = DeepLinkHandler::ParseUri("x://deeplink");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Path, "");
    for (const char* notAbsolute :
         {"", "deeplink/Store", "/deeplink/Store", "1x://deeplink/Store", "x:deeplink"}) {
        EXPECT_FALSE(DeepLinkHandler::ParseUri(notAbsolute)) << notAbsolute;
    }
}

TEST(DeepLinks, APathNamesThePlaceAndAQueryTheSubLocation) {
    const struct {
        const char* uri;
        Location location;
        const char* subLocation;
    } cases[] = {
        {"x://deeplink/Campaign?12:2", Location::Campaign, "12:2"},
        {"x://deeplink///Store??7", Location::Store, "7"},
        {"x://deeplink/12", Location::Tower, ""},
        {"x://deeplink/?5", Location::INVALID, "5"},
        {"x://deeplink///", Location::INVALID, ""},
        {"x://deeplink/Store/Tab?1", Location::INVALID, "1"},
    };
    for (const auto& test : cases) {
        const DDeepLinkAction action = DeepLinkHandler::LinkAction(*DeepLinkHandler::ParseUri(test.uri));
        EXPECT_EQ(action.Location, test.location) << test.uri;
        EXPECT_EQ(action.SubLocation, test.subLocation) << test.uri;
        EXPECT_FALSE(action.ShowLockedMessage) << test.uri;
    }
}

TEST(TimeSettings, HoursReadAsMorningOrEveningAndWrapAround) {
    const std::vector<std::tuple<uint64_t, std::string, uint64_t>> cases = {
        {1, "TIME_SETTINGS_MORNING_TIME_LABEL", 1},   {11, "TIME_SETTINGS_MORNING_TIME_LABEL", 11},
        {12, "TIME_SETTINGS_EVENING_TIME_LABEL", 12}, {13, "TIME_SETTINGS_EVENING_TIME_LABEL", 1},
        {23, "TIME_SETTINGS_EVENING_TIME_LABEL", 11}, {24, "TIME_SETTINGS_MORNING_TIME_LABEL", 12},
        {0, "TIME_SETTINGS_MORNING_TIME_LABEL", 0},
    };
    for (const auto& [hour, key, shown] : cases) {
        const auto [actualKey, actualShown] = TimeSettingsView::PayoutTimeText(hour);
        EXPECT_EQ(actualKey, key) << hour;
        EXPECT_EQ(actualShown, shown) << hour;
    }
    EXPECT_EQ(TimeSettingsView::CycleRight(24), 1u);
    EXPECT_EQ(TimeSettingsView::CycleLeft(1), 24u);
    EXPECT_EQ(TimeSettingsView::CycleRight(12), 13u);
    EXPECT_EQ(TimeSettingsView::CycleLeft(12), 11u);
}

TEST(TimeSettings, WithoutConstantsThereIsNoHourAndNoChange) {
    EXPECT_EQ(TimeSettingsController::InitialPayoutHour(7, nullptr), 7u);
    EXPECT_EQ(TimeSettingsController::InitialPayoutHour(0, nullptr), 0u);
    EXPECT_EQ(TimeSettingsController::ChangesRemaining(0, nullptr), 0u);
}

TEST(AccountLink, OnlyTheFourLinkCodesHaveAlertsOfTheirOwn) {
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {2037, "RPC_ERROR_ACCOUNT_LINK_CODE_DOES_NOT_EXIST"},
        {2038, "RPC_ERROR_ACCOUNT_LINK_CODE_CONFLICTS_GAMECENTER"},
        {2039, "RPC_ERROR_ACCOUNT_LINK_CODE_CONFLICTS_GOOGLE_PLAY"},
        {2040, "RPC_ERROR_ACCOUNT_LINK_VERIFY_CODE_DOES_NOT_EXIST"},
        {2036, "ACCOUNT_LINK_RPC_ERROR_GENERIC"},
        {2041, "ACCOUNT_LINK_RPC_ERROR_GENERIC"},
        {1000, "ACCOUNT_LINK_RPC_ERROR_GENERIC"},
        {0, "ACCOUNT_LINK_RPC_ERROR_GENERIC"},
    };
    for (const auto& [code, key] : cases) {
        EXPECT_EQ(AccountLinkController::LinkErrorKey(code), key) << code;
    }
}

TEST(LanguageSelect, TheEditorsOrderComesFirstWithoutRepeats) {
    using enum GameLanguage;
    EXPECT_THAT(LanguageSelectView::ListLanguages({German, German, English}),
                ElementsAre(German, English, French, Italian, Japanese, Korean, Russian, Spanish,
                            ChineseSimplified, ChineseTraditional, PortugueseBrazilian));
    EXPECT_EQ(LanguageSelectView::ListLanguages({}).size(), 11u);
}

TEST(SettingsInput, PinsAreSixDigitsOrMoreAndCodesLettersAndDigits) {
    const std::vector<std::pair<std::string, bool>> pins = {{"48213", false},  {"482137", true},
                                                            {"4821379", true}, {"48213a", false},
                                                            {"", false},       {" 482137", false}};
    for (const auto& [pin, valid] : pins) {
        EXPECT_EQ(EmailConnectView::IsPinValid(pin), valid) << pin;
    }
    for (const char32_t character : {U'a', U'Z', U'0', U'9'}) {
        EXPECT_TRUE(SettingsView::IsRedemptionCodeCharacter(character));
    }
    for (const char32_t character : {U'-', U' ', U'_', U'é', U'٣'}) {
        EXPECT_FALSE(SettingsView::IsRedemptionCodeCharacter(character));
    }
}

TEST(LocalizationKeys, LookupsAreEmptyOutsideTheirRanges) {
    EXPECT_EQ(LocalizationKeys::GetMonth(1), "MONTH_01");
    EXPECT_EQ(LocalizationKeys::GetMonth(12), "MONTH_12");
    EXPECT_EQ(LocalizationKeys::GetMonth(0), "");
    EXPECT_EQ(LocalizationKeys::GetMonth(13), "");
    EXPECT_EQ(LocalizationKeys::GetClubSupportRequestMessage(Serverproto::CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT),
              "CLUB_SUPPORT_REQUEST_MSG_KOTH_ATTEMPT");
    EXPECT_EQ(LocalizationKeys::GetClubSupportRequestMessage(Serverproto::CLUB_SUPPORT_REQUEST_VOSSEL_ENERGY),
              "");
    EXPECT_EQ(LocalizationKeys::GetBattleEndReasonKey(2), "BATTLE_END_REASON_TURN_LIMIT_REACHED");
    EXPECT_EQ(LocalizationKeys::GetBattleEndReasonKey(4), "BATTLE_END_REASON_FORFEIT");
    EXPECT_EQ(LocalizationKeys::GetBattleEndReasonKey(1), "");
    EXPECT_EQ(LocalizationKeys::GetBattleEndReasonKey(5), "");
}

TEST(InAppBrowser, TheFrameIsInNativePixelsFromTheTop) {
    EXPECT_EQ(InAppBrowserPlaceholderView::FrameOf({100, 900}, {500, 100}, {1000, 1000}, {2000, 3000}),
              (Rect{200, 300, 800, 2400}));
    EXPECT_EQ(InAppBrowserPlaceholderView::FrameOf({100, 900}, {500, 100}, {1000, 1000}, {0, 3000}),
              (Rect{100, 100, 400, 800}));
}

TEST(BootstrapConfig, DebugSettingsAreReadWhenGiven) {
    const auto config = BootstrapConfig::FromJson(
        R"({"debug_settings": {"loc_base_url": "http://127.0.0.1:9/", "validate_asset_ids": true}})");
    ASSERT_TRUE(config->Debug);
    EXPECT_EQ(config->Debug->LocBaseUrl, "http://127.0.0.1:9/");
    EXPECT_TRUE(config->Debug->ValidateAssetIds);
    EXPECT_EQ(config->Debug->AssetBaseUrl, "");
    EXPECT_FALSE(BootstrapConfig::FromJson("{}")->Debug);
}

}  // namespace
}  // namespace Taviolo
