/*
 * Sends the running game pushes that come twice, out of order, late or after their own withdrawal,
 * and checks that the screen and the counts stay right. Kinds holds a table of pushes, each with a
 * Make that builds the messages and, for some, a Shown that measures what is on the screen and an
 * Answer that dismisses it. Tell brings the game to a stop, lets Make prepare the server, sends
 * the messages in the order that the fault asks for, watches each frame through WatchFor, and then
 * judges faults, popups and counts. PushAgainAfter does the same more simply with pushes that the
 * server has sent by itself.
 */
#include "support/told_pushes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/encoding.h"
#include "sandbox/social/coop_invites.h"
#include "sandbox/social/friendly_challenges.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo {
namespace {

using Told = ToldPushes::Told;
using Fault = ToldPushes::Fault;

/// Time for what a push brings to play out: a friend's message stays four seconds and slides away, and a
/// second may follow it.
constexpr float PLAY_OUT_S = 12.0f;
/// What the pushed chat line says, which nothing else in the game says.
constexpr std::string_view CHAT_MARKER = "The marsh wind says this once";
// The line and its deletion carry this same id, which is all that ties the one to the other.
constexpr std::string_view CHAT_LINE_ID = "told.line";
constexpr std::string_view COOP_SENDER_ID = "TOLD0001";
constexpr std::string_view COOP_SENDER_NAME = "Reedwhistle";
constexpr uint64_t COOP_OPEN_FOR_S = 600;
constexpr std::string_view SQUAD_CHALLENGE_ID = "told.challenge";

// The payload travels as serialized bytes, so the type has to match the message passed in: nothing
// here checks that the two belong together.
Sandbox::DynamicMessage Pushed(Serverproto::DynamicMessageType type,
                               const google::protobuf::Message& payload) {
    Sandbox::DynamicMessage push;
    push.set_type(type);
    push.set_payload(payload.SerializeAsString());
    return push;
}

// The payload is wrapped twice: its bytes go as base64 text into a system message, and that
// message is then serialized as the payload of the push. The type string tells which message the
// encoded text holds.
Sandbox::DynamicMessage SystemMessage(const std::string& type, const google::protobuf::Message& payload) {
    Serverproto::SystemMessageDynamicMessage system;
    system.set_message_type(type);
    system.set_encoded_data(Encoding::ToBase64(payload.SerializeAsString()));
    return Pushed(Serverproto::SYSTEM_MESSAGE_DYNAMIC_MESSAGE, system);
}

/// Tells again, as its own push, what the player's record holds.
template <class Payload>
ToldPushes::Kind Retold(std::string name, Serverproto::DynamicMessageType type,
                        std::function<void(const Serverproto::Player&, Payload&)> fill,
                        bool isForAMember = false) {
    // The payload is filled when Make runs, not when the table is built, so it tells the player's
    // record as it stands at that moment. A caller names Payload explicitly, since it can't be
    // deduced from a lambda. No TakeBack is filled, so these kinds don't suit the Early fault.
    return {.Name = std::move(name),
            .Make =
                [type, fill](Sandbox::Server& server, bool) {
                    Payload payload;
                    server.Edit([&](Sandbox::World& world) { fill(world.Player(), payload); });
                    return Told{.Bring = {Pushed(type, payload)}};
                },
            .IsForAMember = isForAMember};
}

Told ChatLine(Sandbox::Server& server, bool) {
    // The edit only reads the channel's name and the server's time: the line itself is not written
    // into the server's world, it exists in the push alone. The deletion is built on every call,
    // though only the Early fault sends it.
    Serverproto::ChatMessage line;
    server.Edit([&line](Sandbox::World& world) {
        line.set_message_type(Serverproto::UserChatMessage);
        line.set_channel_type(Serverproto::GlobalChannel);
        line.set_channel_name(world.Player().global_chat_channel_name());
        line.set_player_id("RIVL0002");
        line.set_player_username("Quillfeather");
        line.set_message(std::string(CHAT_MARKER));
        line.set_message_id(std::string(CHAT_LINE_ID));
        line.set_timestamp(world.Now());
    });
    Serverproto::ChatMessageDeleted taken;
    taken.set_message_id(std::string(CHAT_LINE_ID));
    return {.Bring = {Pushed(Serverproto::CHAT_DYNAMIC_MESSAGE, line)},
            .TakeBack = {Pushed(Serverproto::CHAT_MESSAGE_DELETED_DYNAMIC_MESSAGE, taken)}};
}

// The callers use the friend at index 0, so they ask this first; without a friend they leave the
// world as it was.
bool HasAFriend(Sandbox::World& world) {
    return world.Record<Serverproto::FriendsListResponse>("friends").friends_size() > 0;
}

/// The first friend challenges the player; taken back, they withdraw the challenge.
Told FriendlyInvite(Sandbox::Server& server, bool withTakeBack) {
    Told told;
    std::string challengeId;
    told.Bring = server.EditKeepingPushes([&](Sandbox::World& world) {
        if (HasAFriend(world)) {
            challengeId = Sandbox::FriendChallengesThePlayer(world, 0);
        }
    });
    // An empty id means that there was no friend to send a challenge. Without a take-back the
    // function ends here too, so that the challenge still stands in the server's record, as the
    // client will be told that it does.
    if (challengeId.empty() || !withTakeBack) {
        return told;
    }
    Serverproto::SocialPvpInviteStatusDynamicMessage withdrawn;
    // The server's record drops the challenge before the withdrawal is sent, so that both say the
    // same. The entry at index 0 is the friend who made the challenge above.
    server.Edit([&](Sandbox::World& world) {
        auto& entry = *world.Record<Serverproto::FriendsListResponse>("friends").mutable_friends(0);
        entry.mutable_socialpvpstats()->clear_activeinvitereceived();
        *withdrawn.mutable_player() = entry.profile();
    });
    withdrawn.set_challenge_id(challengeId);
    withdrawn.set_status(Serverproto::CHALLENGE_CANCELED);
    told.TakeBack = {Pushed(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, withdrawn)};
    return told;
}

Told FriendOnline(Sandbox::Server& server, bool) {
    return {.Bring = server.EditKeepingPushes([](Sandbox::World& world) {
        if (HasAFriend(world)) {
            Sandbox::FriendComesOnline(world, 0);
        }
    })};
}

/// A friend asks the player to a co-op battle; taken back, they call it off.
Told CoopInvite(Sandbox::Server& server, bool) {
    Serverproto::BattleInviteMsg message;
    // This is a reference into the message, so what the edit below fills in is already part of
    // what gets sent.
    Serverproto::BattleInvite& invite = *message.mutable_invite();
    server.Edit([&](Sandbox::World& world) {
        auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
        // Make can run many times on one server, for the kind itself and as a neighbour in a swap.
        // The search by id keeps the sender from being added to the friends list again each time.
        const bool known = std::ranges::any_of(
            friends.friends(), [](const auto& entry) { return entry.profile().id() == COOP_SENDER_ID; });
        if (!known) {
            Serverproto::PlayerProfileSimple& profile = *friends.add_friends()->mutable_profile();
            profile.set_id(std::string(COOP_SENDER_ID));
            profile.set_username(std::string(COOP_SENDER_NAME));
            profile.set_level(14);
        }
        invite.set_sender_public_id(std::string(COOP_SENDER_ID));
        invite.set_friend_public_id(world.Player().id());
        invite.set_match_type(Serverproto::COOP);
        // The invite closes relative to the server's time: at 1000 it would stay open until 1600,
        // which is well past the time that the watching takes.
        invite.set_expire_timestamp(static_cast<uint64_t>(world.Now()) + COOP_OPEN_FOR_S);
        Sandbox::KeepSentInvite(world, invite);
    });
    // The sender's profile repeats the id, name and level of the entry in the friends list, so the
    // invite and the list describe the same friend.
    message.mutable_sender_profile()->set_id(std::string(COOP_SENDER_ID));
    message.mutable_sender_profile()->set_username(std::string(COOP_SENDER_NAME));
    message.mutable_sender_profile()->set_level(14);
    // The cancellation copies the invite only now, after the edit has filled it, so both messages
    // carry the same sender, receiver and expiry.
    Serverproto::CancelBattleInviteMsg cancel;
    *cancel.mutable_invite() = invite;
    return {.Bring = {SystemMessage("serverproto.battleinvitemsg", message)},
            .TakeBack = {SystemMessage("serverproto.cancelbattleinvitemsg", cancel)}};
}

/// A friend's squad for a challenge that this client never saw, or no longer holds.
Told StaleSquad(Sandbox::Server&, bool) {
    // The server's world is left alone, so no challenge with this id is set up there for the squad
    // to belong to.
    Serverproto::SocialPvpSquadUpdateDynamicMessage squad;
    squad.set_challenge_id(std::string(SQUAD_CHALLENGE_ID));
    squad.set_username("Quillfeather");
    return {.Bring = {Pushed(Serverproto::SOCIAL_PVP_PLAYER_SQUAD_UPDATE_DYNAMIC_MESSAGE, squad)}};
}

Told SpecialOffers(Sandbox::Server& server, bool) {
    return {.Bring =
                server.EditKeepingPushes([](Sandbox::World& world) { Sandbox::PushSpecialOffers(world); })};
}

Told ExpiredCache(Sandbox::Server& server, bool) {
    return {.Bring = server.EditKeepingPushes(
                [](Sandbox::World& world) { world.ExpireCache("get_scheduled_events"); })};
}

/// Whether the view of that name shows the part at `path` below it.
std::function<int(const ToldPushes&)> ShowsPart(std::string path) {
    // The answer is 0 or 1, so two copies in the same part can't raise the most seen above 1. Such
    // a double is noticed only when the part goes and comes into sight again.
    return [path = std::move(path)](const ToldPushes& driver) { return driver.IsPartShowing(path) ? 1 : 0; };
}

}  // namespace

