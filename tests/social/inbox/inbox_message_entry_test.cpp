#include "social/inbox/model/inbox_message_entry.h"

#include "engine/text/rich_text.h"
#include "framework/localization/localization_manager.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class InboxEntry : public SocialFixture {
protected:
    Ref<InboxMessageEntry> Entry(const std::string& text) {
        return InboxMessageEntry::From(*FromText<Serverproto::InboxMessage>(text), *_gamedata, *_lm);
    }

    Ref<LocalizationManager> _lm = _container->Resolve<LocalizationManager>();
};

TEST_F(InboxEntry, TheBodyIsFormattedWithTheParameters) {
    struct Case {
        std::string text;
        std::string body;
    };
    const Case cases[] = {
        {"body_key: 'GREETING'", "{0} greets {1}"},
        {"body_key: 'GREETING' additional_parameters: ['Ana', 'Bo']", "Ana greets Bo"},
        // Parameters from the server are texts, never patterns.
        {"body_key: 'GREETING' additional_parameters: ['{1}', '{0}']", "{1} greets {0}"},
        // A name that the server fills in is drawn as it was typed, and restyles nothing around it.
        {"body_key: 'GREETING' additional_parameters: ['<size=400>Ana</noparse><b>', '<color=#0000>Bo']",
         "<size=400>Ana</noparse><b> greets <color=#0000>Bo"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Engine::RichText::Parse(Entry(each.text)->Body, {}).PlainText(), each.body) << each.text;
    }
}

TEST(InboxRequestLines, AFulfilledRequestListsItsParametersInPairs) {
    struct Case {
        std::vector<std::string> params;
        std::string body;
    };
    const Case cases[] = {
        {{}, "Sent:"},
        {{"a"}, "Sent:"},
        {{"a", "b"}, "Sent: a/b"},
        {{"a", "b", "c", "d", "e"}, "Sent: a/b c/d"},
        // A club mate's name is shown as they typed it.
        {{"<size=400>a</noparse><b>", "b"}, "Sent: <size=400>a</noparse><b>/b"},
    };
    for (const Case& each : cases) {
        google::protobuf::RepeatedPtrField<std::string> params(each.params.begin(), each.params.end());
        const std::string body = InboxMessageEntry::AppendPairs("Sent:", " {0}/{1}", params);
        EXPECT_EQ(Engine::RichText::Parse(body, {}).PlainText(), each.body) << each.params.size();
    }
}

TEST_F(InboxEntry, AnAttachmentThatTheGameDataLacksIsLeftOut) {
    const auto entry = Entry(
        "id: 'm1' status: INBOX_MESSAGE_STATUS_READ subject_key: 'FRIEND' sent_timestamp: 86400 "
        "deep_link_location: 11 template_id: 7 attachments [{id: 1 count: 500}, {id: 999999 count: 1}, "
        "{id: 2 count: 20}]");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    ASSERT_THAT(entry->Attachments, SizeIs(2));
    EXPECT_EQ(entry->Attachments[0].Item->Id(), 1u);
    EXPECT_EQ(entry->Attachments[1].Count, 20);
    EXPECT_EQ(entry->Subject, "a friend");
    EXPECT_EQ(entry->Sent, DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(entry->DeepLinkLocation, Gamedata::DeepLinkLocation::Pvp);
    EXPECT_EQ(entry->Status, Serverproto::INBOX_MESSAGE_STATUS_READ);
}

// The place is a 64-bit number: one past the game's places, which its 16 bits would have read as Pvp, is
// none.
TEST_F(InboxEntry, ALinkToAPlaceTheGameLacksLeadsNowhere) {
    EXPECT_EQ(Entry("id: 'm3' deep_link_location: 65547")->DeepLinkLocation,
              Gamedata::DeepLinkLocation::INVALID);
    EXPECT_EQ(Entry("id: 'm4' deep_link_location: 11")->DeepLinkLocation, Gamedata::DeepLinkLocation::Pvp);
}

// An attachment that gives nothing, or whose count is below zero, is no reward to list or to fly up.
TEST_F(InboxEntry, OnlyTheAttachmentsThatGiveSomethingAreListed) {
    const auto entry = Entry(
        "id: 'm2' attachments [{id: 1 count: 0}, {id: 2 count: 20}, {id: 1 count: -5}, "
        "{id: 43 count: -9223372036854775808}, {id: 43 count: 3}]");
    ASSERT_THAT(entry->Attachments, SizeIs(2));
    EXPECT_EQ(entry->Attachments[0].Item->Id(), 2u);
    EXPECT_EQ(entry->Attachments[0].Count, 20);
    EXPECT_EQ(entry->Attachments[1].Item->Id(), 43u);
    EXPECT_EQ(entry->Attachments[1].Count, 3);
}

}  // namespace
}  // namespace Taviolo
