// Friends: the list with its requests, answering one, the row menu, and finding players to befriend.

#include <map>
#include <mutex>

#include "app/services/localization_extensions.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/cloud_service.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_game_state.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/social/friendly_challenges.h"
#include "social/friends/gift/friends_gift_celebration_controller.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/hub/social_game_state.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "support/fitted_list.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

/// More friends than the gift's picker shows at its most.
constexpr int MANY_FRIENDS = 14;

class Friends : public Journey {
protected:
    void StartInFriends() {
        SetLevel(8);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
    }

    void Search(const std::string& text) {
        TypeInto("FriendsView.SearchInput", text);
        User().PressKey(Key::Enter);
        Settle();
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
};

// Home's Social button opens with the friends, before the clubs: at levels whose clubs are locked it leads to
// the friends tab, once the clubs open to the club list, and below the friends' level it says why and stays.
TEST_F(Friends, HomesSocialButtonOpensAtTheFriendsLevelOnTheFirstTabThatIsOpen) {
    SetLevel(2);
    StartAtHome();
    EXPECT_TRUE(IsShowing("HomeView.SocialButton/Lock._lockedContainer"));
    Tap("HomeView.SocialButton");
    WaitForText(Localize("LOCK_LEVEL_3"));
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("FriendsView"));
    Quit();

    struct Case {
        int Level;
        const char* View;
    };
    for (const Case& at : {Case{3, "FriendsView"}, Case{5, "FriendsView"}, Case{6, "ClubListView"}}) {
        SCOPED_TRACE(at.Level);
        SetLevel(at.Level);
        StartAtHome();
        // An opened lock plays its opening on the first home that shows it open.
        WaitUntil([this] { return !IsShowing("HomeView.SocialButton/Lock._lockedContainer"); },
                  "the Social lock open");
        Tap("HomeView.SocialButton");
        WaitForView(at.View);
        EXPECT_TRUE(IsIn<SocialGameState>());
        Quit();
    }
}

// A friend's gift waiting to be collected lights home's social badge, one gift as much as two.
TEST_F(Friends, OneGiftWaitingLightsHomesSocialBadge) {
    std::map<int, int> badgeOf;
    for (const int gifts : {0, 1, 2}) {
        Server().Edit([gifts](Sandbox::World& world) {
            auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
            ASSERT_GT(friends.friends_size(), 0);
            friends.mutable_friends(0)->mutable_socialinfo()->set_countofitemstoclaim(gifts);
        });
        SetLevel(8);
        StartAtHome();
        Wait(0.5f);
        badgeOf[gifts] = FindAll<Badge>("HomeView.SocialButton").front()->Count();
        Quit();
    }
    EXPECT_EQ(badgeOf[1], badgeOf[0] + 1);
    EXPECT_EQ(badgeOf[2], badgeOf[1]);
}

TEST_F(Friends, TheListShowsFriendsAndARequestCanBeAccepted) {
    StartInFriends();
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Quillfeather"));
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Bramblewick"));
    EXPECT_EQ(Text("FriendsView.FriendsCountLabel"), "2 / 50");
    // Each row counts the days since its friend was last in the game, in words that read for any count:
    // Quillfeather is in the game now, Bramblewick left days ago.
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect/FriendListItem[0]"),
                IsSupersetOf({"Bramblewick", "Days offline: 5"}));
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect/FriendListItem[1]"),
                IsSupersetOf({"Quillfeather", "Days offline: 0"}));
    PhotographAtEveryShape("friends_list");

    Tap("FriendsView.InvitesToggle");
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel"));
    PhotographAtEveryShape("friends_requests");
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton");
    const auto& accepted = Server().LastRequest<serverproto::FriendsListModifyRequest>("friends_list_modify");
    EXPECT_EQ(accepted.id(), "RIVL0003");
    EXPECT_EQ(accepted.action(), serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST);
    WaitForText("Sorrel is now your friend!");
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel"));
    EXPECT_EQ(Text("FriendsView.FriendsCountLabel"), "3 / 50");
}

