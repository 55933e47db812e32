// The inbox from home: the messages, a message's popup, claiming what it carries, and leaving, which marks
// every message as read.

#include <map>
#include <string>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "engine/ui/selectable.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/model/hud_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "sandbox/social/clubs.h"
#include "social/inbox/screen/inbox_message_list_item.h"
#include "social/inbox/screen/inbox_view_controller.h"
#include "support/action_log.h"
#include "support/english_left.h"
#include "support/journey.h"
#include "support/newsletter.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// A page of an ability, which club mates may give, and the level from which the player may ask for it.
constexpr uint64_t ABILITY_PAGE = 43;
constexpr int CLUB_LEVEL = 20;

class Inbox : public Journey {
protected:
    void OpenInbox() {
        SetLevel(5);
        StartAtHome();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Settle();
    }

    int64_t Count(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }

    void OpenMessage(std::string_view subject) {
        TapRow(subject);
        WaitForView("InboxMessagePopupView");
        Settle();
    }

    using FlyupLog = ActionLog<DHudFlyupAction>;

    Ref<FlyupLog> WatchFlyups() {
        const auto log = New<FlyupLog>();
        Get<DispatchSystem>()->Register(log.Get());
        return log;
    }

    static std::vector<uint64_t> FlownItems(const FlyupLog& log) {
        std::vector<uint64_t> ids;
        for (const DHudFlyupAction& flyup : log.All<DHudFlyupAction>()) {
            ids.push_back(flyup.ItemId);
        }
        return ids;
    }

    /// Taps the shown row of that subject: the list keeps rows that it no longer shows, faded out.
    void TapRow(std::string_view subject) {
        for (const Ref<InboxMessageListItem>& row :
             FindAll<InboxMessageListItem>("InboxView.MessageScrollRect")) {
            const auto labels = row->GetComponentsInChildren<TextGraphic>();
            if (row->IsVisible() &&
                Lists::Any(labels, [&](const auto& label) { return label->Text() == subject; })) {
                return Tap(row);
            }
        }
        FAIL() << "no row shows " << subject;
    }

    /// What the shown row of that subject says of it: read or new.
    std::string StatusOf(std::string_view subject) {
        for (const Ref<InboxMessageListItem>& row :
             FindAll<InboxMessageListItem>("InboxView.MessageScrollRect")) {
            const auto labels = row->GetComponentsInChildren<TextGraphic>();
            if (row->IsVisible() &&
                Lists::Any(labels, [&](const auto& label) { return label->Text() == subject; })) {
                for (const auto& label : labels) {
                    if (label->Name() == "_statusLabel") {
                        return label->Text();
                    }
                }
            }
        }
        ADD_FAILURE() << "no row shows " << subject;
        return "";
    }

    bool CanTap(std::string_view path) const {
        return IsShowing(path) && Cast<Selectable>(Find(path))->IsInteractable();
    }
};

TEST_F(Inbox, AMessageIsReadItsItemsClaimedAndLeavingMarksTheRestAsRead) {
    OpenInbox();
    EXPECT_EQ(Count("get_inbox_messages"), 1);
    EXPECT_TRUE(Shows("Welcome, commander"));
    EXPECT_TRUE(Shows("The arena awaits"));
    EXPECT_FALSE(IsShowing("InboxView.EmptyLabel"));
    PhotographAtEveryShape("InboxView");

    // A new account's messages are all unread: opening one marks it read, and opening it again asks nothing
    // more of the server. One that only leads elsewhere offers to go, and has nothing to claim.
    Server().ClearCalls();
    OpenMessage("The arena awaits");
    EXPECT_EQ(Count("mark_inbox_message_as_read"), 1);
    EXPECT_TRUE(IsShowing("InboxMessagePopupView.GoButton"));
    EXPECT_FALSE(IsShowing("InboxMessagePopupView.ClaimButton"));
    PressBack();
    WaitUntilGone("InboxMessagePopupView");
    OpenMessage("The arena awaits");
    EXPECT_EQ(Count("mark_inbox_message_as_read"), 1);
    PressBack();
    WaitUntilGone("InboxMessagePopupView");

    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    OpenMessage("Welcome, commander");
    EXPECT_EQ(Count("mark_inbox_message_as_read"), 2);
    EXPECT_TRUE(IsShowing("InboxMessagePopupView.ClaimButton"));
    EXPECT_FALSE(IsShowing("InboxMessagePopupView.DeleteButton"));
    EXPECT_TRUE(IsShowing("InboxMessagePopupView.NonzeroAttachmentsLabel"));
    PhotographAtEveryShape("InboxMessagePopupView");
    const auto flyups = WatchFlyups();
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    EXPECT_THAT(FlownItems(*flyups), testing::Contains(Sample::GOLD));
    EXPECT_EQ(Count("mark_inbox_message_as_claimed"), 1);
    EXPECT_FALSE(Shows("Welcome, commander")) << "a claimed message leaves the list until the next visit";
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), gold + 500);

    Tap("HudView.BackButton");
    WaitForHome();
    EXPECT_EQ(Count("mark_all_inbox_messages_as_read"), 1);
}

