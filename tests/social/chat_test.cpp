#include <gmock/gmock.h>

#include <future>

#include "app/services/deep_link_handler.h"
#include "engine/core/lists.h"
#include "engine/text/literal_text.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/model/chat_worker.h"
#include "social/chat/model/profanity_filter.h"
#include "social/chat/services/chat_controller_module.h"
#include "support/action_log.h"
#include "support/gamedata_fixture.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using namespace serverproto;
using testing::ElementsAre;

Message<ChatMessage> Line(const std::string& text, uint64_t timestamp = 1, const std::string& sender = "p2") {
    const auto line = NewMessage<ChatMessage>();
    line->set_message_type(UserChatMessage);
    line->set_channel_type(GlobalChannel);
    line->set_message(text);
    line->set_message_id(text);
    line->set_timestamp(timestamp);
    line->set_player_id(sender);
    return line;
}

class ChatTest : public SocialFixture {
protected:
    ChatTest() {
        Start<ProfanityFilter>();
        _gamedata->SetGamedata(SampleGamedataWith("{inventory_item: [{id: 77}]}"));
        SignIn("club_id: 'c1' club_role: MEMBER_ROLE club_avatar_id: 77");
    }
    ~ChatTest() override { _chat->Shutdown(); }

    void Push(const Message<ChatMessage>& line) { _dispatch->Dispatch(DChatDynamicMessageAction{line}); }

    std::vector<std::string> Texts(ChatChannelType type = GlobalChannel) {
        _clock.Advance(TimeSpan::FromSeconds(1));
        _chat->TickUpdate();
        return Lists::Transform(_chat->GetChannelForType(type)->Messages(),
                                [](const auto& line) { return line->message(); });
    }

    Ref<ChatDomainController> _chat = Start<ChatDomainController>();
};

TEST_F(ChatTest, TagsCannotBeSmuggledInOrHideBadWords) {
    for (const char* text : {"a</no<br>parse>b", "<b</NOPARSE>r>c", "dr<BR>at it", "dungbrainless <b>"}) {
        Push(Line(text));
    }
    EXPECT_THAT(Texts(), ElementsAre("ab", "c", "**** it", "dungbrainless <b>"));
}

// What another client let through keeps to one line of its row and reads as text.
TEST_F(ChatTest, ALineKeepsToOneLineAndItsBrokenBytesReadAsText) {
    const struct {
        std::string Sent, Shown;
    } lines[] = {
        {"up\nand\r\naway", "up and  away"},
        {"tab\tbed\x1b[2J\x7f", "tab bed [2J "},
        {"para\u2028graph\u2029s", "para graph s"},
        {"<b\nr>kept", "<b r>kept"},
        {"half \xE2\x82 a sign", "half \uFFFD a sign"},
    };
    for (const auto& line : lines) {
        Push(Line(line.Sent));
    }
    // All of one second, so in the order they came.
    EXPECT_EQ(Texts(), Lists::Transform(lines, [](const auto& line) { return line.Shown; }));
}

TEST_F(ChatTest, ClubNewsIsLocalizedForBothChannelsOrDropped) {
    for (const char* payload :
         {"msg_loc_key: 'GREETING' params: ['FRIEND', 'FRIEND'] local_param: LocalizeValid",
          "msg_loc_key: 'GREETING' params: 'one short'", "msg_loc_key: 'UNKNOWN'"}) {
        const auto news = FromText<ChatMessage>(
            "message_type: SystemChatMessage channel_type: ClubChannel channel_name: 'c1' "
            "system_message_type: ClubSystemMessage");
        news->set_system_message_payload(FromText<ClubAdminMsg>(payload)->SerializeAsString());
        Push(news);
    }
    // The parameter sent as it stands is what someone wrote, to be drawn as written.
    const std::string shown = "a friend greets " + LiteralText("FRIEND");
    EXPECT_THAT(Texts(ClubChannel), ElementsAre(shown));
    EXPECT_THAT(Texts(ClubSystemMessageChannel), ElementsAre(shown));
}