// A friend made by accepting their request can be sent the day's gift at once, as one made by a link can.
TEST_F(Friends, AFriendWhoseRequestIsAcceptedCanBeSentAGiftAtOnce) {
    StartInFriends();
    Tap("FriendsView.InvitesToggle");
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton");
    WaitForText("Sorrel is now your friend!");
    Tap("FriendsView.FriendsToggle");
    // Friends stand by name: Bramblewick, Quillfeather, then Sorrel.
    ASSERT_THAT(Texts("FriendsView.FriendsScrollRect/FriendListItem[2]"), Contains("Sorrel"));
    Tap("FriendsView.FriendsScrollRect/FriendListItem[2]._sendSocialGiftToThisPlayerButton");
    WaitForText("Gift sent!");
    const auto& sent = Server().LastRequest<serverproto::SocialGrantItemRequest>("social_grant_item");
    EXPECT_EQ(sent.action(), serverproto::SEND);
    EXPECT_EQ(sent.friend_id(), "RIVL0003");
}

TEST_F(Friends, EveryLanguageCountsTheDaysOfflineInWordsThatReadForAFriendInTheGameNow) {
    // A count of whole days that reads as a time ago says "0 days ago" of a friend who is in the game now.
    // The language's own "ago" is that of the chat's times.
    const auto expectNoTimeAgo = [this](GameLanguage language) {
        const std::string ago =
            Strings::Trim(Strings::Replace(Get<LocalizationManager>()->Localize("CHAT_TIME_AGO"), "{0}", ""));
        ASSERT_FALSE(ago.empty());
        for (const int row : {0, 1}) {
            const std::string days =
                Text(Format("FriendsView.FriendsScrollRect/FriendListItem[{0}]._lastLoginLabel", row));
            EXPECT_THAT(days, Not(HasSubstr(ago))) << GameLanguageUtility::GetLanguageNameText(language);
        }
    };
    StartInFriends();
    expectNoTimeAgo(GameLanguage::English);
    for (int value = static_cast<int>(GameLanguage::French);
         value <= static_cast<int>(GameLanguage::PortugueseBrazilian); ++value) {
        const auto language = static_cast<GameLanguage>(value);
        ComeBackHome();
        Tap("HudView.SettingsButton");
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(GameLanguageUtility::GetLanguageNameText(language));
        WaitForHome();
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
        Tap("HomeView.SocialButton");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        expectNoTimeAgo(language);
    }
}

TEST_F(Friends, APlayerFoundBySearchCanBeAskedAndAFailedSearchSaysSo) {
    StartInFriends();
    Search("tansy");
    EXPECT_EQ(Server().LastRequest<serverproto::FindPlayersRequest>("find_player").searchquery(), "tansy");
    EXPECT_THAT(Texts("FriendsView.PlayersScrollRect"), Contains("Tansy"));
    PhotographAtEveryShape("friends_search");

    Tap("FriendsView.PlayersScrollRect/PlayerSearchListItem[0]._utilityButton");
    const auto& asked = Server().LastRequest<serverproto::FriendsListModifyRequest>("friends_list_modify");
    EXPECT_EQ(asked.id(), "RIVL0004");
    EXPECT_EQ(asked.action(), serverproto::FRIENDS_LIST_ADD);
    WaitForText("Friend request sent!");
    EXPECT_FALSE(IsShowing("FriendsView.PlayersScrollRect/PlayerSearchListItem[0]._utilityButton"));

    Server().Inject("find_player", Fault::Fail(Serverproto::Error));
    Search("hazel");
    // The search failed; it did not find that no one is called so.
    EXPECT_TRUE(IsShowing("FriendsView.NoPlayerFoundLabel"));
    EXPECT_EQ(Text("FriendsView.NoPlayerFoundLabel"), Localize("SEARCH_FAILED"));
    EXPECT_THAT(Texts("FriendsView.PlayersScrollRect"), Not(Contains("Hazel")));
    PhotographAtEveryShape("friends_search_failed");

    // The field is usable again, and the next search goes through.
    Search("hazel");
    EXPECT_THAT(Texts("FriendsView.PlayersScrollRect"), Contains("Hazel"));
    EXPECT_EQ(Calls("find_player"), 3u);
    // and one that finds no one says so again.
    Search("nobody by this name");
    EXPECT_EQ(Text("FriendsView.NoPlayerFoundLabel"), Localize("FRIENDS_SEARCH_NONE"));
}

