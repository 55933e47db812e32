/*
 * Runs each example through protobuf in both directions: the text is parsed and written as bytes,
 * then the expected bytes are read into a second message and compared with the first. New messages
 * come from the example's Prototype, so one routine serves any message type.
 */
#include "wire_examples.h"

#include <memory>
#include <sstream>

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

namespace Serverproto {
namespace {

// Field 999, which no message declares, holding 1.
constexpr std::string_view UNKNOWN_FIELD_HEX = "B8 3E 01";

std::string FromHex(std::string_view hex) {
    std::istringstream stream{std::string(hex)};
    std::string bytes;
    // Reading into an unsigned takes a whole hex number, so "AC" becomes one byte. Reading into a
    // char would take one character at a time.
    for (unsigned byte = 0; stream >> std::hex >> byte;) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

void ExpectWireForm(const WireExample& example) {
    SCOPED_TRACE(example.Prototype->GetTypeName() + " { " + std::string(example.Text) + " }");
    const std::string bytes = FromHex(example.Hex);

    const std::unique_ptr<google::protobuf::Message> written(example.Prototype->New());
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(std::string(example.Text), written.get()));
    EXPECT_EQ(written->SerializeAsString(), bytes);

    const std::unique_ptr<google::protobuf::Message> read(example.Prototype->New());
    ASSERT_TRUE(read->ParseFromString(bytes));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*read, *written));

    const std::string unknownField = FromHex(UNKNOWN_FIELD_HEX);
    // The unknown field goes in first but comes out last, because protobuf writes unknown fields
    // after the known ones.
    ASSERT_TRUE(read->ParseFromString(unknownField + bytes));
    EXPECT_EQ(read->SerializeAsString(), bytes + unknownField);

    // An empty message has no last byte to drop.
    if (!bytes.empty()) {
        EXPECT_FALSE(read->ParseFromString(bytes.substr(0, bytes.size() - 1)));
    }
}

}  // namespace

void ExpectWireForms(std::initializer_list<WireExample> examples) {
    for (const WireExample& example : examples) {
        ExpectWireForm(example);
    }
}

}  // namespace Serverproto
