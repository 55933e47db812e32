/*
 * Checks that nothing held for one account is still shown after another account takes over the
 * device. Each case is a Leftover: who holds it, what it is, a callable by which the first account
 * leaves it behind, and a callable that tells what is shown of it, where an empty string means
 * nothing. ExpectNoneLeftForTheNextAccount of the base fixture takes these lists. The first test
 * fills the domain controllers directly or by dispatched actions, while the other two go through
 * the inbox, chat and search views as a player would.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/model/account_actions.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/format.h"
#include "engine/ui/key.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/model/event_actions.h"
#include "events/model/event_domain_controller.h"
#include "framework/time/chronos.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/social/inbox.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_domain_controller.h"
#include "support/account_takeover.h"
#include "support/action_log.h"
#include "units/model/unit_details_actions.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Ids that no sample content uses, so that what shows after the takeover can only be the first account's.
constexpr uint64_t FIRST_ACCOUNTS_ID = 9'090'901;
// A unit of the sample data that both accounts may own.
constexpr uint64_t BRINDLE = 1001;

class AccountTakeovers : public AccountTakeover {
protected:
    // Reads the clock at each call, so two calls give different times. A check for equality must
    // keep the first result.
    static DateTime InADay() { return Chronos::SyncedRealTimeUtc() + TimeSpan::FromDays(1); }

    // Turns a check into the answer that a Leftover gives: the description when the thing is still
    // there, or an empty string when it is gone.
    static std::string Named(bool isShown, std::string_view what) { return isShown ? std::string(what) : ""; }

    // The controllers are looked up at each use, so no callable below holds on to one from before
    // the takeover.
    Ref<PlayerDomainController> Player() const { return Get<PlayerDomainController>(); }
    Ref<StoreDomainController> Store() const { return Get<StoreDomainController>(); }

    std::vector<Leftover> TheAccountsOwn() {
        // Shared by two callables that run after this function has returned: one writes the time
        // that it set, the other compares with it. A local captured by reference would be gone by
        // then, and a copy would never see the written time.
        const auto heldUntilTomorrow = std::make_shared<DateTime>();
        return {
            {"the player's record", "pending purchases' units",
             [this] {
                 const auto unit = NewMessage<Serverproto::Unit>();
                 unit->set_definition_id(FIRST_ACCOUNTS_ID);
                 Player()->SetUnitsUpgraded({unit});
             },
             [this] { return Named(!Player()->UnitsUpgraded().empty(), "units upgraded by a purchase"); }},
            {"the player's record", "hyperdrive boost",
             [this] {
                 const auto info = NewMessage<Serverproto::HyperdriveProgressionInfo>();
                 info->set_level_upgrade(7);
                 Player()->SetHyperdriveProgressionInfo(info);
             },
             [this] {
                 // The record may be absent, so the pointer is tested before the level. Another
                 // level than 7 would be the next account's own and is no leftover.
                 const auto& info = Player()->HyperdriveProgressionInfo();
                 return Named(info && info->level_upgrade() == 7, "a boost of 7 levels");
             }},
            {"the player's record", "total spend",
             [this] { Dispatch(DPlayerTotalSpendChangeAction{.TotalSpend = 123.5f}); },
             [this] { return Named(Player()->PlayerTotalSpend() == 123.5f, "a spend of 123.5"); }},
            {"the club's requests", "time of the next item request",
             [this, heldUntilTomorrow] {
                 *heldUntilTomorrow = InADay();
                 Player()->SetNextClubItemRequestTime(*heldUntilTomorrow);
             },
             [this, heldUntilTomorrow] {
                 return Named(Player()->NextClubItemRequestTime() == *heldUntilTomorrow,
                              "no request until tomorrow");
             }},
            {"the store's stamp card", "stamp progress",
             [this] {
                 const auto stamp = NewMessage<Serverproto::StoreStampRewardInfo>();
                 stamp->mutable_progress()->set_set_id(FIRST_ACCOUNTS_ID);
                 Dispatch(DStampStatusAction{.StampRewards = {stamp}});
             },
             [this] {
                 // Comparing the set's id, not just the card's presence, lets the next account
                 // have a stamp card of its own.
                 const auto& stamp = Player()->GetStampReward();
                 return Named(stamp && stamp->progress().set_id() == FIRST_ACCOUNTS_ID, "its stamp set");
             }},
            {"home's free store item", "time of the next free item",
             [this] {
                 Dispatch(DNextFreeStoreItemTimeChangeAction{
                     .NextFreeStoreItemTimestamp = static_cast<uint64_t>(InADay().ToUnixSeconds())});
             },
             [this] {
                 // The time was sent in whole seconds and the clock has moved on since, so the
                 // check uses a threshold. The first account's item is due in just under 24 hours,
                 // which is beyond 20, with about four hours to spare for the run.
                 return Named(Store()->NextFreeStoreItemTime() >
                                  Chronos::SyncedRealTimeUtc() + TimeSpan::FromHours(20),
                              "a free item only tomorrow");
             }},
            {"the special offer popup", "special offers",
             [this] {
                 const auto offer = NewMessage<Serverproto::StoreItem>();
                 offer->set_id(FIRST_ACCOUNTS_ID);
                 Dispatch(DSpecialOfferDynamicMessageAction{.SpecialOffers = {offer}});
             },
             [this] {
                 // Only this id counts: the next account may well have a special offer of its own.
                 const auto& offer = Store()->HighestPrioritySpecialOffer();
                 return Named(offer && offer->id() == FIRST_ACCOUNTS_ID, "its special offer");
             }},
            {"an event's milestones", "milestone points",
             [this] {
                 const auto status = NewMessage<Serverproto::EventMilestoneRewardStatus>();
                 status->set_reward_table_id(FIRST_ACCOUNTS_ID);
                 status->set_club_points(777);
                 Dispatch(DMilestoneRewardStatusFetchedAction{.Status = status});
             },
             [this] {
                 // The status is looked up by its reward table, and finding one at all is the
                 // leftover. The points themselves are not compared.
                 return Named(Get<EventDomainController>()->GetEventMilestoneRewardStatus(
                                  FIRST_ACCOUNTS_ID) != nullptr,
                              "777 points of a milestone table");
             }},
            {"a leaderboard challenge", "standing",
             [this] {
                 // The definition and the status carry the same id and start time, and the lookup
                 // below asks for both values, so a change to one of them must be made in all
                 // three places.
                 const auto definition = NewMessage<Serverproto::LeaderboardChallengeDefinition>();
                 definition->set_definition_id(FIRST_ACCOUNTS_ID);
                 definition->set_start_time(1000);
                 const auto status = NewMessage<Serverproto::LeaderboardChallengeStatus>();
                 status->set_challenge_id(FIRST_ACCOUNTS_ID);
                 status->set_start_time(1000);
                 Dispatch(DLeaderboardChallengeDefinitionsLoadedAction{.Definitions = {definition},
                                                                       .Statuses = {status}});
             },
             [this] {
                 const auto [definition, status] =
                     Get<LeaderboardChallengeDomainController>()->GetLeaderboardChallenge(FIRST_ACCOUNTS_ID,
                                                                                          1000);
                 // Only the status belongs to an account. The definition describes the challenge
                 // itself and may stay.
                 return Named(status != nullptr, "its status in a challenge");
             }},
            {"the unit details' new abilities", "an ability that a gear tier unlocked",
             [this] {
                 const auto before = NewMessage<Serverproto::Unit>();
                 before->set_definition_id(BRINDLE);
                 before->add_ability_level(1);
                 before->add_ability_level(0);
                 const auto after = NewMessage<Serverproto::Unit>();
                 // The copy makes one ability level the only difference: the levels go from 1, 0
                 // to 1, 1, so the second ability rises from zero, which is what counts as
                 // unlocked.
                 after->CopyFrom(*before);
                 after->set_ability_level(1, 1);
                 Dispatch(DUnitGearTierUpAction{before, after});
             },
             [this] {
                 return Named(
                     Get<CardUnlockTrackerController>()->IsAnyAbilityRecentlyUnlockedForUnit(BRINDLE),
                     "a new ability of its unit");
             }},
            {"the level-up's newly opened features", "a feature that opened",
             [this] {
                 Dispatch(DLockableFeatureUpdatedDynamicMessage{
                     .FeatureIndex = static_cast<uint64_t>(Gamedata::LockableFeature::Shipments),
                     .IsUnlocked = true});
             },
             [this] {
                 // The list is asked for as the level-up listener, and any feature in it counts,
                 // not just the shipments.
                 return Named(!Get<FeatureLockController>()
                                   ->GetRecentlyUnlockedFeatures(
                                       FeatureLockController::RecentlyUnlockedListener::PlayerLevelUp)
                                   .empty(),
                              "the shipments, new to the next level-up");
             }},
            {"the expedition's units", "units used up",
             [this] {
                 const auto units = NewMessage<Serverproto::ExpeditionUnitStatus>();
                 units->add_consumed_units(FIRST_ACCOUNTS_ID);
                 // The refresh lies a day ahead, so the used-up unit does not come due while the
                 // test runs and vanish for that reason instead of the takeover.
                 units->set_refresh_time(static_cast<uint64_t>(InADay().ToUnixSeconds()));
                 Dispatch(DExpeditionUnitsStatusChanged{.UnitStatus = units});
             },
             [this] {
                 return Named(!Get<ExpeditionDomainController>()->GetConsumedUnits().empty(),
                              "a unit used up");
             }},
        };
    }
};

// Whatever the game holds of the account signed in for the whole run of the app is forgotten when another
// account takes the device over: each holder below would otherwise show the new account the first one's.
TEST_F(AccountTakeovers, TheNextAccountIsShownNothingThatTheFirstLeftBehind) {
    ExpectNoneLeftForTheNextAccount(TheAccountsOwn());
}

// The inbox shows the messages it last fetched when a fetch fails, but only to the account they are of: the
// next account on the device would be offered the first one's attachments.
TEST_F(AccountTakeovers, AnInboxThatFailsToLoadShowsTheNextAccountNoneOfTheFirstsMessages) {
    SetLevel(5);
    Server().Edit([](Sandbox::World& world) { Sandbox::SendToInbox(world, "first-account", "WELCOME", 7); });
    // Holds the log of the latest opening. Each opening replaces the log, and the check must read
    // the new one, so the callables share one slot instead of each copying the reference.
    const auto fetches = std::make_shared<Ref<ActionLog<DInboxFetchResponse>>>();
    // The watch starts before the tap, or a quick response could be missed. Settling before
    // leaving gives the fetch time to answer, and ending at home lets the same steps run again.
    const auto openTheInbox = [this, fetches] {
        *fetches = Watch<DInboxFetchResponse>();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Settle();
        Tap("HudView.HomeButton");
        WaitForHome();
    };
    ExpectError("error fetching unread inbox messages");
    ExpectNoneLeftForTheNextAccount(
        {{"the inbox", "messages", openTheInbox, [this, fetches, openTheInbox] {
              // The fault is set before the inbox opens, so that it meets the fetch which that
              // opening makes.
              Server().Inject("get_inbox_messages", Sandbox::Fault::Fail(Serverproto::Error));
              openTheInbox();
              const auto all = (*fetches)->All<DInboxFetchResponse>();
              // A leftover needs all three: a response came, the last one failed, and it still
              // carries messages. A failed response with an empty list is what the next account
              // should get, and a successful one proves nothing about kept messages.
              const bool isKeptShown = !all.empty() && !all.back().Success && !all.back().Messages.empty();
              return Named(isKeptShown, "the messages of the last fetch");
          }}});
}

// What the first account typed and did not send is its own: the next account finds the chat tab's input, the
// chat popup's and the searches of friends and clubs empty, and one Enter in the chat says nothing of the
// first account's under its name.
TEST_F(AccountTakeovers, WhatTheFirstAccountTypedWaitsInNoFieldForTheNext) {
    SetLevel(8);
    // Serves both halves of a Leftover: with text it types and leaves the line unsent, and with an
    // empty string it only reads what the field already holds.
    const auto intoTheChatTab = [this](const std::string& text) {
        Tap("ChatPreviewView.ChatButton");
        WaitForView("ChatView");
        if (!text.empty()) {
            TypeInto("ChatView.InputField", text);
        }
        // Read before going home, while the view is still open.
        const std::string shown = Text("ChatView.InputField");
        Tap("HudView.HomeButton");
        WaitForHome();
        return shown;
    };
    const auto intoTheChatPopup = [this](const std::string& text) {
        OpenPopup<ChatPopupController>(New<ChatPopupController::Context>(Serverproto::GlobalChannel, true));
        WaitForView("ChatPopupView");
        if (!text.empty()) {
            TypeInto("ChatPopupView.InputField", text);
        }
        const std::string shown = Text("ChatPopupView.InputField");
        // The first back ends the typing, the next closes the popup.
        PressBack();
        // With nothing typed, the first back may already have closed the popup. A second one would
        // then act on the screen beneath, so it is pressed only while the popup is there.
        if (View("ChatPopupView")) {
            PressBack();
        }
        WaitUntilGone("ChatPopupView");
        return shown;
    };
    const auto intoASearch = [this](const std::string& tab, const std::string& view,
                                    const std::string& text) {
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        // An empty tab means the clubs' list, which the social button opens by itself. Any other
        // search needs its tab tapped first, and its view's name also leads to its input, as in
        // FriendsView.SearchInput.
        if (!tab.empty()) {
            Tap(tab);
            WaitForView(view);
        }
        if (!text.empty()) {
            TypeInto(view + ".SearchInput", text);
        }
        const std::string shown = Text(view + ".SearchInput");
        Tap("HudView.HomeButton");
        WaitForHome();
        return shown;
    };
    // The readers return the field's text itself, without Named, since an empty field is already
    // the empty answer. The callables copy the helpers, and the text returned while typing is
    // ignored.
    ExpectNoneLeftForTheNextAccount({
        {"the chat tab", "unsent line", [=] { intoTheChatTab("Meet me at the marsh"); },
         [=] { return intoTheChatTab(""); }},
        {"the chat popup", "unsent line", [=] { intoTheChatPopup("Saving a seat for you"); },
         [=] { return intoTheChatPopup(""); }},
        {"the friends' search", "search",
         [=] { intoASearch("SocialTabView.FriendsTab", "FriendsView", "tansy"); },
         [=] { return intoASearch("SocialTabView.FriendsTab", "FriendsView", ""); }},
        {"the clubs' search", "search", [=] { intoASearch("", "ClubListView", "harbor"); },
         [=] { return intoASearch("", "ClubListView", ""); }},
    });

    // Nothing of the first account's is said by an Enter in the chat.
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    // Enter is pressed without typing anything, so a line that is sent could only come from text
    // kept from before.
    User().PressKey(Key::Enter);
    Settle();
    // Both ends are checked: the server got no message, and the feed does not show the line. The
    // feed is searched for a part of each text, so a name or other words around the line would not
    // hide it.
    EXPECT_THAT(Server().Calls(), Not(Contains("send_message")));
    EXPECT_THAT(Texts("ChatView.FeedScrollRect"), Not(Contains(HasSubstr("Meet me at the marsh"))));
}

}  // namespace

}  // namespace Taviolo