TEST_F(Friends, APageOfTheSearchThatFailsLeavesTheWayBackToThePageBefore) {
    StartInFriends();
    // Every player: more than one page.
    Search("");
    EXPECT_THAT(Texts("FriendsView.PlayersScrollRect"), Contains("Quillfeather"));
    ASSERT_TRUE(IsInteractable("FriendsView.NextPageSearchButton"));
    EXPECT_FALSE(IsInteractable("FriendsView.PrevPageSearchButton"));

    Server().Inject("find_player", Fault::Fail(Serverproto::Error));
    Tap("FriendsView.NextPageSearchButton");
    Settle();
    EXPECT_EQ(Text("FriendsView.NoPlayerFoundLabel"), Localize("SEARCH_FAILED"));
    EXPECT_FALSE(IsInteractable("FriendsView.NextPageSearchButton"));
    ASSERT_TRUE(IsInteractable("FriendsView.PrevPageSearchButton"));

    Tap("FriendsView.PrevPageSearchButton");
    Settle();
    EXPECT_THAT(Texts("FriendsView.PlayersScrollRect"), Contains("Quillfeather"));
    EXPECT_EQ(Server().LastRequest<serverproto::FindPlayersRequest>("find_player").offset(), 0u);
    EXPECT_TRUE(IsInteractable("FriendsView.NextPageSearchButton"));
}

// The search's page buttons stand greyed at the ends of its pages, and a tap on one says that it is the end
// and asks for no page.
TEST_F(Friends, ThePageButtonsAtTheEndsOfTheSearchSaySo) {
    StartInFriends();
    Search("");
    ASSERT_FALSE(IsInteractable("FriendsView.PrevPageSearchButton"));
    const size_t searches = CallsOf("find_player");
    Tap("FriendsView.PrevPageSearchButton");
    WaitForText(Localize("FRIENDS_SEARCH_FIRST_PAGE"));
    EXPECT_EQ(CallsOf("find_player"), searches);

    for (int page = 0; page < 10 && IsInteractable("FriendsView.NextPageSearchButton"); ++page) {
        Tap("FriendsView.NextPageSearchButton");
        Settle();
    }
    ASSERT_FALSE(IsInteractable("FriendsView.NextPageSearchButton"));
    const size_t pages = CallsOf("find_player");
    Tap("FriendsView.NextPageSearchButton");
    WaitForText(Localize("FRIENDS_SEARCH_LAST_PAGE"));
    EXPECT_EQ(CallsOf("find_player"), pages);
}

// A friend who comes online leaves the screen as the player had it: the list they were reading and the pages
// of their search.
TEST_F(Friends, AFriendComingOnlineLeavesTheListAndTheSearchAsTheyWere) {
    StartInFriends();
    Search("");
    ASSERT_TRUE(IsInteractable("FriendsView.NextPageSearchButton"));
    Tap("FriendsView.InvitesToggle");
    ASSERT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel"));

    Server().Edit([](Sandbox::World& world) {
        auto& friends = *world.Record<serverproto::FriendsListResponse>("friends").mutable_friends();
        friends.Mutable(0)->mutable_profile()->set_availabilitystatus(serverproto::PLAYER_AVAILABLE);
        Sandbox::FriendComesOnline(world, 0);
    });
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView"); }, "the notice");
    Settle();
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel")) << "the requests stay in sight";
    EXPECT_TRUE(IsInteractable("FriendsView.NextPageSearchButton")) << "the search keeps its pages";
}

// A friend's challenge pushed while the player reads far down the list leaves the list where it was.
TEST_F(Friends, AChallengePushedWhileTheListIsReadLeavesItWhereItWas) {
    Server().Edit([](Sandbox::World& world) { BefriendRivals(world, MANY_FRIENDS); });
    StartInFriends();
    const auto list = Cast<WrappedScrollRect>(Find("FriendsView.FriendsScrollRect"));
    ASSERT_GT(list->DataCount(), 8);
    list->SetNormalizedPosition(0.0f);
    Settle();
    const float read = list->GetNormalizedPosition();
    ASSERT_LT(read, 0.5f) << "the list reads far down";

    Server().Edit([](Sandbox::World& world) { Sandbox::FriendChallengesThePlayer(world, 1); });
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView"); }, "the challenge");
    Settle();
    EXPECT_NEAR(list->GetNormalizedPosition(), read, 0.01f);
}

