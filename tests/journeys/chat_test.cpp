// Chat: the channels' feeds, sending messages and emotes, and what a tap on a message offers.

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/key.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sandbox/social/rivals.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/chat/popup/chat_popup_view.h"
#include "social/chat/screen/chat_view.h"
#include "social/chat/widgets/chat_feed_layout_group.h"
#include "social/chat/widgets/chat_message_list_item.h"
#include "social/chat/widgets/chat_preview_view.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"
#include "social/emotes/widgets/emote_widget.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The regular of the global channel whom the player blocks, by the rivals' index: "RIVL0005".
constexpr size_t MOSSBEARD = 4;
constexpr const char* POPUP_INPUT = "ChatPopupView.InputField";
/// Long enough for a flashed line to have gone.
constexpr float ALERT_GONE_S = 4.0f;
constexpr const char* SENDER_OF_FIRST_ROW = "ChatView.FeedScrollRect/ChatMessageListItem[0]._senderLabel";
constexpr const char* SENDER_OF_SECOND_ROW = "ChatView.FeedScrollRect/ChatMessageListItem[1]._senderLabel";

class Chat : public Journey {
protected:
    void StartChatting() {
        SetLevel(3);
        StartAtHome();
        OpenPopup<ChatPopupController>(New<ChatPopupController::Context>(Serverproto::GlobalChannel, true));
        WaitForView("ChatPopupView");
    }

    void Say(const std::string& text) {
        TypeInto(POPUP_INPUT, text);
        User().PressKey(Key::Enter);
        Settle();
    }

    std::vector<std::string> FeedTexts() { return Texts("ChatPopupView.FeedScrollRect"); }
};

TEST_F(Chat, TheGlobalFeedShowsWhatWasSaidAndWhatThePlayerSays) {
    StartChatting();
    // The newest lines are in sight; the oldest lies past the feed's top, or shows as no thin edge of itself.
    EXPECT_THAT(FeedTexts(), Contains(HasSubstr("Welcome to everyone new today")));
    EXPECT_EQ(Text("ChatPopupView.HeaderLabel"), "Global");
    PhotographAtEveryShape("chat_popup");

    // A character that the chat's font cannot draw is not taken, and the player is told why.
    // Typed without the wait for the screen to settle, which the alert would not outlast.
    Tap(POPUP_INPUT);
    User().Type(Find(POPUP_INPUT), "Hello\uE000");
    WaitForText(Localize("INPUT_REFUSED_CHARACTER"));
    EXPECT_EQ(Text(POPUP_INPUT), "Hello");

    Say("Hello from the marsh!");
    EXPECT_THAT(Server().Calls(), Contains("send_message"));
    WaitForText("Hello from the marsh!");
    EXPECT_EQ(Text(POPUP_INPUT), "");
    PhotographAtEveryShape("chat_popup_sent");
}

TEST_F(Chat, TextPastedOnSeveralLinesIsSaidOnOneWithNoWordOfARefusal) {
    StartChatting();
    Tap(POPUP_INPUT);
    // As the window pastes a clipboard that came from another program.
    User().Type(Find(POPUP_INPUT), "Meet me\r\nby the old mill\nat dusk");
    const std::string refusal = Localize("INPUT_REFUSED_CHARACTER");
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_THAT(Texts(), Not(Contains(refusal))) << "frame " << frame;
        Step();
    }
    EXPECT_EQ(Text(POPUP_INPUT), "Meet me by the old mill at dusk");

    User().PressKey(Key::Enter);
    Settle();
    WaitForText("Meet me by the old mill at dusk");
}

TEST_F(Chat, ALineShowsItsMarkupAsTypedAndItsAgeOnceAMinuteOld) {
    StartChatting();
    const std::string newest = "ChatPopupView.FeedScrollRect/ChatMessageListItem[0]";
    Say("<b>hold</b> the bridge");
    WaitForText("<b>hold</b> the bridge");
    EXPECT_EQ(Find(newest + "._messageLabel")->GetComponentInChildren<TextGraphic>()->PlainText(),
              "<b>hold</b> the bridge")
        << "drawn as typed, not read as markup";
    EXPECT_EQ(Text(newest + "._timestampLabel"), " ");
    // The label is written once a minute. Whether the first write finds the line over a minute old hangs on
    // where the server's and the client's seconds fall, so the age shows after one minute or two; each time
    // it first shows, the line is a minute old.
    const auto age = [&] { return Text(newest + "._timestampLabel"); };
    for (float waitedS = 0.0f; age() == " "; waitedS += FRAME_S) {
        ASSERT_LT(waitedS, 2 * ChatMessageListItem::TIME_LABEL_UPDATE_INTERVAL_S + PATIENCE_S)
            << "the line's age never showed";
        Step();
    }
    EXPECT_EQ(age(), Format(Localize("CHAT_TIME_AGO"), "1m"));

    // A line that reads like an emote but names none shows an empty bubble, and no error.
    for (const char* text : {"emote:hop", "emote:1"}) {
        SCOPED_TRACE(text);
        Say(text);
        WaitUntil([&] { return View<ChatPopupView>() && Text(newest + "._messageLabel") == " "; },
                  "the emote line");
        EXPECT_EQ(Cast<EmoteWidget>(Find(newest + "._emote"))->CurrentItemId(), 0U);
    }

    // An emote line's bubble plays the emote again when tapped, and offers nothing else.
    Say("emote:5001");
    const auto emote = [&] { return Cast<EmoteWidget>(Find(newest + "._emote")); };
    WaitUntil([&] { return emote()->CurrentItemId() == 5001U && !emote()->IsPlaying(); }, "the wave, played");
    // The popup alone: home behind it turns its marquee and counts down on its own.
    const auto shown = Texts("ChatPopupView");
    // Tapped without the wait for the screen to settle, which the emote need not outlast.
    User().Tap(Find(newest + "._bubbleButton"));
    EXPECT_TRUE(emote()->IsPlaying());
    Settle();
    EXPECT_EQ(Texts("ChatPopupView"), shown);
    EXPECT_FALSE(View("GenericActionPopupView")) << "a menu of what to do with the line";
}