// The welcome arrives with the account, before the first battle and the name that follows it.
// A newsletter not yet read lights its button's badge; the button opens the page of the player's language in
// the game's own browser, which reads it. A page that fails to load says so, and leads back to the inbox.
TEST_F(Inbox, TheNewsletterOpensInTheGameInThePlayersLanguageAndIsThenRead) {
    PublishTheNewsletter(Server());
    OpenInbox();
    const auto badge = [this] {
        const std::vector<Ref<Badge>> badges = FindAll<Badge>("InboxView.NewsletterButton");
        return badges.empty() ? 0 : badges.front()->Count();
    };
    ASSERT_TRUE(IsShowing("InboxView.NewsletterButton")) << DescribeScreen();
    EXPECT_EQ(badge(), 1);

    Tap("InboxView.NewsletterButton");
    WaitForView("InAppBrowserPlaceholderView");
    EXPECT_THAT(Phone().Browser.LoadedPages, testing::ElementsAre(Server().NewsletterUrl("en")));
    PressBack();
    WaitForView("InboxView");
    Settle();
    EXPECT_EQ(badge(), 0);

    Phone().Browser.PageError = "no such page";
    Tap("InboxView.NewsletterButton");
    WaitForText(Localize("IN_APP_BROWSER_ERROR"));
    TapText(Localize("DIALOG_OK"));
    WaitUntilGone("InAppBrowserPlaceholderView");
    WaitForView("InboxView");
}

// Without a newsletter in the game data, the inbox shows no button for it.
// A message whose link leads to a place that no screen answers, or to a tab that the store does not hold,
// offers no Go that would do nothing.
TEST_F(Inbox, AMessageThatLeadsNowhereOffersNoGo) {
    SetLevel(5);
    StartAtHome();
    for (const auto& [where, sub] : {std::pair{Gamedata::DeepLinkLocation::ThaumarTome, ""},
                                     {Gamedata::DeepLinkLocation::StoreTab, "987654"}}) {
        SCOPED_TRACE(sub);
        Server().Edit([&](Sandbox::World& world) {
            for (auto& message :
                 *world.Record<serverproto::InboxMessagesResponse>("inbox.messages").mutable_messages()) {
                if (message.id() == "arena-season") {
                    message.set_deep_link_location(static_cast<uint64_t>(where));
                    message.set_deep_link_sublocation(sub);
                }
            }
        });
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Settle();
        OpenMessage("The arena awaits");
        EXPECT_FALSE(IsShowing("InboxMessagePopupView.GoButton"));
        PressBack();
        WaitUntilGone("InboxMessagePopupView");
        Tap("HudView.HomeButton");
        WaitForView("HomeView");
        Settle();
    }
}

// A message may leave its subject, its sender or its body out: the row shows what the message does say, and
// its popup is titled as the inbox and signed by the game.
TEST_F(Inbox, AMessageThatLeavesATextOutShowsWhatItHolds) {
    Server().Edit([](Sandbox::World& world) {
        for (auto& message :
             *world.Record<serverproto::InboxMessagesResponse>("inbox.messages").mutable_messages()) {
            if (message.id() == "arena-season") {
                message.clear_subject_key();
                message.clear_sender_key();
            }
            if (message.id() == "maintenance") {
                message.clear_subject_key();
                message.clear_body_key();
            }
        }
    });
    OpenInbox();
    const std::string arenaBody =
        "A new arena season has begun. Bring your best squad and climb the leagues!";
    OpenMessage(arenaBody);
    EXPECT_EQ(Text("InboxMessagePopupView.SubjectLabel"), "Inbox");
    EXPECT_EQ(Text("InboxMessagePopupView.SenderLabel"), "From: The Taviolo team");
    EXPECT_EQ(Text("InboxMessagePopupView.BodyLabel"), arenaBody);
    PressBack();
    WaitUntilGone("InboxMessagePopupView");
    Settle();
    // Nothing but its sender is left to show of the apology.
    OpenMessage("The Taviolo team");
    EXPECT_EQ(Text("InboxMessagePopupView.SubjectLabel"), "Inbox");
    EXPECT_TRUE(IsShowing("InboxMessagePopupView.ClaimButton"));
}