TEST_F(Friends, AnAcceptanceWhoseAnswerIsLostShowsTheNewFriendOnceTheListIsReadAgain) {
    StartInFriends();
    Tap("FriendsView.InvitesToggle");
    // The server makes Sorrel a friend, but its answer never comes.
    LoseTheAnswer({.Call = "friends_list_modify", .Reads = {"player", "friends_list"}}, [this] {
        Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton");
    });
    EXPECT_EQ(Text("FriendsView.FriendsCountLabel"), "3 / 50");
    EXPECT_FALSE(IsShowing("FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton"))
        << "the request is not offered to accept again";
    Tap("FriendsView.FriendsToggle");
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel"));
    EXPECT_EQ(Calls("friends_list_modify"), 1u);
}

TEST_F(Friends, ARequestFromTheSearchWhoseAnswerIsLostShowsAsSentOnceTheListIsReadAgain) {
    StartInFriends();
    Search("tansy");
    // The server sends the request, but its answer never comes.
    LoseTheAnswer({.Call = "friends_list_modify", .Reads = {"player", "friends_list"}},
                  [this] { Tap("FriendsView.PlayersScrollRect/PlayerSearchListItem[0]._utilityButton"); });
    EXPECT_FALSE(IsShowing("FriendsView.PlayersScrollRect/PlayerSearchListItem[0]._utilityButton"))
        << "the request is not offered to send again";
    EXPECT_EQ(Calls("friends_list_modify"), 1u);
}

// Below the level of clubs the club's tabs show their lock, and the friends' tab, open, shows none; at that
// level the locks are gone.
TEST_F(Friends, TheClubsTabsShowTheirLockUntilClubsOpen) {
    constexpr int CLUBS_LEVEL = 6;
    for (const int level : {CLUBS_LEVEL - 2, CLUBS_LEVEL}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("SocialTabView");
        Settle();
        const auto lockShows = [this](const std::string& tab) {
            const auto lock = Find("SocialTabView." + tab + "/Lock");
            const auto icon = lock ? lock->GetSceneObject()->GetComponent<Graphic>() : nullptr;
            return icon && icon->IsEnabled() && lock->GetSceneObject()->IsActiveInHierarchy();
        };
        const bool locked = level < CLUBS_LEVEL;
        EXPECT_EQ(lockShows("ClubTab"), locked) << DescribeScreen();
        EXPECT_EQ(lockShows("ClubInviteTab"), locked);
        EXPECT_FALSE(lockShows("FriendsTab"));
        PressBack();
        WaitForState<HomeGameState>();
    }
}

TEST_F(Friends, GiftsAreCollectedFromAllAndSentToOneFriendWhileAFailureSaysSo) {
    StartInFriends();
    EXPECT_TRUE(IsShowing("FriendsView.CollectGiftFromAll"));
    Tap("FriendsView.CollectGiftFromAll");
    EXPECT_EQ(Server().LastRequest<serverproto::SocialGrantItemRequest>("social_grant_item").action(),
              serverproto::RECEIVE_ALL);
    const uint64_t social = Get<GamedataDomainController>()->Constants().CurrencyIds()->Social();
    WaitUntil([this, social] { return Get<PlayerDomainController>()->GetItemCount(social) == 20; },
              "the two gifts to arrive");
    PhotographAtEveryShape("friends_gifts");
    // Greyed with nothing left to collect, the button says so when tapped.
    const size_t collected = Calls("social_grant_item");
    Tap("FriendsView.CollectGiftFromAll");
    WaitForText(Localize("GIFT_SOCIAL_NOT_AVAILABLE"));
    EXPECT_EQ(Calls("social_grant_item"), collected);

    Server().Inject("social_grant_item", Fault::Fail(Serverproto::Error));
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._sendSocialGiftToThisPlayerButton");
    WaitForText("That cannot be done right now.");

    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._sendSocialGiftToThisPlayerButton");
    const auto& sent = Server().LastRequest<serverproto::SocialGrantItemRequest>("social_grant_item");
    EXPECT_EQ(sent.action(), serverproto::SEND);
    EXPECT_EQ(sent.friend_id(), "RIVL0002");
    WaitForText("Gift sent!");
    Tap("FriendsView.SendGiftToAll");
    EXPECT_EQ(Server().LastRequest<serverproto::SocialGrantItemRequest>("social_grant_item").action(),
              serverproto::SEND_ALL);
    WaitForText("Gift sent!");
    EXPECT_FALSE(
        Find("FriendsView.SendGiftToAll")->GetSceneObject()->GetComponent<Button>()->IsInteractable());

    const size_t grants = Calls("social_grant_item");
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._sendSocialGiftToThisPlayerButton");
    WaitForText("Available again in");
    EXPECT_EQ(Calls("social_grant_item"), grants) << "a spent gift is not sent again";
    WaitUntilGone("AlertTextView");
    Tap("FriendsView.SendGiftToAll");
    WaitForText("Available again in");
    EXPECT_EQ(Calls("social_grant_item"), grants) << "the greyed Send All says when, and sends nothing";
}