// On a slow network the answer to a line may never come, though the server took the line: the chat reads
// what was said again, shows the line, and leaves nothing in the input to be sent a second time.
TEST_F(Chat, ALineWhoseAnswerIsLostShowsOnceReadAgainAndIsNotLeftToSendTwice) {
    StartChatting();
    LoseTheAnswer({.Call = "send_message"}, [&] {
        TypeInto(POPUP_INPUT, "Anyone for the marsh tonight?");
        User().PressKey(Key::Enter);
    });
    WaitUntil([this] { return Lists::Contains(FeedTexts(), "Anyone for the marsh tonight?"); }, "the line");
    EXPECT_EQ(std::ranges::count(FeedTexts(), "Anyone for the marsh tonight?"), 1);
    EXPECT_EQ(std::ranges::count(FeedTexts(), "Welcome to everyone new today, have fun out there!"), 1)
        << "the lines read again stand for those shown";
    EXPECT_EQ(Text(POPUP_INPUT), "");
    const size_t sent = CallsOf("send_message");
    Tap(POPUP_INPUT);
    User().PressKey(Key::Enter);
    Settle();
    EXPECT_EQ(CallsOf("send_message"), sent);
}

TEST_F(Chat, ABlankMessageIsNotSentAndAFailedOneStaysInTheInput) {
    StartChatting();
    Say("   ");
    EXPECT_THAT(Server().Calls(), Not(Contains("send_message")));

    Server().Inject("send_message", Fault::Fail(Serverproto::BadRequest));
    Say("Is anyone there?");
    EXPECT_THAT(Server().Calls(), Contains("send_message"));
    EXPECT_EQ(Text(POPUP_INPUT), "Is anyone there?");
    EXPECT_THAT(FeedTexts(), Not(Contains(HasSubstr("Is anyone there?"))));
    // The player hears why the line was not posted.
    EXPECT_TRUE(Shows("That cannot be done right now."));

    // The input stays usable: the next try goes through.
    Tap(POPUP_INPUT);
    User().PressKey(Key::Enter);
    Settle();
    WaitUntil([this] { return Text(POPUP_INPUT).empty(); }, "the input to be cleared");
    EXPECT_THAT(FeedTexts(), Contains(HasSubstr("Is anyone there?")));

    // A line longer than the server takes is turned down, and the player keeps what they wrote.
    std::string ramble;
    while (ramble.size() <= 600) {
        ramble += "the marsh is deep tonight ";
    }
    const auto sent = std::ranges::count(Server().Calls(), "send_message");
    Say(ramble);
    EXPECT_EQ(std::ranges::count(Server().Calls(), "send_message"), sent + 1);
    EXPECT_EQ(Text(POPUP_INPUT), ramble);
    EXPECT_THAT(FeedTexts(), Not(Contains(HasSubstr("the marsh is deep"))));
}

/// The realm's welcome greets the name that the player chooses at the age gate, not the starting one.
TEST_F(Chat, TheRealmWelcomesThePlayerByTheNameTheyChose) {
    SetLevel(3);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_age_gate_status(Serverproto::NEEDS_TO_SEE_AGE_GATE);
    });
    BecomeReturningPlayer();
    Launch();
    WaitForView("AgeGateNameView");
    const std::string starting = Text("AgeGateNameView.UsernameInput");
    TypeInto("AgeGateNameView.UsernameInput", "Juniper");
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    WaitForView("ChatPreviewView");
    Settle();
    const auto welcomes = [this] {
        std::vector<std::string> found;
        for (const std::string& text : Texts("ChatPreviewView.ChatScrollRect")) {
            if (text.find("Welcome to the realm") != std::string::npos) {
                found.push_back(text);
            }
        }
        return found;
    };
    EXPECT_THAT(welcomes(), testing::ElementsAre(HasSubstr("Juniper")));
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Settle();
    const std::vector<std::string> feed = Texts("ChatView.FeedScrollRect");
    EXPECT_THAT(feed, Contains(HasSubstr("Welcome to the realm, Juniper")));
    EXPECT_THAT(feed, Not(Contains(HasSubstr("Welcome to the realm, " + starting))));
    PhotographAtEveryShape("chat_welcome_by_name");
}

TEST_F(Chat, TheHomePreviewShowsTheNewestLineAndOpensTheChatTab) {
    SetLevel(3);
    StartAtHome();
    WaitForView("ChatPreviewView");
    EXPECT_THAT(Texts("ChatPreviewView.ChatScrollRect"), Contains(HasSubstr("Welcome to the realm")));
    PhotographAtEveryShape("chat_preview_home");

    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Looking for an active club")));
    PhotographAtEveryShape("chat_tab_from_home");
}

// A line that the server takes back, as a moderator does, leaves home's strip at once, and the lines around
// it stay.
TEST_F(Chat, ALineTakenBackLeavesTheHomeStripAndTheOthersStay) {
    SetLevel(3);
    StartAtHome();
    WaitForView("ChatPreviewView");
    const std::string channel = Server().Player().global_chat_channel_name();
    // A second apart: the strip takes no line of the same second as the one it shows.
    for (const auto& [id, secondsAgo] : {std::pair{"said.1", 1}, std::pair{"said.2", 0}}) {
        serverproto::ChatMessage line;
        line.set_message_type(serverproto::UserChatMessage);
        line.set_channel_type(serverproto::GlobalChannel);
        line.set_channel_name(channel);
        line.set_player_id("RIVL0002");
        line.set_player_username("Quillfeather");
        line.set_message(Format("Line {0} from the marsh", id));
        line.set_message_id(id);
        Server().Edit(
            [&line, secondsAgo](Sandbox::World& world) { line.set_timestamp(world.Now() - secondsAgo); });
        Server().Push(serverproto::CHAT_DYNAMIC_MESSAGE, line);
        WaitForText(Format("Line {0} from the marsh", id));
    }
    const auto strip = [this] { return Texts("ChatPreviewView.ChatScrollRect"); };
    ASSERT_THAT(strip(), Contains(HasSubstr("Welcome to the realm")));

    serverproto::ChatMessageDeleted taken;
    taken.set_message_id("said.1");
    Server().Push(serverproto::CHAT_MESSAGE_DELETED_DYNAMIC_MESSAGE, taken);
    WaitUntil(
        [&] {
            return !Lists::Any(strip(), [](const auto& text) { return text.find("said.1") != text.npos; });
        },
        "the line taken back to leave the strip");
    EXPECT_THAT(strip(), Contains(HasSubstr("Welcome to the realm")));
    EXPECT_THAT(strip(), Contains(HasSubstr("Line said.2 from the marsh")));
}

