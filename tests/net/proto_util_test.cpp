#include "net/proto_util.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "net/rpc_extensions.h"

namespace Taviolo {
namespace {

using testing::HasSubstr;

TEST(ProtoUtil, AFailureToParseIsLoggedOnceAndGivesNull) {
    std::vector<std::string> errors;
    const LogHook hook([&](LogSeverity, std::string_view text) { errors.emplace_back(text); });
    const std::string cutOff = "\x0a\x05x";

    EXPECT_TRUE(ProtoUtil::TryParseBattleData(""));
    EXPECT_EQ(ProtoUtil::TryParseJson<Serverproto::Player>(R"({"level": 3})")->level(), 3);
    EXPECT_FALSE(ProtoUtil::TryParseBattleData(cutOff));
    EXPECT_FALSE(ProtoUtil::TryParse<Serverproto::Player>(cutOff));
    EXPECT_FALSE(ProtoUtil::TryParseJson<Serverproto::Player>("level"));
    EXPECT_THAT(errors, testing::ElementsAre(HasSubstr("Failed to init battle: "),
                                             HasSubstr("Failed to parse data to proto: "),
                                             HasSubstr("[serverproto.Player]")));
}

TEST(ProtoUtil, AShortProfileKeepsWhatTheResultsScreensShowOfThePlayer) {
    Serverproto::Player player;
    player.set_id("p1");
    player.set_username("Wanderer");
    player.set_level(12);
    player.set_avatar_id(7);
    player.set_profile_frame_id(21301);
    player.set_club_name("Iron");
    player.set_collection_power(4200);
    const auto profile = ProtoUtil::ToSimpleProfile(player);
    EXPECT_EQ(profile->id(), "p1");
    EXPECT_EQ(profile->username(), "Wanderer");
    EXPECT_EQ(profile->level(), 12);
    EXPECT_EQ(profile->avatar_id(), 7);
    EXPECT_EQ(profile->frame_id(), 21301) << "the frame that the player wears";
    EXPECT_EQ(profile->club_name(), "Iron");
    EXPECT_EQ(profile->collection_power(), 4200);
}

TEST(RpcExtensions, OnlySomeCodesHaveAText) {
    EXPECT_EQ(RpcExtensions::GetLocalizationKey(2046), "RAID_ERR_ALREADY_STARTED");
    for (const int code : {0, 1001, 2015, 2054, 2073}) {
        EXPECT_EQ(RpcExtensions::GetLocalizationKey(code), "") << code;
    }
}

}  // namespace
}  // namespace Taviolo