// A gift that cannot go says why when its button is tapped, also where the list tells no time for the next
// gifts to count down to.
TEST_F(Friends, AGiftThatCannotGoSaysWhyWithoutACountdown) {
    Server().Edit([](Sandbox::World& world) {
        for (auto& entry : *world.Record<Serverproto::FriendsListResponse>("friends").mutable_friends()) {
            entry.mutable_socialinfo()->set_canfriendgrantitem(false);
        }
    });
    Server().Override<Serverproto::FriendsListRequest, Serverproto::FriendsListResponse>(
        "friends_list", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "friends_list", request, response);
            response.set_nextrefreshtimestamp(0);
        });
    StartInFriends();
    Settle();
    const size_t grants = Calls("social_grant_item");
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._sendSocialGiftToThisPlayerButton");
    WaitForText(Localize("GIFT_SOCIAL_MAXED"));
    EXPECT_EQ(Calls("social_grant_item"), grants);
}

// "Gifts ready to send", or the countdown to the next gifts when none can be sent, stands beside the gift
// buttons: on the friends' tab only, not on the requests' tabs, also once the list is read again there when
// the day's gifts come back.
TEST_F(Friends, TheGiftsCaptionShowsWithTheGiftButtonsOnTheFriendsTabAlone) {
    for (const bool canSend : {true, false}) {
        SCOPED_TRACE(canSend ? "a gift can be sent" : "none can be sent");
        Server().Edit([canSend](Sandbox::World& world) {
            for (auto& entry : *world.Record<Serverproto::FriendsListResponse>("friends").mutable_friends()) {
                entry.mutable_socialinfo()->set_canfriendgrantitem(canSend);
            }
        });
        StartInFriends();
        const auto caption = [this] {
            return std::string(IsShowing("FriendsView.GiftSendAllLabel") ? "ready" : "") +
                   (IsShowing("FriendsView.GiftCountDownTimerLabel") ? "countdown" : "");
        };
        EXPECT_EQ(caption(), canSend ? "ready" : "countdown");
        Tap("FriendsView.InvitesToggle");
        EXPECT_EQ(caption(), "") << "the received requests";
        Tap("FriendsView.InviteSentToggle");
        EXPECT_EQ(caption(), "") << "the sent requests";

        const size_t reads = Calls("friends_list");
        int64_t untilTheDaysEnd = 0;
        Server().Edit([&](Sandbox::World& world) {
            untilTheDaysEnd = static_cast<int64_t>(world.DayEnd()) - static_cast<int64_t>(world.Now());
        });
        Skip(TimeSpan::FromSeconds(static_cast<double>(untilTheDaysEnd + 1)));
        WaitUntil([&] { return Calls("friends_list") > reads; }, "the list read again");
        Settle();
        EXPECT_TRUE(IsShowing("FriendsView.InviteSentToggle"));
        EXPECT_EQ(caption(), "") << "the sent requests, the list read again";

        Tap("FriendsView.FriendsToggle");
        EXPECT_THAT(caption(), testing::AnyOf("ready", "countdown"));
        Quit();
    }
}

// Each row's send button counts the free gifts left to send today: a gift sent spends one on every row, as
// the list says when it is read again.
TEST_F(Friends, TheFreeGiftsLeftToSendCountDownOnEveryRowAsTheyAreSent) {
    StartInFriends();
    const auto counts = [this] {
        return std::vector<std::string>{
            Text("FriendsView.FriendsScrollRect/FriendListItem[0]._giftSendCount"),
            Text("FriendsView.FriendsScrollRect/FriendListItem[1]._giftSendCount")};
    };
    EXPECT_THAT(counts(), testing::ElementsAre("5", "5"));

    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._sendSocialGiftToThisPlayerButton");
    WaitForText("Gift sent!");
    EXPECT_THAT(counts(), testing::ElementsAre("4", "4"));

    // A refusal spends nothing.
    Server().Inject("social_grant_item", Fault::Fail(Serverproto::Error));
    Tap("FriendsView.SendGiftToAll");
    WaitForText("That cannot be done right now.");
    EXPECT_THAT(counts(), testing::ElementsAre("4", "4"));

    Tap("FriendsView.SendGiftToAll");
    WaitForText("Gift sent!");
    EXPECT_THAT(counts(), testing::ElementsAre("3", "3"));

    ComeBackHome();
    Tap("HomeView.SocialButton");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    EXPECT_THAT(counts(), testing::ElementsAre("3", "3")) << "as the server keeps them";
}

