/*
 * Checks the helpers that parse bytes or JSON into messages and copy parts of a player or a delta,
 * and the lookup from a reply's code to its text key. The cases give a helper hand-made input and
 * compare what comes back. A parser reports failure twice over, by a null result and by a line in
 * the log, so the first case collects the log beside the results.
 */
#include "net/proto_util.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "net/rpc_extensions.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::HasSubstr;

TEST(ProtoUtil, AFailureToParseIsLoggedOnceAndGivesNull) {
    std::vector<std::string> errors;
    const LogHook hook([&](LogSeverity, std::string_view text) { errors.emplace_back(text); });
    // Protobuf reads this as a field of five bytes of which one is there, so the parser runs out
    // of input. The x is not a hex digit and so ends the escape before it.
    const std::string cutOff = "\x0a\x05x";

    // No bytes at all are a valid message with every field unset, so this succeeds and must add
    // nothing to the log.
    EXPECT_TRUE(ProtoUtil::TryParseBattleData(""));
    EXPECT_EQ(ProtoUtil::TryParseJson<Serverproto::Player>(R"({"level": 3})")->level(), 3);
    EXPECT_FALSE(ProtoUtil::TryParseBattleData(cutOff));
    EXPECT_FALSE(ProtoUtil::TryParse<Serverproto::Player>(cutOff));
    EXPECT_FALSE(ProtoUtil::TryParseJson<Serverproto::Player>("level"));
    // ElementsAre fixes both number and order: three failures, three lines, and none from the two
    // successes above.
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
    // The frame changes its name on the way: profile_frame_id of the player becomes frame_id of
    // the profile.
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

// What a delta spent, and an item at 0, are no gains: the list and the copy keep the rest in their order.
TEST(ProtoUtil, OnlyACountAboveZeroIsAGain) {
    Serverproto::InventoryDelta delta;
    // The two extremes catch a count narrowed to 32 bits: INT64_MAX would turn into -1 and item 6
    // would be lost.
    const std::pair<uint64_t, int64_t> items[] = {
        {1, 500}, {2, 0}, {3, -40}, {4, 1}, {5, std::numeric_limits<int64_t>::min()}, {6, INT64_MAX}};
    for (const auto& [id, count] : items) {
        Serverproto::InventoryItem& item = *delta.add_items();
        item.set_id(id);
        item.set_count(count);
    }
    const auto ids = [](const auto& list) {
        std::vector<uint64_t> found;
        for (const auto& item : list) {
            found.push_back(item.id());
        }
        return found;
    };
    const std::vector<Message<Serverproto::InventoryItem>> gains = ProtoUtil::Gains(delta.items());
    // Gains gives a vector of message handles, while the copied delta holds plain items, so the
    // lambda above fits the copy alone.
    std::vector<uint64_t> gainIds;
    for (const auto& gain : gains) {
        gainIds.push_back(gain->id());
    }
    EXPECT_THAT(gainIds, testing::ElementsAre(1, 4, 6));
    EXPECT_THAT(ids(ProtoUtil::CopyGains(delta)->items()), testing::ElementsAre(1, 4, 6));
    EXPECT_EQ(delta.items_size(), 6) << "the delta itself is left whole";
}

TEST(RpcExtensions, OnlySomeCodesHaveAText) {
    EXPECT_EQ(RpcExtensions::GetLocalizationKey(2046), "RAID_ERR_ALREADY_STARTED");
    for (const int code : {0, 1001, 2015, 2054, 2073}) {
        EXPECT_EQ(RpcExtensions::GetLocalizationKey(code), "") << code;
    }
}

// A code's key without an English text would show the player an empty alert where it is meant to say why:
// each key that a code names is among the English texts.
TEST(RpcExtensions, EveryCodesTextIsInEnglish) {
    const std::set<std::string> english = EnglishTextKeys();
    int named = 0;
    // The counter is wider than the codes that it walks: a uint16_t would wrap from 65535 to 0 and
    // the loop would never end.
    for (int32_t code = 0; code <= std::numeric_limits<uint16_t>::max(); ++code) {
        if (const std::string key = RpcExtensions::GetLocalizationKey(code); !key.empty()) {
            ++named;
            EXPECT_TRUE(english.contains(key)) << code << " " << key;
        }
    }
    // Without this the test would pass if no code had a key at all.
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace Taviolo