TEST_F(Inbox, WithoutANewsletterItsButtonIsHidden) {
    OpenInbox();
    EXPECT_FALSE(IsShowing("InboxView.NewsletterButton"));
}

TEST_F(Inbox, TheWelcomeGreetsThePlayerByTheNameTheyChose) {
    Server().Edit([](World& world) { world.Player().set_username("Mirabel"); });
    OpenInbox();
    OpenMessage("Welcome, commander");
    EXPECT_TRUE(
        Shows("Welcome to the meadows, Mirabel! Here is a little something to start your squad with."))
        << DescribeScreen();
}

// What the club mates sent for the player's request is worded by the server, in the language that the player
// signed in with: on a phone that speaks Russian the whole message reads Russian, the item's name too.
TEST_F(Inbox, AFulfilledRequestReadsInTheLanguageThatThePlayerSignedInWith) {
    Engine::Application::Profile().CultureName = "ru-RU";
    SetLevel(CLUB_LEVEL);
    StartAtHome();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Serverproto::RequestClubItemRequest request;
        request.set_item_id(ABILITY_PAGE);
        Serverproto::RequestClubItemResponse response;
        ASSERT_TRUE(Sandbox::Answer(world, "request_club_item", request, response));
    });
    // The mates give all that was asked for within a few hours.
    Skip(TimeSpan::FromHours(5));
    Restart();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    OpenMessage("Ваш запрос выполнен");
    const std::string body = Text("InboxMessagePopupView.BodyLabel");
    EXPECT_THAT(body, testing::HasSubstr("прислал: ")) << body;
    EXPECT_THAT(EnglishLeft(GameLanguage::Russian).In(body), testing::IsEmpty()) << body;
    EXPECT_TRUE(IsShowing("InboxMessagePopupView.ClaimButton")) << "what the mates sent is attached";
}

TEST_F(Inbox, AFailedClaimKeepsThePopupOpenToTryAgain) {
    OpenInbox();
    OpenMessage("Sorry for the wait");
    Server().Inject("mark_inbox_message_as_claimed", Fault::Fail(Serverproto::BadRequest));
    ExpectError("trying to claim attachments from message maintenance");
    const auto flyups = WatchFlyups();
    Tap("InboxMessagePopupView.ClaimButton");
    Settle();
    EXPECT_TRUE(FlownItems(*flyups).empty()) << "nothing was granted";
    EXPECT_TRUE(IsShowing("InboxMessagePopupView"));
    EXPECT_TRUE(CanTap("InboxMessagePopupView.ClaimButton"));
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(Inbox, AClaimWhoseAnswerIsLostClosesThePopupAndReadsTheInboxAgain) {
    OpenInbox();
    OpenMessage("Welcome, commander");
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    // The server grants the items, but its answer comes after the client has given up.
    Server().Inject("mark_inbox_message_as_claimed", Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("trying to claim attachments from message");
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    Settle();

    EXPECT_EQ(Count("mark_inbox_message_as_claimed"), 1);
    EXPECT_EQ(Count("get_inbox_messages"), 2);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), gold + 500);
    EXPECT_FALSE(View("LoadingScrimView") && View("LoadingScrimView")->IsShowing());
    if (Shows("Welcome, commander")) {
        OpenMessage("Welcome, commander");
        EXPECT_FALSE(CanTap("InboxMessagePopupView.ClaimButton")) << "what was claimed is not offered again";
    }
}