// On a slow network each change waits under its scrim: a popup that opens meanwhile leaves it up, and taps
// where the player tapped ask nothing more.
TEST_F(Friends, APopupThatOpensWhileAChangeIsOnItsWayLeavesItsScrimUp) {
    StartInFriends();
    struct Change {
        const char* call;
        const char* toggle;
        const char* button;
    };
    for (const Change& change :
         {Change{"social_grant_item", "FriendsView.FriendsToggle", "FriendsView.CollectGiftFromAll"},
          Change{"social_grant_item", "FriendsView.FriendsToggle",
                 "FriendsView.FriendsScrollRect/FriendListItem[0]._sendSocialGiftToThisPlayerButton"},
          Change{"friends_list_modify", "FriendsView.InvitesToggle",
                 "FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton"}}) {
        SCOPED_TRACE(change.button);
        Tap(change.toggle);
        OpenAPopupUnderALateAnswer(
            {.Call = change.call}, [&] { Tap(change.button); }, UiDriver::PointOn(Find(change.button)));
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
        PressBack();
        WaitUntilGone("EnergyRefreshView");
    }
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel"));
}

TEST_F(Friends, GiftsWhoseCollectionAnswerIsLostAreCountedOnceTheListIsReadAgain) {
    StartInFriends();
    const uint64_t social = Get<GamedataDomainController>()->Constants().CurrencyIds()->Social();
    // The server hands over the gifts, but its answer never comes: the client gives up after a minute.
    LoseTheAnswer({.Call = "social_grant_item", .Reads = {"player", "friends_list"}},
                  [this] { Tap("FriendsView.CollectGiftFromAll"); });

    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(social), 20);
    // What was collected is not offered again.
    const size_t grants = Calls("social_grant_item");
    Tap("FriendsView.CollectGiftFromAll");
    Settle();
    EXPECT_EQ(Calls("social_grant_item"), grants);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(social), 20);
}

TEST_F(Friends, AStoreGiftGoesToTheChosenFriendAndItsCelebrationNamesThem) {
    StartInFriends();
    auto offer = NewMessage<Serverproto::StoreItem>();
    offer->set_id(31002);
    offer->set_iap_product_id_android("taviolo.gift.friend_bundle");
    offer->set_iap_product_id_ios("taviolo.gift.friend_bundle");
    const auto item = New<StoreItemData>(offer);
    const auto buys = Watch<DStoreItemAction>();
    OpenPopup<FriendsGiftController>(New<FriendsGiftController::Context>(item));
    WaitForView("FriendsGiftView");
    // The two friends, and not the player whose request waits for an answer.
    EXPECT_THAT(Texts("FriendsGiftView.FriendsScrollRect"), Contains("Quillfeather"));
    EXPECT_THAT(Texts("FriendsGiftView.FriendsScrollRect"), Contains("Bramblewick"));
    EXPECT_THAT(Texts("FriendsGiftView.FriendsScrollRect"), Not(Contains("Sorrel")));
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("FriendsGiftView.FriendsScrollRect"))->DataCount(), 2);
    PhotographAtEveryShape("friends_gift_picker");

    Server().Inject("friend_gift_select", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to select friend for FriendGift");
    Tap("FriendsGiftView.FriendsScrollRect/FriendGiftListItem[0]._selectAFriendGiftButton");
    EXPECT_TRUE(IsShowing("FriendsGiftView"));
    EXPECT_TRUE(buys->All<DStoreItemAction>().empty());
    EXPECT_TRUE(Shows("Something went wrong. Please try again.")) << "the refusal says why";

    Tap("FriendsGiftView.FriendsScrollRect/FriendGiftListItem[0]._selectAFriendGiftButton");
    WaitUntilGone("FriendsGiftView");
    const auto& chosen = Server().LastRequest<serverproto::FriendGiftSelectRequest>("friend_gift_select");
    EXPECT_EQ(chosen.receiver_id(), "RIVL0001");
    ASSERT_EQ(buys->All<DStoreItemAction>().size(), 1u);
    EXPECT_EQ(buys->All<DStoreItemAction>().back().GiftId, "gift1");

    // The celebration reads the recipient's public record, as a leaderboard's rival has one.
    OpenPopup<FriendsGiftCelebrationController>(
        New<FriendsGiftCelebrationController::Context>("RIVL0001", item));
    WaitForView("FriendsGiftCelebrationView");
    EXPECT_EQ(Text("FriendsGiftCelebrationView.NameLabel"), "Quillfeather");
    PhotographAtEveryShape("friends_gift_celebration");
}