// The order of the entries matters: under the Swapped fault, Tell pairs each kind with the one
// after it and the last with the first, so ExpiredCache is paired with ChatLine. Names must be
// unique, as Tell and Suits look kinds up by them. An entry with an Answer needs a Shown as well,
// because Tell calls Shown to decide whether to answer. The static table is built once, so
// references to its entries stay valid for the whole run.
const std::vector<ToldPushes::Kind>& ToldPushes::Kinds() {
    static const std::vector<Kind> kinds{
        {.Name = "ChatLine",
         .Make = &ChatLine,
         .Shown = [](const ToldPushes& driver) { return driver.ChatLinesShown(std::string(CHAT_MARKER)); }},
        {.Name = "FriendlyInvite",
         .Make = &FriendlyInvite,
         .Shown = ShowsPart("SocialPvpBattleInviteMessageView.MessageObjectRoot")},
        {.Name = "FriendOnline",
         .Make = &FriendOnline,
         .Shown = ShowsPart("SocialPvpBattleInviteMessageView.PlayerOnlineObjectRoot")},
        {.Name = "CoopInvite",
         .Make = &CoopInvite,
         .Shown = ShowsPart("BattleInviteMessageView.RootRect"),
         .Answer =
             [](ToldPushes& driver) {
                 // The button is looked for by itself, since Tell has only seen that the invite's
                 // root shows.
                 if (driver.IsPartShowing("BattleInviteMessageView.DeclineButton")) {
                     driver.TapPart("BattleInviteMessageView.DeclineButton");
                 }
             }},
        {.Name = "StaleSquad", .Make = &StaleSquad},
        Retold<Serverproto::ClubMemberRoleChangedDynamicMessage>(
            "ClubRole", Serverproto::CLUB_MEMBER_ROLE_CHANGED_DYNAMIC_MESSAGE,
            [](const Serverproto::Player& player, auto& payload) {
                payload.set_new_club_role(player.club_role());
            },
            true),
        Retold<Serverproto::PlayerCollectionPowerUpdated>(
            "CollectionPower", Serverproto::PLAYER_COLLECTION_POWER_DYNAMIC_MESSAGE,
            [](const Serverproto::Player& player, auto& payload) {
                payload.set_collection_power(player.collection_power());
            }),
        Retold<Serverproto::ShowVipProfileBgUpdated>(
            "VipBackground", Serverproto::SHOW_VIP_PROFILE_BG_DYNAMIC_MESSAGE,
            [](const Serverproto::Player& player, auto& payload) {
                payload.set_show_vip_profile_bg(player.show_vip_profile_bg());
            }),
        Retold<Serverproto::PlayerVipStatusUpdatedDynamicMessage>(
            "VipStatus", Serverproto::PLAYER_VIP_STATUS_UPDATED_DYNAMIC_MESSAGE,
            [](const Serverproto::Player& player, auto& payload) {
                payload.set_expire_timestamp(player.vip_expire_timestamp());
            }),
        Retold<Serverproto::AgeGateStatusMessage>("AgeGate", Serverproto::AGE_GATE_STATUS_DYNAMIC_MESSAGE,
                                                  [](const Serverproto::Player& player, auto& payload) {
                                                      payload.set_status(player.age_gate_status());
                                                  }),
        Retold<Serverproto::LockableFeatureUpdated>(
            "UnlockedFeatures", Serverproto::LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE,
            [](const Serverproto::Player& player, auto& payload) {
                // Only the features that are unlocked are listed. With none unlocked the push
                // still goes out, with an empty list.
                for (const uint64_t feature : player.unlocked_features()) {
                    auto& entry = *payload.add_updated_features();
                    entry.set_feature_index(feature);
                    entry.set_is_unlocked(true);
                }
            }),
        Retold<Serverproto::DisabledFeatureUpdated>(
            "DisabledFeatures", Serverproto::DISABLED_FEATURE_UPDATED_DYNAMIC_MESSAGE,
            [](const Serverproto::Player& player, auto& payload) {
                for (const uint64_t feature : player.disabled_features()) {
                    auto& entry = *payload.add_updated_features();
                    entry.set_feature_index(feature);
                    entry.set_is_disabled(true);
                }
            }),
        Retold<Serverproto::EventUnlocked>("EventProgress", Serverproto::EVENT_UNLOCKED_DYNAMIC_MESSAGE,
                                           [](const Serverproto::Player& player, auto& payload) {
                                               *payload.mutable_progress() = player.event_progress();
                                               *payload.mutable_status() = player.event_status();
                                           }),
        Retold<Serverproto::AccountLinkCodeEnteredDynamicMessage>(
            "AccountLinkEntered", Serverproto::ACCOUNT_LINK_CODE_ENTERED_DYNAMIC_MESSAGE,
            [](const Serverproto::Player&, auto&) {}),
        Retold<Serverproto::ServerMaintenanceModeDynamicMessage>(
            "MaintenanceOver", Serverproto::SERVER_MAINTENANCE_MODE_DYNAMIC_MESSAGE,
            [](const Serverproto::Player&, auto& payload) { payload.set_under_maintenance(false); }),
        {.Name = "SpecialOffers", .Make = &SpecialOffers},
        {.Name = "ExpiredCache", .Make = &ExpiredCache},
    };
    return kinds;
}