// The server grants what the message carries, but its answer never comes: the record and the inbox are read
// again, the items are counted as the server has them, and the message is not offered to claim again.
TEST_F(Inbox, AClaimWhoseAnswerNeverComesCountsTheItemsOnceTheInboxIsReadAgain) {
    OpenInbox();
    OpenMessage("Welcome, commander");
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    ExpectError("trying to claim attachments from message");
    LoseTheAnswer({.Call = "mark_inbox_message_as_claimed", .Reads = {"player", "get_inbox_messages"}},
                  [this] { Tap("InboxMessagePopupView.ClaimButton"); });
    EXPECT_FALSE(View("InboxMessagePopupView"));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), gold + 500);
    if (Shows("Welcome, commander")) {
        OpenMessage("Welcome, commander");
        EXPECT_FALSE(CanTap("InboxMessagePopupView.ClaimButton")) << "what was claimed is not offered again";
    }
    EXPECT_EQ(Count("mark_inbox_message_as_claimed"), 1);
}

// The server marks the opened message read, but its answer never comes: the inbox is read again and shows it
// read, and opening it again asks nothing more of the server.
TEST_F(Inbox, AReadWhoseAnswerIsLostShowsTheMessageReadOnceTheInboxIsReadAgain) {
    OpenInbox();
    ExpectError("trying to mark message");
    LoseTheAnswer({.Call = "mark_inbox_message_as_read",
                   .Reads = {"player", "count_unread_inbox_messages", "get_inbox_messages"}},
                  [this] { OpenMessage("The arena awaits"); });
    if (IsShowing("InboxMessagePopupView")) {
        PressBack();
        WaitUntilGone("InboxMessagePopupView");
    }
    EXPECT_EQ(StatusOf("The arena awaits"), Localize("INBOX_STATUS_READ"))
        << "the message is read on the server";
    OpenMessage("The arena awaits");
    EXPECT_EQ(Count("mark_inbox_message_as_read"), 1);
}

// Leaving the inbox marks every message read, and the answer is lost: the record and the count are read
// again, home shows no unread message, and the inbox shows every message read. Home's own reads, sent as it
// opened, went down with the lost answer's connection: home is read again with the record.
TEST_F(Inbox, LeavingWithTheAnswerToTheReadLostShowsNoUnreadMessageAtHome) {
    OpenInbox();
    ExpectError("trying to mark messages");
    std::map<std::string, size_t> homeReads;
    LoseTheAnswer({.Call = "mark_all_inbox_messages_as_read",
                   .Reads = {"player", "count_unread_inbox_messages", "get_inbox_messages"}},
                  [this, &homeReads] {
                      Tap("HudView.BackButton");
                      WaitForHome();
                      for (const char* read : {"home", "sync_quest_chapters", "get_carousel_items"}) {
                          homeReads[read] = CallsOf(read);
                      }
                  });
    for (const auto& [read, asked] : homeReads) {
        EXPECT_GT(CallsOf(read), asked) << read << " is asked again";
    }
    int unread = 0;
    for (const Ref<Badge>& badge : FindAll<Badge>("HomeView.InboxButton")) {
        unread += badge->Count();
    }
    EXPECT_EQ(unread, 0) << "the server holds no unread message";
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    for (const char* subject : {"Welcome, commander", "Sorry for the wait", "The arena awaits"}) {
        EXPECT_EQ(StatusOf(subject), Localize("INBOX_STATUS_READ")) << subject;
    }
}

TEST_F(Inbox, ADeletionWhoseAnswerIsLostTakesTheMessageOffTheListOnceTheInboxIsReadAgain) {
    OpenInbox();
    const auto list = Cast<WrappedScrollRect>(Find("InboxView.MessageScrollRect"));
    ASSERT_EQ(list->DataCount(), 3);
    OpenMessage("The arena awaits");
    // The server deletes the message, but its answer never comes.
    ExpectError("trying to delete message");
    LoseTheAnswer({.Call = "mark_inbox_message_as_deleted", .Reads = {"player", "get_inbox_messages"}},
                  [this] { Tap("InboxMessagePopupView.DeleteButton"); });
    EXPECT_FALSE(View("InboxMessagePopupView")) << "the deleted message is not offered to delete again";
    EXPECT_EQ(list->DataCount(), 2) << "the list is the server's";
    EXPECT_EQ(Count("mark_inbox_message_as_deleted"), 1);
}