// The gift's picker is as tall as its recipients: a few friends leave no empty band under the last, and once
// the player has more than the window can hold it stands at its most and its list scrolls to the last, who
// can be chosen.
TEST_F(Friends, TheGiftPickerIsAsTallAsItsRecipientsAndScrollsPastItsMost) {
    StartInFriends();
    auto offer = NewMessage<Serverproto::StoreItem>();
    offer->set_id(31002);
    offer->set_iap_product_id_android("taviolo.gift.friend_bundle");
    offer->set_iap_product_id_ios("taviolo.gift.friend_bundle");
    const auto item = New<StoreItemData>(offer);
    const auto openPicker = [&](const std::string& photo) {
        OpenPopup<FriendsGiftController>(New<FriendsGiftController::Context>(item));
        WaitForView("FriendsGiftView");
        const auto list = Cast<WrappedScrollRect>(Find("FriendsGiftView.FriendsScrollRect"));
        AtEveryShape([&](const std::string& shape) {
            Wait(0.3f);
            Screenshot(photo + "_" + shape);
            ExpectFitsItsRows(list, photo + " at " + shape);
        });
        Settle();
        return list;
    };
    const Ref<WrappedScrollRect> few = openPicker("friends_gift_few");
    const int fewRows = few->DataCount();
    EXPECT_GE(fewRows, 1);
    const float fewHeight = Cast<RectTransform>(Find("FriendsGiftView/Window")->GetTransform())->Height();
    PressBack();
    WaitUntilGone("FriendsGiftView");

    std::string lastFriend;
    Server().Edit([&](Sandbox::World& world) { lastFriend = BefriendRivals(world, MANY_FRIENDS); });
    const Ref<WrappedScrollRect> many = openPicker("friends_gift_many");
    ASSERT_GT(many->DataCount(), fewRows);
    EXPECT_GT(Cast<RectTransform>(Find("FriendsGiftView/Window")->GetTransform())->Height(), fewHeight);
    const int last = many->DataCount() - 1;
    many->GoToIndex(last);
    Settle();
    const Ref<WrappedScrollRectListItem> row = many->GetItem(last);
    ASSERT_TRUE(row);
    const auto buttons = Lists::Filter(
        row->GetSceneObject()->GetComponentsInChildren<Button>(), [&](const Ref<Button>& button) {
            const Ref<TextGraphic> words = button->GetSceneObject()->GetComponentInChildren<TextGraphic>();
            return words && words->PlainText() == Localize("FRIEND_GIFT_SELECT");
        });
    ASSERT_EQ(buttons.size(), 1u);
    Tap(buttons.front());
    WaitUntilGone("FriendsGiftView");
    const auto& chosen = Server().LastRequest<serverproto::FriendGiftSelectRequest>("friend_gift_select");
    EXPECT_EQ(chosen.receiver_id(), lastFriend);
}

TEST_F(Friends, TheInviteButtonSharesAShortLinkThatNamesThePlayer) {
    StartInFriends();
    Tap("FriendsView.InviteWidget");
    ASSERT_EQ(Phone().Cloud.ShortLinkRequests.size(), 1u);
    const auto& request = Phone().Cloud.ShortLinkRequests.back();
    EXPECT_EQ(request.LongLink,
              "https://taviolo.example/invite?invitedby=" + Get<PlayerDomainController>()->PlayerId());
    EXPECT_EQ(request.DomainPrefix, "https://taviolo.example/i");
    ASSERT_EQ(Phone().Sharing.Shares.size(), 1u);
    EXPECT_THAT(Phone().Sharing.Shares.back().Message, HasSubstr("https://links.example/short"));

    // A link that cannot be had shares nothing, and the screen stays usable.
    Phone().Cloud.ShortLink.Status = ShortLinkResult::Outcome::Faulted;
    ExpectError("Failed to get Buddy Invite URL");
    Tap("FriendsView.InviteWidget");
    EXPECT_EQ(Phone().Sharing.Shares.size(), 1u);
    Tap("FriendsView.InvitesToggle");
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Sorrel"));
}