std::string ToldPushes::NameOf(Fault fault) {
    switch (fault) {
        case Fault::Twice:
            return "Twice";
        case Fault::Swapped:
            return "Swapped";
        case Fault::Late:
            return "Late";
        case Fault::Early:
            return "Early";
    }
    return "Unknown";
}

// A kind and a fault join into one name, such as "ChatLine_Twice", which also opens the message of
// each failed check in Tell.
std::string ToldPushes::CaseName(const Kind& kind, Fault fault) {
    return kind.Name + "_" + NameOf(fault);
}

bool ToldPushes::Suits(const Kind& kind, Fault fault) {
    // These are the kinds whose Make fills TakeBack. The list goes by name, so renaming such a
    // kind, or adding one that can be taken back, means changing it here too; otherwise its Early
    // case is left out.
    static const std::set<std::string> takenBack{"ChatLine", "FriendlyInvite", "CoopInvite"};
    return fault != Fault::Early || takenBack.contains(kind.Name);
}

bool ToldPushes::IsPartShowing(std::string_view path) const {
    return IsShowing(path);
}

void ToldPushes::TapPart(std::string_view path) {
    Tap(path);
}

int ToldPushes::ChatLinesShown(const std::string& marker) const {
    // One line may rightly show in two views at once, so labels are counted for each view and the
    // highest count is returned. The key is the path up to its first "View/", or the whole path
    // where there is none. One label in each of two views gives 1; two labels in the same view
    // give 2.
    std::map<std::string, int> byView;
    for (const Ref<TextGraphic>& label : ShownLabels()) {
        if (label->Text().find(marker) == std::string::npos) {
            continue;
        }
        const std::string path = PathOf(label);
        const size_t view = path.find("View/");
        ++byView[view == std::string::npos ? path : path.substr(0, view)];
    }
    int most = 0;
    for (const auto& [view, count] : byView) {
        most = std::max(most, count);
    }
    return most;
}

