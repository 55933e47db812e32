#include "proto/serverproto.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/message.h"
#include "proto/enumerator_names.h"

namespace Serverproto {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
using google::protobuf::MethodDescriptor;
using google::protobuf::ServiceDescriptor;
using testing::UnorderedElementsAre;

/// What all files of the protocol declare, nested types included.
struct Census {
    int files = 0;
    int messages = 0;
    int enums = 0;
    int services = 0;
    int calls = 0;
    std::vector<std::string> systemMessages;
    std::vector<std::string> httpCalls;
    std::vector<std::string> parallelCalls;

    void Add(const Descriptor& message) {
        ++messages;
        enums += message.enum_type_count();
        if (message.options().GetExtension(system_message)) {
            systemMessages.push_back(message.name());
        }
        for (int index = 0; index < message.nested_type_count(); ++index) {
            Add(*message.nested_type(index));
        }
    }

    void Add(const ServiceDescriptor& service) {
        ++services;
        calls += service.method_count();
        for (int index = 0; index < service.method_count(); ++index) {
            const MethodDescriptor& call = *service.method(index);
            if (call.options().GetExtension(http)) {
                httpCalls.push_back(call.name());
            }
            if (call.options().GetExtension(allow_parallel)) {
                parallelCalls.push_back(call.name());
            }
        }
    }

    void Add(const FileDescriptor& file) {
        ++files;
        enums += file.enum_type_count();
        for (int index = 0; index < file.message_type_count(); ++index) {
            Add(*file.message_type(index));
        }
        for (int index = 0; index < file.service_count(); ++index) {
            Add(*file.service(index));
        }
    }
};

Census TakeCensus() {
    Census census;
    for (const auto& entry : std::filesystem::directory_iterator(TAVIOLO_SOURCE_DIR "/src/proto")) {
        if (const auto* file = DescriptorPool::generated_pool()->FindFileByName(entry.path().filename())) {
            census.Add(*file);
        }
    }
    return census;
}

TEST(Protocol, DeclaresAllThatTheServerDoes) {
    const Census census = TakeCensus();

    EXPECT_EQ(census.files, 28);
    // With the one pushed message of the client's own: the system message that brings a friend's invitation.
    EXPECT_EQ(census.messages, 847);
    EXPECT_EQ(census.enums, 61);
    EXPECT_EQ(census.services, 19);
    EXPECT_EQ(census.calls, 259);
}

// The client does not read the options at run time: it has fixed lists, which must agree with these.
TEST(Protocol, OptionsMarkOnlyWhatTheClientTreatsApart) {
    const Census census = TakeCensus();

    EXPECT_THAT(census.systemMessages,
                UnorderedElementsAre("BattleInviteMsg", "CancelBattleInviteMsg", "ClubAdminMsg"));
    EXPECT_THAT(census.httpCalls, UnorderedElementsAre("meta", "auth_token", "cancel_matchmaking"));
    EXPECT_THAT(census.parallelCalls, UnorderedElementsAre("cancel_matchmaking"));
}

TEST(Protocol, EqualityMindsTypePresenceAndUnknownFields) {
    EXPECT_TRUE(Equals(HomeRequest(), HomeRequest()));
    EXPECT_FALSE(Equals(ItemCount(), ItemCountRange()));

    HomeRequest withSection;
    withSection.mutable_home_store();
    EXPECT_FALSE(Equals(withSection, HomeRequest()));

    HomeStoreRequest fromNewerPeer;
    ASSERT_TRUE(fromNewerPeer.ParseFromString("\x08\x05"));
    EXPECT_FALSE(Equals(fromNewerPeer, HomeStoreRequest()));

    // Unknown fields compare as a set of numbers, each with its values in the order received: fields of two
    // numbers in either order are the one message, as the wire has them; two values of one number are a
    // list, whose order counts.
    const struct {
        std::string_view left, right;
        bool equal;
    } unknown[] = {
        {"\x08\x05\x10\x06", "\x10\x06\x08\x05", true},
        {"\x08\x05\x08\x06", "\x08\x06\x08\x05", false},
        {"\x08\x05\x10\x06", "\x08\x05\x10\x07", false},
        {"\x08\x05", "\x08\x05\x08\x05", false},
        {"\x08\x05", "\x0a\x01\x05", false},
    };
    for (const auto& [left, right, equal] : unknown) {
        HomeStoreRequest first;
        HomeStoreRequest second;
        ASSERT_TRUE(first.ParseFromString(std::string(left)));
        ASSERT_TRUE(second.ParseFromString(std::string(right)));
        EXPECT_EQ(Equals(first, second), equal)
            << testing::PrintToString(left) << " and " << testing::PrintToString(right);
    }
}

// Peers leave a float or double of -0 out, as they do one of 0, in every record of a message; the library
// writes its sign. A list of them is written as it stands, and NaN is written.
TEST(Protocol, AFloatOfMinusZeroIsLeftOutOfTheBytesAsZeroIs) {
    Unit unit;
    unit.set_definition_id(7);
    unit.set_crit_chance(-0.0);
    EXPECT_EQ(unit.SerializeAsString().size(), 11u) << "the library writes the sign";
    EXPECT_EQ(Engine::WireBytes(unit), "\x08\x07");
    EXPECT_TRUE(std::signbit(unit.crit_chance())) << "the message itself keeps it";

    unit.set_crit_chance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Engine::WireBytes(unit), unit.SerializeAsString());

    TowerBattleEndRequest request;
    UnitBattleResult& fallen = *request.add_units();
    fallen.set_persistent_id(3);
    fallen.set_health_percent(-0.0f);
    UnitBattleResult& standing = *request.add_units();
    standing.set_health_percent(0.5f);
    TowerBattleEndRequest expected = request;
    expected.mutable_units(0)->set_health_percent(0.0f);
    EXPECT_EQ(Engine::WireBytes(request), expected.SerializeAsString()) << "records within a record";

    BattleLib_PlayerMessage::Cast cast;
    cast.set_target_pos_x(-0.0f);
    cast.set_target_pos_y(1.0f);
    BattleLib_PlayerMessage::Cast castAtZero = cast;
    castAtZero.set_target_pos_x(0.0f);
    EXPECT_EQ(Engine::WireBytes(cast), castAtZero.SerializeAsString());
}

TEST(Protocol, JsonUsesTheStandardMapping) {
    ItemCount item;
    item.set_item_id(5);
    item.set_loot_tag(BONUS_LOOT);

    EXPECT_EQ(ToJson(item), R"({"itemId":"5","lootTag":"BONUS_LOOT"})");
}

TEST(Protocol, EnumeratorNamesAreInPascalCaseWithoutTheEnumerationsName) {
    EXPECT_EQ(EnumeratorName(CLUB_SUPPORT_REQUEST_STATE_CLAIMED), "Claimed");
    EXPECT_EQ(EnumeratorName(CLUB_SUPPORT_REQUEST_PVE_ENERGY), "ClubSupportRequestPveEnergy");
    EXPECT_EQ(EnumeratorName(CHAT_MESSAGE_TYPE), "ChatMessageType");
    EXPECT_EQ(EnumeratorName(INVALID_REWARD_TYPE), "InvalidRewardType");
    EXPECT_EQ(EnumeratorName(ResetKothCooldown), "ResetKothCooldown");
    EXPECT_EQ(EnumeratorName(OK), "Ok");
    EXPECT_EQ(EnumeratorName(EnergyOutOfSyncError), "EnergyOutOfSyncError");
    EXPECT_EQ(EnumeratorName(static_cast<ClubRole>(7)), "7");
}

}  // namespace
}  // namespace Serverproto