TEST_F(Friends, AnInvitationLinkAddsItsSenderAndOneThatFailsSaysSoWithoutLoggingItsToken) {
    SetLevel(8);
    StartAtHome();
    Enter<SocialGameState>(New<SocialGameState::FriendsDeepLinkContext>("RIVL0004", "c0ffee-link-token"));
    WaitForView("FriendsView");
    const auto& added = Server().LastRequest<serverproto::FriendsListModifyRequest>("friends_list_modify");
    EXPECT_EQ(added.action(), serverproto::FRIENDS_LIST_ADD_BY_TOKEN);
    EXPECT_EQ(added.id(), "RIVL0004");
    EXPECT_EQ(added.token(), "c0ffee-link-token");
    EXPECT_FALSE(IsShowing("DialogView"));
    // The sender shared the link to be friends: they are one at once, with a gift to send them, and not a
    // request that waits on the invitations' tab.
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Contains("Tansy"));
    Tap("FriendsView.InvitesToggle");
    EXPECT_THAT(Texts("FriendsView.FriendsScrollRect"), Not(Contains("Tansy")));

    // A link from a player whose request waits for the player's answer says so, not that they are friends.
    Enter<HomeGameState>();
    ExpectError("Failed to accept friend invite link for playerId: RIVL0003");
    Enter<SocialGameState>(New<SocialGameState::FriendsDeepLinkContext>("RIVL0003", "beef-link-token"));
    WaitForText(Localize("FRIEND_ACCEPT_TOKEN_WITH_INVITE_FAILURE"));
    Tap("DialogView.ButtonOne");
    WaitUntilGone("DialogView");

    // The token lets whoever holds it befriend the sender, so no log line may carry it.
    std::vector<std::string> lines;
    std::mutex linesMutex;
    const LogHook hook([&](LogSeverity, std::string_view text) {
        const std::lock_guard lock(linesMutex);
        lines.emplace_back(text);
    });
    Enter<HomeGameState>();
    Server().Inject("friends_list_modify", Fault::Fail(Serverproto::RequestedFriendInviteExpired));
    ExpectError("Failed to accept friend invite link for playerId: RIVL0005");
    Enter<SocialGameState>(New<SocialGameState::FriendsDeepLinkContext>("RIVL0005", "d00d-link-token"));
    WaitForText(Localize("FRIEND_INVITE_ACCEPT_FAILURE"));
    PhotographAtEveryShape("friends_invite_link_failed");
    Tap("DialogView.ButtonOne");
    WaitUntilGone("DialogView");
    EXPECT_TRUE(IsShowing("FriendsView"));
    const std::lock_guard lock(linesMutex);
    EXPECT_THAT(lines, Contains(HasSubstr("RIVL0005")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("d00d-link-token"))));
}

// A friend's gift is shown from the store's offer, read when the gift is tapped: when that read fails, the
// friends screen stays as it was, with no dialog that ends play, and the next tap shows the gift.
TEST_F(Friends, AGiftWhoseOfferCannotBeReadLeavesTheFriendsScreenAsItWas) {
    Server().Edit(
        [](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::FriendGiftingIAP); });
    StartInFriends();
    constexpr const char* GIFT = "FriendsView.FriendsScrollRect/FriendListItem[0]._utilityButton";
    WaitUntil([this] { return IsShowing(GIFT); }, "a friend's gift button");
    Server().Inject("store", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to read the store for a friend's gift: 2001");
    Tap(GIFT);
    Settle();
    EXPECT_FALSE(View("SystemDialogView")) << "a gift that cannot be shown does not end play";
    EXPECT_TRUE(
        Shows(LocalizationExtensions::LocalizeErrorOrCode(*Get<LocalizationManager>(), Serverproto::Error)));
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsShowing("FriendsView"));

    Tap(GIFT);
    WaitForView("StoreItemDetailsView");
}

}  // namespace
}  // namespace Taviolo