void ToldPushes::WatchFor(const Kind& kind, float seconds, Seen& seen) {
    // With nothing to measure, the time still has to pass so that the push can play out before the
    // other checks.
    if (!kind.Shown) {
        Wait(seconds);
        return;
    }
    // What shows already when the watch begins is not an appearance. Only a change from none to
    // some counts: frames that show 0, 1, 1, 0 and 1 give two appearances and a most of 1. The
    // caller's record is added to, not reset, so two watches in a row sum up.
    bool showing = kind.Shown(*this) > 0;
    LookAfterEachFrame([this, &kind, &seen, &showing] {
        const int shown = kind.Shown(*this);
        seen.Most = std::max(seen.Most, shown);
        if (shown > 0 && !showing) {
            ++seen.Appearances;
        }
        showing = shown > 0;
    });
    Wait(seconds);
    // The hook holds references to a local variable and to the caller's record, so it must be
    // removed before this function returns, or the next frame would use them after their end.
    LookAfterEachFrame({});
}

void ToldPushes::Tell(const Kind& kind, Fault fault, const std::string& stop) {
    const std::string where = CaseName(kind, fault) + " at " + stop + ": ";
    const auto& kinds = Kinds();
    const auto at = std::ranges::find_if(kinds, [&](const Kind& each) { return each.Name == kind.Name; });
    // The remainder wraps the last kind round to the first, so every kind has a neighbour.
    const Kind& neighbour = kinds[(static_cast<size_t>(at - kinds.begin()) + 1) % kinds.size()];

    // Under Late the stop is visited and left before the push comes, so it arrives at home. Under
    // the other faults the stop is opened and stays open while the pushes arrive.
    if (fault == Fault::Late) {
        Visit(stop);
    } else {
        const Ref<Selectable> widget = HomeWidget(stop);
        ASSERT_TRUE(widget) << where << "home shows no such widget. " << DescribeScreen();
        Tap(widget);
        Settle();
        // Alerts that entering the stop brings up are answered before the popups and findings are
        // noted below, so that they are not blamed on the push.
        AnswerTheAlerts();
    }
    const Findings before = FindingsSoFar();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    // Only the Early fault asks for the withdrawal to be prepared. The findings and popups are
    // noted before this call, so whatever the server's edit sets off counts against this case.
    const Told told = kind.Make(Server(), fault == Fault::Early);
    // A skip leaves this function at once, so the way home has to be taken first. Under Late the
    // game is there already.
    if (told.Bring.empty()) {
        if (fault != Fault::Late) {
            GoBackHome(stop);
        }
        GTEST_SKIP() << where << "the game has nothing of the kind to push";
    }
    Seen seen;
    // What the pushes tell the server holds already, or its edit has said so: they are sent as the
    // server's own, so that the client's record is still judged against it.
    switch (fault) {
        case Fault::Twice:
            Server().PushAgain(told.Bring);
            Server().PushAgain(told.Bring);
            break;
        case Fault::Swapped: {
            // The neighbour's push was sent after this one's, and overtook it.
            const Told other = neighbour.Make(Server(), false);
            Server().PushAgain(other.Bring);
            Server().PushAgain(told.Bring);
            break;
        }
        case Fault::Late:
            Server().PushAgain(told.Bring);
            break;
        case Fault::Early:
            Server().PushAgain(told.TakeBack);
            Server().PushAgain(told.Bring);
            break;
    }
    WatchFor(kind, PLAY_OUT_S, seen);
    // A copy kept behind the one answered shows again in its place.
    const bool answered = kind.Answer && kind.Shown(*this) > 0;
    if (answered) {
        kind.Answer(*this);
        WatchFor(kind, PLAY_OUT_S, seen);
        EXPECT_EQ(kind.Shown(*this), 0) << where << "the thing still shows once answered";
    }

    ExpectNoNewFaults(where, before);
    // A kind without Shown never touches the record, so for such a kind the checks of faults,
    // popups and counts carry the case.
    if (fault == Fault::Early) {
        EXPECT_EQ(seen.Most, 0) << where << "what was taken back before it came shows";
    } else {
        EXPECT_LE(seen.Most, 1) << where << "the thing shows twice at once";
        EXPECT_LE(seen.Appearances, 1)
            << where << "the thing came into sight " << seen.Appearances << " times";
    }
    // Only popups that were not there before the push are judged. In a swap the neighbour's push
    // was sent too, so what that one may open is allowed as well.
    for (const Ref<AView>& popup : PopupsSince(popupsBefore)) {
        const std::string name = popup->TypeName();
        EXPECT_TRUE(kind.Opens.contains(name) || (fault == Fault::Swapped && neighbour.Opens.contains(name)))
            << where << "the push opened " << name << " over " << stop;
    }
    // These checks run while the game is still where the push found it, before the way home could
    // hide a blocked screen.
    ExpectUsable(where);
    ExpectCountsAsOnTheServer(where);
    if (fault != Fault::Late) {
        GoBackHome(stop);
    } else {
        EXPECT_TRUE(IsBackHome(stop)) << where << "home no longer shows. " << DescribeScreen();
    }
}

void ToldPushes::PushAgainAfter(const std::string& stop) {
    const std::string where = "Pushed again after " + stop + ": ";
    Visit(stop);
    // The list is copied before anything is sent again, so both rounds tell the same pushes in the
    // same order.
    const std::vector<Sandbox::DynamicMessage> pushes = Server().SentPushes();
    // With nothing to repeat, the case is skipped and does not pass as if it had tested something.
    if (pushes.empty()) {
        GTEST_SKIP() << where << "the server has pushed nothing";
    }
    const Findings before = FindingsSoFar();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    Server().PushAgain(pushes);
    Server().PushAgain(pushes);
    Wait(PLAY_OUT_S);
    ExpectNoNewFaults(where, before);
    // The client has had all of these pushes before, so no popup is allowed here, unlike in Tell,
    // where a kind may name those that it opens.
    for (const Ref<AView>& popup : PopupsSince(popupsBefore)) {
        ADD_FAILURE() << where << "the pushes told again opened " << popup->TypeName();
    }
    ExpectUsable(where);
    EXPECT_TRUE(IsBackHome(stop)) << where << "home no longer shows. " << DescribeScreen();
    ExpectCountsAsOnTheServer(where);
}

}  // namespace Taviolo