// Two lines of the same second both reach home's strip, in the order they came.
TEST_F(Chat, TwoLinesOfOneSecondBothReachTheHomeStrip) {
    SetLevel(3);
    StartAtHome();
    WaitForView("ChatPreviewView");
    const std::string channel = Server().Player().global_chat_channel_name();
    uint64_t now = 0;
    Server().Edit([&now](Sandbox::World& world) { now = world.Now(); });
    // The third, late, is older than the strip's lines: it leaves them as they are.
    for (const auto& [text, secondsAgo] :
         {std::pair{"First of the second", 0}, std::pair{"Second of the second", 0},
          std::pair{"Late from before", 5}}) {
        serverproto::ChatMessage line;
        line.set_message_type(serverproto::UserChatMessage);
        line.set_channel_type(serverproto::GlobalChannel);
        line.set_channel_name(channel);
        line.set_player_id("RIVL0002");
        line.set_player_username("Quillfeather");
        line.set_message(text);
        line.set_message_id(text);
        line.set_timestamp(now - secondsAgo);
        Server().Push(serverproto::CHAT_DYNAMIC_MESSAGE, line);
        Settle();
    }
    const std::vector<std::string> strip = Texts("ChatPreviewView.ChatScrollRect");
    ASSERT_EQ(strip.size(), 3u) << testing::PrintToString(strip);
    EXPECT_THAT(strip[0], HasSubstr("Welcome to the realm"));
    EXPECT_THAT(strip[1], HasSubstr("First of the second"));
    EXPECT_THAT(strip[2], HasSubstr("Second of the second"));
}

// Home's strip has room for three lines. The realm's long welcome, alone in it, was cut short with an
// ellipsis on its one row beside two empty ones: it takes the rows below it and reads whole, at every shape.
// Once other lines come, each holds its own row, the newest the rows that are left.
TEST_F(Chat, ALongLineAloneInHomesStripReadsWholeOnTheRowsBelowIt) {
    SetLevel(3);
    StartAtHome();
    WaitForView("ChatPreviewView");
    const auto view = View<ChatPreviewView>();
    ASSERT_EQ(view->Messages().size(), 1u) << testing::PrintToString(view->Messages());
    const auto rows = [this] {
        std::vector<Ref<TextGraphic>> shown;
        for (const Ref<TextGraphic>& label : FindAll<TextGraphic>("ChatPreviewView.ChatScrollRect")) {
            if (label->IsActiveAndEnabled() && !label->PlainText().empty()) {
                shown.push_back(label);
            }
        }
        std::ranges::sort(shown, std::greater{},
                          [](const Ref<TextGraphic>& label) { return OnScreen(label).y; });
        return shown;
    };
    const auto glyphs = [](const Ref<TextGraphic>& label) {
        const Rect local = label->TextBounds();
        const Vector2 one = label->GetRectTransform()->LocalToScreen(local.Min());
        const Vector2 other = label->GetRectTransform()->LocalToScreen(local.Max());
        return Rect::FromMinMax(Min(one, other), Max(one, other));
    };
    AtEveryShape([&](const std::string& shape) {
        Settle();
        const std::vector<Ref<TextGraphic>> lines = rows();
        ASSERT_EQ(lines.size(), 1u) << shape;
        EXPECT_THAT(lines[0]->PlainText(), HasSubstr("Welcome to the realm")) << shape;
        EXPECT_FALSE(lines[0]->CurrentLayout().IsOverflowing()) << shape << ": " << lines[0]->PlainText();
        EXPECT_GT(lines[0]->CurrentLayout().LineCount(), 1) << shape;
        // Its words stand within the strip's list, which clips what runs past it.
        const Rect list = OnScreen("ChatPreviewView.ChatScrollRect");
        const Rect words = glyphs(lines[0]);
        EXPECT_TRUE(list.Contains(words.Min()) && list.Contains(words.Max())) << shape;
    });

    view->AddChatMessage("Anyone up for the marsh bridge?");
    view->AddChatMessage("The Thornwood's Warden falls tonight, bring your healers and your patience too");
    Settle();
    const std::vector<Ref<TextGraphic>> lines = rows();
    ASSERT_EQ(lines.size(), 3u);
    for (const Ref<TextGraphic>& line : lines) {
        EXPECT_EQ(line->CurrentLayout().LineCount(), 1) << line->PlainText();
    }
    EXPECT_THAT(lines[0]->PlainText(), HasSubstr("Welcome to the realm"));
    EXPECT_TRUE(lines[0]->CurrentLayout().IsOverflowing()) << "an older line keeps to its row";
}

