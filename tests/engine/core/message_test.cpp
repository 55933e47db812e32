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
    list->add_enumvalue()->set_name("new");
    EXPECT_EQ(list->enumvalue(1).name(), "last");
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

    AdoptAt(inventory->mutable_enumvalue(), 0, Share(delta->enumvalue(0)));
    const Message<Entry> linkedBack = Adopt(delta->mutable_enumvalue(), old);
    delta->mutable_enumvalue(0)->set_number(7);
    delta = nullptr;
    inventory->add_enumvalue()->set_name("new");

    EXPECT_EQ(inventory->enumvalue(0).number(), 7);
    EXPECT_EQ(inventory->enumvalue(1).name(), "other");
    EXPECT_EQ(old->name(), "old");
    EXPECT_NE(linkedBack, old);
}

}  // namespace
}  // namespace Engine