// A member's name that the server cut at a byte count, halfway through a character, in a club's news.
TEST_F(ChatTest, ClubNewsOfANameWithHalfACharacterShowsTheRest) {
    const auto news = FromText<ChatMessage>(
        "message_type: SystemChatMessage channel_type: ClubChannel channel_name: 'c1' "
        "system_message_type: ClubSystemMessage");
    const auto payload = FromText<ClubAdminMsg>("msg_loc_key: 'GREETING' local_param: LocalizeValid");
    payload->add_params("FRIEND");
    payload->add_params("Ann\xE2\x82");
    news->set_system_message_payload(payload->SerializeAsString());
    Push(news);

    EXPECT_THAT(Texts(ClubChannel), ElementsAre("a friend greets " + LiteralText("Ann\uFFFD")));
}

TEST_F(ChatTest, AFullChannelKeepsTheNewestInOrder) {
    const auto channel = _chat->GetChannelForType(GlobalChannel);
    for (int index = 0; index < 80; ++index) {
        channel->TryAddMessage(Line(std::to_string(index), 10 + index));
    }
    const auto announced = New<ActionLog<DChatMessageAddedToChannelAction>>();
    _dispatch->Register(announced.Get());
    Push(Line("too old", 9));
    EXPECT_EQ(Texts().back(), "0");
    EXPECT_TRUE(announced->Actions.empty()) << "a line the channel did not keep is not shown either";
    EXPECT_TRUE(channel->Accepts(*Line("too old", 9)));
    _dispatch->Unregister(announced.Get());
    channel->TryAddMessage(Line("as old", 10));
    EXPECT_EQ(Texts().back(), "as old");
    channel->TryAddMessage(Line("as new", 89));
    EXPECT_EQ(Texts().at(1), "as new");
    EXPECT_EQ(Texts().size(), 80u);
}

// A reconnect replays pushes and a history can carry a line already pushed: each line shows once, and is
// announced once, however often it comes.
TEST_F(ChatTest, ALineToldTwiceShowsOnce) {
    const auto announced = New<ActionLog<DChatMessageAddedToChannelAction>>();
    _dispatch->Register(announced.Get());
    Push(Line("hello", 5));
    Push(Line("hello", 5));
    EXPECT_THAT(Texts(), ElementsAre("hello"));
    Push(Line("hello", 5));
    Push(Line("later", 6));
    EXPECT_THAT(Texts(), ElementsAre("later", "hello"));
    EXPECT_EQ(announced->Actions.size(), 2u);

    _dispatch->Dispatch(DChatHistoryChangeAction{{Line("later", 6), Line("hello", 5)}});
    Push(Line("later", 6));
    EXPECT_THAT(Texts(), ElementsAre("later", "hello"));

    // Lines without an id cannot be told apart, so each is kept.
    for (int copy = 0; copy < 2; ++copy) {
        const auto unnamed = Line("anon", 7);
        unnamed->clear_message_id();
        Push(unnamed);
    }
    EXPECT_THAT(Texts(), ElementsAre("anon", "anon", "later", "hello"));
    _dispatch->Unregister(announced.Get());
}

TEST_F(ChatTest, HistoryOutlastsTheClubButNotADeletionOrAnotherRecord) {
    Push(Line("replaced"));
    _dispatch->Dispatch(DChatHistoryChangeAction{{Line("kept"), Line("rude", 2, "p3")}});
    EXPECT_THAT(Texts(), ElementsAre("rude", "kept"));
    EXPECT_EQ(_chat->GetDefaultPreviewMode(), ClubChannel);

    Push(Line("ruder", 3, "p3"));
    _dispatch->Dispatch(DChatDeleteMessageAction{.PlayerId = "p3"});
    _dispatch->Dispatch(DPlayerClubChangedAction{});
    EXPECT_THAT(Texts(), ElementsAre("kept"));
    EXPECT_FALSE(_chat->GetChannelForType(ClubChannel));
    EXPECT_EQ(_chat->GetDefaultPreviewMode(), GlobalChannel);

    SignIn("level: 2");
    EXPECT_THAT(Texts(), ElementsAre());
}