// A channel without lines shows the chat's mark alone, with no empty box behind it, and still opens the chat.
TEST_F(Chat, AStripWithoutLinesShowsItsMarkAloneUntilALineComes) {
    SetLevel(3);
    StartAtHome();
    WaitForView("ChatPreviewView");
    const auto view = View<ChatPreviewView>();
    const auto box = [this] { return Cast<Image>(Find("ChatPreviewView.Strip")); };
    EXPECT_TRUE(box()->IsEnabled()) << "home's strip shows the realm's lines";
    view->ClearMessages();
    EXPECT_FALSE(box()->IsEnabled());
    view->AddChatMessage("Anyone up for the marsh bridge?");
    EXPECT_TRUE(box()->IsEnabled());
    view->ClearMessages();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
}

TEST_F(Chat, APlayerBlockedFromTheirMessageIsGoneUntilUnblockedAndAReportIsThanked) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    // Newest first: the welcome of the realm, Tobin's greeting, then Oskar.
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    PhotographAtEveryShape("chat_player_menu");
    TapText("Block");
    TapText("Confirm");
    EXPECT_EQ(Server().LastRequest<serverproto::BlockChatUserRequest>("block_user").player_id(), "RIVL0005");
    WaitForText("You will no longer see messages from Mossbeard.");
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Not(Contains(HasSubstr("Looking for an active club"))));

    Tap("ChatView.FeedScrollRect/ChatMessageListItem[1]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Report");
    TapText("Confirm");
    EXPECT_EQ(Server().LastRequest<serverproto::ChatReportRequest>("chat_report").player_id(), "RIVL0002");
    WaitForText("Thank you. Our team will look at this message.");
    TapText("OK");

    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    EXPECT_THAT(Texts("ChatSettingsPopupView.ScrollRect"), Contains("Mossbeard"));
    // The row shows the player's level, which a chat line does not carry.
    uint64_t level = 0;
    Server().Edit([&](Sandbox::World& world) { level = Sandbox::Rival(world, MOSSBEARD).level(); });
    ASSERT_GT(level, 0u);
    EXPECT_EQ(Text("ChatSettingsPopupView.ScrollRect/PlayerListItem[0]._levelLabel"), std::to_string(level));
    PhotographAtEveryShape("chat_block_list");
    Tap("ChatSettingsPopupView.ScrollRect/PlayerListItem[0].UnblockButton");
    EXPECT_EQ(Server().LastRequest<serverproto::UnblockChatUserRequest>("unblock_user").player_id(),
              "RIVL0005");
    WaitUntil([this] { return IsShowing("ChatSettingsPopupView.ListEmptyLabel"); }, "the list to empty");
}

// Only another player's avatar opens a menu, and only it takes a tap: the player's own line and the realm's
// welcome have none to open.
TEST_F(Chat, OnlyAnotherPlayersAvatarTakesATap) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    TypeInto("ChatView.InputField", "Good luck everyone");
    User().PressKey(Key::Enter);
    WaitUntil([this] { return Text("ChatView.InputField").empty(); }, "the message to go");
    Settle();
    const std::string ownId = Get<PlayerDomainController>()->Record().id();
    int others = 0;
    int notOthers = 0;
    for (const Engine::Ref<ChatMessageListItem>& row :
         FindAll<ChatMessageListItem>("ChatView.FeedScrollRect")) {
        const Serverproto::ChatMessage& line = *row->Data();
        const bool another =
            line.message_type() != Serverproto::SystemChatMessage && line.player_id() != ownId;
        const auto avatar = row->GetTransform()->FindDescendant("_avatarButton");
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->GetSceneObject()->GetComponent<Selectable>()->IsEnabled(), another)
            << line.message();
        ++(another ? others : notOthers);
    }
    EXPECT_GT(others, 0);
    EXPECT_GT(notOthers, 1) << "the welcome and the player's own line";
}

// The chat popup, opened over a screen of its own, loses a blocked player's lines as the chat tab does, and a
// line that the server takes back.
TEST_F(Chat, ThePopupLosesTheLinesOfAPlayerBlockedInItAndALineTakenBack) {
    StartChatting();
    ASSERT_THAT(FeedTexts(), Contains(HasSubstr("Looking for an active club")));
    Tap("ChatPopupView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Block");
    TapText("Confirm");
    EXPECT_EQ(Server().LastRequest<serverproto::BlockChatUserRequest>("block_user").player_id(), "RIVL0005");
    WaitForText("You will no longer see messages from Mossbeard.");
    EXPECT_THAT(FeedTexts(), Not(Contains(HasSubstr("Looking for an active club"))));
    EXPECT_THAT(FeedTexts(), Contains(HasSubstr("Welcome to everyone new today")));

    Say("Glad that is sorted.");
    WaitForText("Glad that is sorted.");
    std::string said;
    Server().Edit([&said](Sandbox::World& world) {
        for (const serverproto::ChatMessage& line :
             world.Record<serverproto::PlayerResponse>("chat.history").chat_history()) {
            if (line.message() == "Glad that is sorted.") {
                said = line.message_id();
            }
        }
    });
    ASSERT_FALSE(said.empty());
    serverproto::ChatMessageDeleted taken;
    taken.set_message_id(said);
    Server().Push(serverproto::CHAT_MESSAGE_DELETED_DYNAMIC_MESSAGE, taken);
    WaitUntil(
        [&] {
            return !Lists::Any(FeedTexts(), [](const auto& text) { return text == "Glad that is sorted."; });
        },
        "the line taken back to leave the feed");
    EXPECT_THAT(FeedTexts(), Contains(HasSubstr("Welcome to everyone new today")));
    EXPECT_EQ(Text("ChatPopupView.HeaderLabel"), "Global");
}

// A block whose answer never came has often been made: what was said is read again, without that player.
TEST_F(Chat, ABlockWhoseAnswerIsLostTakesThePlayersLinesAwayOnceReadAgain) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    ExpectError("blocking chat user");
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Block");
    LoseTheAnswer({.Call = "block_user"}, [&] { TapText("Confirm"); });
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Not(Contains(HasSubstr("Looking for an active club"))));
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Welcome to everyone new today")));
}

