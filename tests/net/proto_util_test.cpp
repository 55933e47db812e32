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

TEST(RpcExtensions, OnlySomeCodesHaveAText) {
    EXPECT_EQ(RpcExtensions::GetLocalizationKey(2046), "RAID_ERR_ALREADY_STARTED");
    for (const int code : {0, 1001, 2015, 2054, 2073}) {
        EXPECT_EQ(RpcExtensions::GetLocalizationKey(code), "") << code;
    }
}

}  // namespace
}  // namespace Taviolo