// A deletion can overtake its line on the way, or reach us before a history that was composed without it:
// the line it took back does not show when it comes after all, pushed or read again.
TEST_F(ChatTest, ALineTakenBackBeforeItCameNeverShows) {
    const auto withdraw = [this](const std::string& id) {
        _dispatch->Dispatch(DChatDeleteMessageAction{.MessageId = id});
    };
    withdraw("early");
    Push(Line("early", 5));
    Push(Line("kept", 6));
    EXPECT_THAT(Texts(), ElementsAre("kept"));

    withdraw("stale");
    _dispatch->Dispatch(DChatHistoryChangeAction{{Line("stale", 7), Line("kept", 6)}});
    EXPECT_THAT(Texts(), ElementsAre("kept"));

    // An empty id takes nothing back, not even a line that has none.
    withdraw("");
    const auto unnamed = Line("anon", 8);
    unnamed->clear_message_id();
    Push(unnamed);
    EXPECT_THAT(Texts(), ElementsAre("anon", "kept"));
}

class ChatMessageActionTest : public GamedataFixture {
protected:
    ChatMessageActionTest() { _container->Bind<DeepLinkHandler>(); }
};

// A line's place is one of the game data's or none: a number past them, as a later server may send, leads
// nowhere, rather than to the place that its low 16 bits name; nor does a line's link to a unit that the game
// data does not hold.
TEST_F(ChatMessageActionTest, OnlyAPlaceOfTheGameDataGivesALineItsAction) {
    const struct {
        uint64_t Location;
        const char* SubLocation;
        bool HasAction;
    } cases[] = {
        {0, "", false},
        {static_cast<uint64_t>(Gamedata::DeepLinkLocation::Store), "", true},
        {uint64_t{1} << 16, "", false},
        {(uint64_t{1} << 16) + static_cast<uint64_t>(Gamedata::DeepLinkLocation::Store), "", false},
        {static_cast<uint64_t>(Gamedata::DeepLinkLocation::MAX) + 1, "", false},
        {static_cast<uint64_t>(Gamedata::DeepLinkLocation::UnitDetails), "1001", true},
        {static_cast<uint64_t>(Gamedata::DeepLinkLocation::UnitDetails), "987654", false},
    };
    const Ref<DeepLinkHandler> links = _container->Resolve<DeepLinkHandler>();
    for (const auto& [location, sub, hasAction] : cases) {
        serverproto::ChatMessage message;
        message.set_deep_link_location(location);
        message.set_deep_link_sublocation(sub);
        EXPECT_EQ(Taviolo::ChatControllerModule::HasMessageAction(message, "p1", *links), hasAction)
            << location << " " << sub;
    }
}

TEST(ChatWorkerTest, TheLineInHandCanStillBeRemoved) {
    for (const bool byHistory : {false, true}) {
        std::promise<void> inHand, removed, reachedLast;
        ChatWorker worker([&](std::string_view text) {
            if (text == "withdrawn") {
                inHand.set_value();
                removed.get_future().wait();
            } else if (text == "last") {
                reachedLast.set_value();
            }
            return std::string(text) + "!";
        });
        worker.Enqueue(Line("withdrawn"));
        inHand.get_future().wait();
        byHistory ? worker.Clear() : worker.Remove("withdrawn", "");
        worker.Enqueue(Line("next"));
        worker.Enqueue(Line("last"));
        removed.set_value();
        reachedLast.get_future().wait();
        EXPECT_EQ(worker.TakeFinished()->message(), "next!");
    }
}

}  // namespace
}  // namespace Taviolo