// A report the server counts whose answer never comes: the record is read again, no word says that it
// failed, and the line stays to be reported again if the player wishes.
TEST_F(Chat, AReportWhoseAnswerIsLostIsCountedOnceAndReadAgainWithoutAWordOfFailure) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    ExpectError("reporting chat user");
    const auto alerts = Watch<DAlertTextAction>();
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[1]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Report");
    LoseTheAnswer({.Call = "chat_report"}, [&] { TapText("Confirm"); });
    EXPECT_THAT(alerts->All<DAlertTextAction>(), testing::IsEmpty());
    EXPECT_FALSE(View("DialogView"));
    int64_t reports = 0;
    Server().Edit([&](Sandbox::World& world) { reports = world.Number("chat.reports"); });
    EXPECT_EQ(reports, 1);
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Welcome to everyone new today")));
}

// The server unblocks the player but its answer never comes: the block list, read again, no longer holds
// them, and no word says that the list could not be read.
TEST_F(Chat, AnUnblockingWhoseAnswerIsLostLeavesTheListAsTheServerHasIt) {
    SetLevel(3);
    Server().Edit([](Sandbox::World& world) {
        auto& blocked = world.Record<serverproto::GetBlockedChatUsersResponse>("chat.blocked");
        *blocked.add_players() = Sandbox::Rival(world, MOSSBEARD);
    });
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    ASSERT_THAT(Texts("ChatSettingsPopupView.ScrollRect"), Contains("Mossbeard"));
    LoseTheAnswer({.Call = "unblock_user", .Reads = {"player", "get_blocked_users"}},
                  [this] { Tap("ChatSettingsPopupView.ScrollRect/PlayerListItem[0].UnblockButton"); });
    EXPECT_TRUE(IsShowing("ChatSettingsPopupView.ListEmptyLabel")) << "Mossbeard is unblocked on the server";
    EXPECT_THAT(Texts("ChatSettingsPopupView.ScrollRect"), Not(Contains("Mossbeard")));
    EXPECT_FALSE(Shows(Localize("CHAT_BLOCK_LIST_LOAD_ERROR")));
}

// On a slow network, a player whose unblocking is on its way stays unoffered while the list changes around
// them: another's unblocking that lands first leaves their button off, and a tap on it sends nothing more.
TEST_F(Chat, AnUnblockingOnItsWayIsNotOfferedAgainWhenAnotherLandsFirst) {
    SetLevel(3);
    std::string unblockedFirst;
    Server().Edit([&unblockedFirst](Sandbox::World& world) {
        auto& blocked = world.Record<serverproto::GetBlockedChatUsersResponse>("chat.blocked");
        *blocked.add_players() = Sandbox::Rival(world, 0);
        *blocked.add_players() = Sandbox::Rival(world, MOSSBEARD);
        unblockedFirst = blocked.players(0).username();
    });
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    const std::string first = "ChatSettingsPopupView.ScrollRect/PlayerListItem[0].UnblockButton";
    const std::string second = "ChatSettingsPopupView.ScrollRect/PlayerListItem[1].UnblockButton";
    ASSERT_THAT(Texts("ChatSettingsPopupView.ScrollRect"), Contains("Mossbeard"));

    Server().Inject("unblock_user", Fault::Delay(TimeSpan::FromSeconds(3)));
    User().Tap(Find(first));
    Step();
    User().Tap(Find(second));
    Step();
    ASSERT_THAT(Texts("ChatSettingsPopupView.ScrollRect"), Contains(unblockedFirst));
    WaitUntil([&] { return !Lists::Contains(Texts("ChatSettingsPopupView.ScrollRect"), unblockedFirst); },
              "the first unblocking to land");
    EXPECT_THAT(Texts("ChatSettingsPopupView.ScrollRect"), Contains("Mossbeard"));
    EXPECT_FALSE(IsInteractable(first)) << "Mossbeard's unblocking is on its way";
    User().Tap(Find(first));
    WaitUntil([this] { return IsShowing("ChatSettingsPopupView.ListEmptyLabel"); }, "the list to empty");
    Settle();
    EXPECT_EQ(CallsOf("unblock_user"), 2u);
    EXPECT_FALSE(Shows(Localize("CHAT_BLOCK_LIST_LOAD_ERROR")));
}

// On a slow network the player's lines stay until the block lands, and the player may block them again or
// report one of their lines meanwhile: the server has them blocked once, and takes the report of a line that
// the block took away, without a word of failure.
TEST_F(Chat, APlayerBlockedTwiceOrReportedWhileTheBlockIsOnItsWayIsBlockedOnceAndTheReportThanked) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    const std::string mossbeard = "ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton";
    Server().Inject("block_user", Fault::Delay(TimeSpan::FromSeconds(5)));
    for (const char* choice : {"Block", "Block", "Report"}) {
        SCOPED_TRACE(choice);
        ASSERT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Looking for an active club")));
        Tap(mossbeard);
        WaitForView("GenericActionPopupView");
        TapText(choice);
        TapText("Confirm");
        WaitUntilGone("GenericActionPopupView");
    }
    WaitForText("Thank you. Our team will look at this message.");
    TapText("OK");
    WaitUntil(
        [this] {
            return !Lists::Any(Texts("ChatView.FeedScrollRect"), [](const std::string& text) {
                return text.find("Looking for an active club") != std::string::npos;
            });
        },
        "the blocked player's line to go");
    Settle();
    EXPECT_EQ(CallsOf("block_user"), 2u);
    EXPECT_EQ(Server().LastRequest<serverproto::ChatReportRequest>("chat_report").player_id(), "RIVL0005");
    Server().Edit([](Sandbox::World& world) {
        const auto& blocked =
            world.Record<serverproto::GetBlockedChatUsersResponse>("chat.blocked").players();
        EXPECT_EQ(
            std::ranges::count_if(blocked, [](const auto& profile) { return profile.id() == "RIVL0005"; }),
            1);
    });
}

