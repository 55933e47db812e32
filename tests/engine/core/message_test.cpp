/*
 * Pins how handles to protobuf records share ownership, and how ParseMessage treats damaged bytes.
 * Enum and EnumValue from protobuf's own type.proto serve as a ready-made record with a list of
 * records inside. A handle keeps its record readable after the list or the root lets go of it.
 */
#include "engine/core/message.h"

#include <google/protobuf/type.pb.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Entry = google::protobuf::EnumValue;
using List = google::protobuf::Enum;

Message<List> MakeList(std::initializer_list<const char*> names) {
    Message<List> list = NewMessage<List>();
    for (const char* name : names) {
        list->add_enumvalue()->set_name(name);
    }
    return list;
}

TEST(Messages, AHandleOutlivesItsPlaceAndItsRoot) {
    Message<List> list = MakeList({"kept", "erased", "last"});
    const Message<Entry> erased = list->mutable_enumvalue(1);

    EXPECT_EQ(EraseIf(list->mutable_enumvalue(), [](const Entry& entry) { return entry.name() == "erased"; }),
              1);
    // Adding after the erasure shows that the new entry does not take over the record that the
    // handle still holds.
    list->add_enumvalue()->set_name("new");
    EXPECT_EQ(list->enumvalue(1).name(), "last");
    // A field that was never set gives an empty handle, not one to protobuf's shared default
    // instance.
    EXPECT_FALSE(Share(list->source_context()));
    list = nullptr;

    EXPECT_EQ(erased->name(), "erased");
    EXPECT_THROW(list->name(), NullReferenceError);
    EXPECT_FALSE(ParseMessage<List>("\x0a\x05"));
}

TEST(Messages, AnAdoptedRecordIsSharedInOneDirectionOnly) {
    const Message<List> inventory = MakeList({"old", "other"});
    const Message<Entry> old = inventory->mutable_enumvalue(0);
    Message<List> delta = MakeList({"fresh"});

    // The inventory now holds the delta's own record, so the number set through the delta below is
    // read through the inventory, even once the delta is gone.
    AdoptAt(inventory->mutable_enumvalue(), 0, Share(delta->enumvalue(0)));
    // Linking back the other way gives a record of its own, as the last check shows, so the two
    // roots do not come to share in both directions.
    const Message<Entry> linkedBack = Adopt(delta->mutable_enumvalue(), old);
    delta->mutable_enumvalue(0)->set_number(7);
    delta = nullptr;
    inventory->add_enumvalue()->set_name("new");

    EXPECT_EQ(inventory->enumvalue(0).number(), 7);
    EXPECT_EQ(inventory->enumvalue(1).name(), "other");
    EXPECT_EQ(old->name(), "old");
    EXPECT_NE(linkedBack, old);
}

// A server that cuts a name at a byte count sends half a character. The record reads with U+FFFD in its
// place, as text reads everywhere in the app, rather than be refused whole for it.
TEST(Messages, ATextWithABrokenByteReadsWithTheReplacementCharacter) {
    using namespace std::string_literals;
    constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    // The bytes B8 3E are the tag of field 999 as a varint, which EnumValue does not declare, and
    // 01 is its value.
    const std::string unknownField = "\xB8\x3E\x01"s;
    struct Case {
        std::string_view What;
        std::string Bytes;
        std::string Name;
        std::string EntryName;
    };
    // The bytes are wire format: 0A opens field 1 as text, 12 opens field 2 as a record, and the
    // next byte is the length. Literals are split where a following letter such as b would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"a lead byte without its follower",
         "\x0A\x03"
         "a\xC3"
         "b"s,
         "a"s + REPLACEMENT.data() + "b", ""},
        {"a character cut at the text's end",
         "\x0A\x04"
         "ab\xE2\x82"s,
         "ab"s + REPLACEMENT.data(), ""},
        {"a byte that no text holds, in a record within the record",
         "\x0A\x02ok\x12\x07\x0A\x03x\xFFy\x10\x07"s + unknownField, "ok", "x"s + REPLACEMENT.data() + "y"},
        {"whole texts",
         "\x0A\x03"
         "caf\x12\x04\x0A\x02\xC3\xA9"s,
         "caf", "\xC3\xA9"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        const Message<List> list = ParseMessage<List>(each.Bytes);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->name(), each.Name);
        EXPECT_EQ(list->enumvalue_size() > 0 ? list->enumvalue(0).name() : "", each.EntryName);
    }
    // This takes the third case by its place, so the order of the table matters. Mending the text
    // must leave the number and the unknown field as they came.
    const Message<List> kept = ParseMessage<List>(cases[2].Bytes);
    EXPECT_EQ(kept->enumvalue(0).number(), 7);
    EXPECT_TRUE(kept->SerializeAsString().ends_with(unknownField)) << "a field of a newer schema is kept";

    // Damage of another kind still refuses the record.
    EXPECT_FALSE(
        ParseMessage<List>("\x0A\x03"
                           "a\xC3"
                           "b\x12\x09\x0A"s));
    // A tag of zero is no valid field. The s suffix keeps that zero byte in the string, where a
    // plain C string would end before it.
    EXPECT_FALSE(
        ParseMessage<List>("\x0A\x03"
                           "a\xC3"
                           "b\x00"s));
}

}  // namespace
}  // namespace Engine