TEST_F(Inbox, FollowingTheLinkOfAMessageBeingDeletedDeletesItOnce) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    OpenMessage("The arena awaits");
    // The player deletes the message and, before the server has answered, follows its link: the deletion on
    // its way is the one that the link uses up.
    Server().Inject("mark_inbox_message_as_deleted", Fault::Delay(TimeSpan::FromSeconds(1)));
    User().Tap(Find("InboxMessagePopupView.DeleteButton"));
    Wait(0.1f);
    EXPECT_FALSE(CanTap("InboxMessagePopupView.DeleteButton"));
    User().Tap(Find("InboxMessagePopupView.GoButton"));
    WaitForState<SquadSelectGameState>();
    Wait(1.0f);
    EXPECT_EQ(Count("mark_inbox_message_as_deleted"), 1);

    // Back in the inbox, the message that the link used up is neither listed nor opened again.
    Tap("HudView.BackButton");
    WaitForView("InboxView");
    Settle();
    EXPECT_FALSE(View("InboxMessagePopupView"));
    EXPECT_FALSE(Shows("The arena awaits"));
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

TEST_F(Inbox, AMessageReopenedBeforeItsClaimOrDeletionIsAnsweredIsChangedOnce) {
    struct Case {
        const char* Subject;
        const char* Call;
        const char* First;
        /// What the player taps in the popup opened again.
        const char* Second;
    };
    constexpr const char* DELETE = "InboxMessagePopupView.DeleteButton";
    constexpr const char* CLAIM = "InboxMessagePopupView.ClaimButton";
    OpenInbox();
    for (const Case& change : {Case{"The arena awaits", "mark_inbox_message_as_deleted", DELETE, DELETE},
                               Case{"Welcome, commander", "mark_inbox_message_as_claimed", CLAIM, CLAIM}}) {
        SCOPED_TRACE(change.Subject);
        // The player taps, closes the popup before the server has answered, opens the message again from the
        // list that still shows it, and taps again.
        const auto list = Cast<WrappedScrollRect>(Find("InboxView.MessageScrollRect"));
        const int listed = list->DataCount();
        const int64_t sent = Count(change.Call);
        OpenMessage(change.Subject);
        Server().Inject(change.Call, Fault::Delay(TimeSpan::FromSeconds(3)));
        Tap(change.First);
        PressBack();
        WaitUntilGone("InboxMessagePopupView");
        TapRow(change.Subject);
        WaitForView("InboxMessagePopupView");
        if (change.Second == change.First) {
            EXPECT_FALSE(CanTap(change.Second)) << "what is on its way is not offered again";
        } else {
            // A link followed uses up the deletion on its way; the arena is still locked at this level.
            Tap(change.Second);
        }
        WaitUntilGone("InboxMessagePopupView");
        Settle();
        EXPECT_EQ(Count(change.Call), sent + 1);
        EXPECT_EQ(list->DataCount(), listed - 1) << "the message leaves the list once, when it is answered";
    }
}

TEST_F(Inbox, AMessageReopenedBeforeItsReadIsAnsweredIsNotMarkedAgain) {
    OpenInbox();
    // Neither the read nor the deletion has been answered when the player opens the message again.
    Server().Inject("mark_inbox_message_as_read", Fault::Delay(TimeSpan::FromSeconds(6)));
    OpenMessage("The arena awaits");
    Server().Inject("mark_inbox_message_as_deleted", Fault::Delay(TimeSpan::FromSeconds(6)));
    Tap("InboxMessagePopupView.DeleteButton");
    PressBack();
    WaitUntilGone("InboxMessagePopupView");
    TapRow("The arena awaits");
    WaitForView("InboxMessagePopupView");
    WaitUntilGone("InboxMessagePopupView");
    Settle();
    EXPECT_EQ(Count("mark_inbox_message_as_read"), 1);
    EXPECT_EQ(Count("mark_inbox_message_as_deleted"), 1);

    // A read on its way is not asked for again either.
    Server().Inject("mark_inbox_message_as_read", Fault::Delay(TimeSpan::FromSeconds(6)));
    OpenMessage("Sorry for the wait");
    PressBack();
    WaitUntilGone("InboxMessagePopupView");
    OpenMessage("Sorry for the wait");
    Wait(6.0f);
    EXPECT_EQ(Count("mark_inbox_message_as_read"), 2);
}

}  // namespace
}  // namespace Taviolo