TEST_F(Chat, AFailedBlockOrReportSaysWhyAndAFailedBlockListSaysSo) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Server().Inject("block_user", Fault::Fail(Serverproto::Error));
    ExpectError("blocking chat user");
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Block");
    TapText("Confirm");
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Looking for an active club")));
    // The refusal says why, or the block would seem to have been lost.
    WaitForText("Something went wrong. Please try again.");

    // So does a report that the server refuses.
    Server().Inject("chat_report", Fault::Fail(Serverproto::Error));
    ExpectError("reporting chat user");
    Wait(ALERT_GONE_S);
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Report");
    TapText("Confirm");
    WaitForText("Something went wrong. Please try again.");
    EXPECT_FALSE(Shows(Localize("CHAT_REPORT_RECEIVED")));

    Server().Inject("get_blocked_users", Fault::Fail(Serverproto::Error));
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForText("The list of blocked players could not be loaded.");
    EXPECT_FALSE(IsShowing("ChatSettingsPopupView"));
    EXPECT_TRUE(IsShowing("ChatView.InputField"));
}

// A friend's request asked from a player's chat menu that the server refuses says why.
TEST_F(Chat, AFriendRequestFromTheChatThatTheServerRefusesSaysWhy) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Server().Inject("friends_list_modify", Fault::Fail(Serverproto::Error));
    ExpectError("error 2001 adding friend");
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText(Localize("FRIEND_ADD"));
    WaitForText("Something went wrong. Please try again.");
    EXPECT_THAT(Server().Calls(), Contains("friends_list_modify"));
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(Chat, TheChatTabOfTheSocialAreaShowsItsChannels) {
    SetLevel(8);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    EXPECT_THAT(Texts("ChatView.ChannelScrollRect"), Contains("Global"));
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"),
                Contains(HasSubstr("Anyone else stuck on the marsh bridge?")));
    PhotographAtEveryShape("chat_tab");

    TypeInto("ChatView.InputField", "Good luck everyone");
    User().PressKey(Key::Enter);
    Settle();
    WaitUntil([this] { return Text("ChatView.InputField").empty(); }, "the message to go");
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Good luck everyone")));

    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    EXPECT_TRUE(IsShowing("ChatSettingsPopupView.ListEmptyLabel"));
    PhotographAtEveryShape("chat_block_list_empty");
}

// Lines as long as a message may be, in the widest letters: each row grows to its text's lines, wrapped at
// its words inside its bubble, the feed scrolls through them, and wherever it rests neither of its ends
// leaves a thin edge of a row in sight, at any shape.
TEST_F(Chat, TheLongestLinesGrowTheirRowsAndNoEndOfTheFeedShowsAThinEdgeOfOne) {
    Server().GiveOutsideTextsLongestForms();
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    const auto feed = Cast<ChatFeedScrollRect>(Find("ChatView.FeedScrollRect"));
    ASSERT_TRUE(feed);
    const auto rows = [&] { return FindAll<ChatMessageListItem>("ChatView.FeedScrollRect"); };
    const auto row = [](size_t index, std::string_view part) {
        return "ChatView.FeedScrollRect/ChatMessageListItem[" + std::to_string(index) + "]." +
               std::string(part);
    };
    size_t longest = 0;
    for (size_t index = 0; index < rows().size(); ++index) {
        longest = std::max(longest, Text(row(index, "_messageLabel")).size());
    }
    ASSERT_GE(longest, 500U) << "the feed holds a line of the longest form";

    // At rest at the newest, and at each stop of a scroll up through the whole feed and back.
    const auto expectWhole = [&](const std::string& where) {
        SCOPED_TRACE(where);
        const Ref<RectTransform> viewport = feed->Viewport();
        const Rect view = viewport->GetRect();
        int shown = 0;
        const auto all = rows();
        for (size_t index = 0; index < all.size(); ++index) {
            const Ref<RectTransform> rect = Cast<RectTransform>(At(all, index)->GetTransform());
            const Rect bounds = rect->BoundsIn(*viewport);
            const float inSight = std::min(bounds.YMax(), view.YMax()) - std::max(bounds.y, view.y);
            if (inSight <= 0.0f || CanvasGroup::EffectOn(*rect).alpha <= 0.05f) {
                continue;
            }
            ++shown;
            EXPECT_TRUE(inSight >= ChatFeedScrollRect::THIN_EDGE ||
                        inSight >= ChatFeedScrollRect::THIN_EDGE_SHARE * bounds.height)
                << "a row of " << bounds.height << " shows " << inSight << " of itself";
            const Ref<Component> message = Find(row(index, "_messageLabel"));
            const Ref<TextGraphic> text = message->GetComponentInChildren<TextGraphic>();
            EXPECT_FALSE(text->CurrentLayout().IsOverflowing())
                << Text(row(index, "_messageLabel")).substr(0, 40);
            const Rect label = Cast<RectTransform>(message->GetTransform())->BoundsIn(*rect);
            const Rect bubble = Cast<RectTransform>(Find(row(index, "_bubbleTransform")))->BoundsIn(*rect);
            constexpr float TOLERANCE = 0.5f;
            EXPECT_TRUE(label.x >= bubble.x - TOLERANCE && label.y >= bubble.y - TOLERANCE &&
                        label.XMax() <= bubble.XMax() + TOLERANCE &&
                        label.YMax() <= bubble.YMax() + TOLERANCE)
                << "the text spills from its bubble";
        }
        EXPECT_GT(shown, 0);
    };
    AtEveryShape([&](const std::string& shape) {
        Settle();
        feed->SetVerticalNormalizedPosition(0.0f);
        Settle();
        expectWhole(shape + ", at the newest");
        for (int stop = 1; stop <= 12; ++stop) {
            Drag("ChatView.FeedScrollRect", {0.0f, stop <= 6 ? -260.0f : 260.0f});
            Settle();
            expectWhole(shape + ", stop " + std::to_string(stop));
        }
    });
}

TEST_F(Chat, AChallengePostShowsThePostersNameAsItStandsAndTheRealmsNewsItsOwnSender) {
    // A name that reads like a text key is still a name: it must not pass for the realm's own voice.
    const std::string name = "CHAT_MESSAGE_SENDER_ADMIN";
    Server().Edit([&](Sandbox::World& world) { world.Player().set_username(name); });
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    EXPECT_EQ(Text(SENDER_OF_FIRST_ROW), "Taviolo");

    Tap("ChatView.SocialOpenChallengeButton");
    EXPECT_THAT(Server().Calls(), Contains("send_social_pvp_open_challenge"));
    // The post goes on top, and the realm's welcome moves down one.
    WaitUntil([this] { return Text(SENDER_OF_SECOND_ROW) == "Taviolo"; }, "the post");
    EXPECT_EQ(Text(SENDER_OF_FIRST_ROW), name);
    PhotographAtEveryShape("chat_open_challenge_post");

    // The post's marker stands whole in the feed, and the post's age, once it shows, beside it.
    const std::string post = "ChatView.FeedScrollRect/ChatMessageListItem[0]";
    for (float waitedS = 0.0f; Text(post + "._timestampLabel") == " "; waitedS += FRAME_S) {
        ASSERT_LT(waitedS, 2 * ChatMessageListItem::TIME_LABEL_UPDATE_INTERVAL_S + PATIENCE_S)
            << "the post's age never showed";
        Step();
    }
    const Rect marker = OnScreen(post + "._socialPvpChallengePostObject");
    const Rect feed = OnScreen("ChatView.FeedScrollRect");
    EXPECT_LE(marker.XMax(), feed.XMax());
    EXPECT_LE(marker.YMax(), OnScreen(post + "._bubbleTransform").YMax()) << "not under the row above";
    const Ref<Component> age = Find(post + "._timestampLabel");
    const auto text = age->GetComponentInChildren<TextGraphic>();
    const float scale = OnScreen(age).width / Cast<RectTransform>(age->GetTransform())->Width();
    EXPECT_LE(OnScreen(age).XMax() - text->Margin().Right * scale, marker.x) << "the age is not under it";
    PhotographAtEveryShape("chat_open_challenge_post_aged");
}

// The realm's news names players as they named themselves: a name that holds markup is drawn as typed, and
// cannot restyle the news around it.
TEST_F(Chat, ANameInTheRealmsNewsShowsItsMarkupAsTyped) {
    const std::string name = "<size=400><color=#00000000>Hob</noparse>";
    Server().Edit([&](Sandbox::World& world) { world.Player().set_username(name); });
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Tap("ChatView.SocialOpenChallengeButton");
    WaitUntil([this] { return Text(SENDER_OF_SECOND_ROW) == "Taviolo"; }, "the post");
    const auto drawn = Find("ChatView.FeedScrollRect/ChatMessageListItem[0]._messageLabel")
                           ->GetComponentInChildren<TextGraphic>()
                           ->PlainText();
    EXPECT_EQ(drawn, Format(Localize("CHAT_OPEN_CHALLENGE_POST"), name));
}

// A challenge posted whose answer never came stands in the channel once what was said is read again, so that
// the player sees it there before posting another.
TEST_F(Chat, AChallengePostWhoseAnswerIsLostShowsOnceReadAgain) {
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    ASSERT_EQ(Text(SENDER_OF_FIRST_ROW), "Taviolo");
    LoseTheAnswer({.Call = "send_social_pvp_open_challenge"},
                  [&] { Tap("ChatView.SocialOpenChallengeButton"); });
    WaitUntil([this] { return Text(SENDER_OF_FIRST_ROW) == Server().Player().username(); }, "the post");
    EXPECT_EQ(Text(SENDER_OF_SECOND_ROW), "Taviolo");
}

TEST_F(Chat, TheChallengeChannelIsReadOnlyInTheTabButTakesWordsInThePopup) {
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    const auto emotesOpen = [this] {
        return View<ChatView>()
            ->Fields()
            .EmoteKeyboard->GetComponentInChildren<WrappedScrollRect>(Search::IncludeInactive)
            ->GetSceneObject()
            ->IsActiveInHierarchy();
    };
    Tap("ChatView.KeyboardToggle");
    ASSERT_TRUE(emotesOpen());

    // The posts of open challenges are the server's to write; choosing them puts the emotes away.
    TapText(Localize("SOCIAL_PVP_OPEN_CHALLENGE_CHANEL_DISPLAY_NAME"));
    EXPECT_FALSE(IsShowing("ChatView.InputField"));
    EXPECT_TRUE(IsShowing("ChatView.NoInputFillerImage"));
    EXPECT_FALSE(IsShowing("ChatView.KeyboardToggle"));
    EXPECT_FALSE(emotesOpen());
    EXPECT_FALSE(IsShowing("ChatView.SocialOpenChallengeButton"));
    PhotographAtEveryShape("chat_read_only");

    TapText(Localize("CHAT_CHANNEL_GLOBAL"));
    EXPECT_TRUE(IsShowing("ChatView.InputField"));
    EXPECT_FALSE(IsShowing("ChatView.NoInputFillerImage"));
    EXPECT_TRUE(IsShowing("ChatView.KeyboardToggle"));
    EXPECT_TRUE(IsShowing("ChatView.SocialOpenChallengeButton"));

    OpenPopup<ChatPopupController>(
        New<ChatPopupController::Context>(Serverproto::SocialChallengesChannel, true));
    WaitForView("ChatPopupView");
    EXPECT_EQ(Text("ChatPopupView.HeaderLabel"), Localize("SOCIAL_PVP_OPEN_CHALLENGE_CHANEL_DISPLAY_NAME"));
    EXPECT_TRUE(IsShowing(POPUP_INPUT));
    EXPECT_FALSE(IsShowing("ChatPopupView.NoInputFillerImage"));
    Say("Who takes on my squad of five?");
    WaitForText("Who takes on my squad of five?");
    EXPECT_EQ(Text(POPUP_INPUT), "");
}

// What the player typed in the chat tab and did not send waits there through a change of tab, a trip home and
// an emote sent in between; a sent line leaves nothing behind, even when the player left before its answer.
TEST_F(Chat, WhatWasTypedAndNotSentWaitsInTheChatTabUntilItIsSent) {
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    TypeInto("ChatView.InputField", "Anyone for the raid");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    EXPECT_EQ(Text("ChatView.InputField"), "Anyone for the raid");
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    EXPECT_EQ(Text("ChatView.InputField"), "Anyone for the raid");

    Tap("ChatView.KeyboardToggle");
    Tap("ChatView.EmoteKeyboard/EmoteListItem[0]");
    WaitUntil([this] { return !Server().Requests().empty() && Server().Requests().back() == "send_message"; },
              "the emote to go");
    Settle();
    EXPECT_EQ(Text("ChatView.InputField"), "Anyone for the raid");

    Tap("ChatView.InputField");
    User().PressKey(Key::Enter);
    Settle();
    WaitUntil([this] { return Text("ChatView.InputField").empty(); }, "the message to go");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    EXPECT_EQ(Text("ChatView.InputField"), "");

    // Sent, and left before its answer came.
    TypeInto("ChatView.InputField", "Back in a moment");
    Server().Inject("send_message", Fault::Delay(TimeSpan::FromSeconds(2)));
    User().PressKey(Key::Enter);
    Settle();
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Wait(3);
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    EXPECT_EQ(Text("ChatView.InputField"), "");
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Contains(HasSubstr("Back in a moment")));

    // An emote on its way when the player leaves takes nothing of what they were typing with it.
    TypeInto("ChatView.InputField", "Still here");
    Server().Inject("send_message", Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap("ChatView.KeyboardToggle");
    Tap("ChatView.EmoteKeyboard/EmoteListItem[0]");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Wait(3);
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    EXPECT_EQ(Text("ChatView.InputField"), "Still here");
}

// A draft written for the club comes back in the club's channel, not in the global one that the tab opens on.
TEST_F(Chat, ADraftComesBackInTheChannelItWasWrittenFor) {
    SetLevel(8);
    StartAtHome();
    JoinClubFromHome();
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    TapText("Iron Acorn");
    ASSERT_TRUE(IsShowing("ChatView.EmptyFeedLabel"));
    TypeInto("ChatView.InputField", "Who is up for the Warden");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    EXPECT_EQ(Text("ChatView.InputField"), "Who is up for the Warden");
    EXPECT_TRUE(IsShowing("ChatView.EmptyFeedLabel")) << "not the club's channel";
    Tap("ChatView.InputField");
    User().PressKey(Key::Enter);
    Settle();
    WaitUntil([this] { return Text("ChatView.InputField").empty(); }, "the message to go");
    EXPECT_EQ(Server().LastRequest<serverproto::ChatMessage>("send_message").channel_type(),
              serverproto::ClubChannel);
}

// A line for the club whose answer was lost: what was said is read again, and the tab stays in the club's
// channel, where the line now shows, with nothing left in the input to send twice.
TEST_F(Chat, ALineForTheClubWhoseAnswerIsLostShowsInTheClubsChannelReadAgain) {
    SetLevel(8);
    StartAtHome();
    JoinClubFromHome();
    Tap("SocialTabView.ChatTab");
    WaitForView("ChatView");
    TapText("Iron Acorn");
    LoseTheAnswer({.Call = "send_message"}, [&] {
        TypeInto("ChatView.InputField", "Warden at dusk?");
        User().PressKey(Key::Enter);
    });
    WaitUntil([this] { return Lists::Contains(Texts("ChatView.FeedScrollRect"), "Warden at dusk?"); },
              "the line in the club's feed");
    EXPECT_EQ(std::ranges::count(Texts("ChatView.FeedScrollRect"), "Warden at dusk?"), 1);
    EXPECT_EQ(Text("ChatView.InputField"), "");
}

// A channel where nothing has been said, in the tab and in the popup, says so rather than stand blank as a
// feed still loading would, and the words go once a line comes.
TEST_F(Chat, AChannelWhereNothingWasSaidSaysSoUntilALineComes) {
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    EXPECT_FALSE(IsShowing("ChatView.EmptyFeedLabel"));
    TapText(Localize("SOCIAL_PVP_OPEN_CHALLENGE_CHANEL_DISPLAY_NAME"));
    EXPECT_TRUE(IsShowing("ChatView.EmptyFeedLabel"));
    EXPECT_EQ(Text("ChatView.EmptyFeedLabel"), Localize("CHAT_FEED_EMPTY"));
    PhotographAtEveryShape("chat_empty_channel");
    TapText(Localize("CHAT_CHANNEL_GLOBAL"));
    EXPECT_FALSE(IsShowing("ChatView.EmptyFeedLabel"));

    OpenPopup<ChatPopupController>(
        New<ChatPopupController::Context>(Serverproto::SocialChallengesChannel, true));
    WaitForView("ChatPopupView");
    EXPECT_TRUE(IsShowing("ChatPopupView.EmptyFeedLabel"));
    Say("Who takes on my squad of five?");
    WaitForText("Who takes on my squad of five?");
    EXPECT_FALSE(IsShowing("ChatPopupView.EmptyFeedLabel"));
}

TEST_F(Chat, APopupForAChannelThePlayerIsNotInClosesAtOnce) {
    SetLevel(8);
    StartAtHome();
    ExpectError("No chat channel found for ClubChannel");
    OpenPopup<ChatPopupController>(New<ChatPopupController::Context>(Serverproto::ClubChannel, true));
    Settle();
    EXPECT_FALSE(View("ChatPopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
}

}  // namespace
}  // namespace Taviolo
