// The inbox: messages from the game and the club, some with items to claim, one that only leads elsewhere.

#include "sandbox/social/inbox.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

// One record holds the player's messages, and the handlers below work on it through Inbox. A
// message is never erased from it: reading, claiming and deleting only change its status, and
// expiry is judged against the clock at each request, so whatever walks the record must skip the
// deleted and the expired itself.
constexpr const char* INBOX_RECORD = "inbox.messages";
constexpr uint64_t DAY_S = 86'400;
/// The arena, as the game data numbers its places.
constexpr uint64_t ARENA_LINK = 11;
// FillInbox stores the welcome under this id and GetMessages recognises it by the same one, so
// both must use the constant.
constexpr const char* WELCOME_ID = "welcome";

InboxMessagesResponse& Inbox(World& world) {
    return world.Record<InboxMessagesResponse>(INBOX_RECORD);
}

/// A message arrives as it is added: a new player's first ones come with the account, none before it.
InboxMessage& AddMessage(World& world, const std::string& id, const std::string& topic, uint64_t daysToKeep) {
    // The reference returned points into the stored record, so what a caller sets on it afterwards
    // is kept without a further save.
    InboxMessage& message = *Inbox(world).add_messages();
    message.set_id(id);
    message.set_sent_timestamp(world.Now());
    // World time counts in seconds: a message kept 7 days expires 604,800 after it was sent.
    message.set_expiry_timestamp(world.Now() + daysToKeep * DAY_S);
    message.set_subject_key("INBOX_SUBJECT_" + topic);
    message.set_body_key("INBOX_BODY_" + topic);
    message.set_sender_key("INBOX_SENDER_TEAM");
    message.set_status(INBOX_MESSAGE_STATUS_UNREAD);
    return message;
}

// Only notes the item on the message; nothing reaches the inventory until Claim grants it.
void Attach(InboxMessage& message, uint64_t itemId, int64_t count) {
    InventoryItem& item = *message.add_attachments();
    item.set_id(itemId);
    item.set_count(count);
}

void FillInbox(World& world) {
    InboxMessage& welcome = AddMessage(world, WELCOME_ID, "WELCOME", 30);
    welcome.set_template_id(1);
    welcome.add_additional_parameters(world.Player().username());
    Attach(welcome, world.GoldId(), 500);
    Attach(welcome, world.GemsId(), 50);

    InboxMessage& apology = AddMessage(world, "maintenance", "MAINTENANCE", 7);
    apology.set_template_id(2);
    Attach(apology, world.GemsId(), 100);

    InboxMessage& arena = AddMessage(world, "arena-season", "ARENA", 14);
    arena.set_template_id(3);
    // This one has no attachments, so Claim turns it down.
    arena.set_deep_link_location(ARENA_LINK);
}
SANDBOX_ON(NewPlayer, FillInbox);

/// Expired and deleted messages are gone from the server's inbox.
InboxMessage& FindMessage(World& world, const std::string& id) {
    // The first undeleted message with the id decides: if it has expired the request is refused,
    // even if a later one shares the id. Ids should therefore be unique among messages still kept.
    for (InboxMessage& message : *Inbox(world).mutable_messages()) {
        if (message.id() == id && message.status() != INBOX_MESSAGE_STATUS_DELETED) {
            RefuseUnless(message.expiry_timestamp() > world.Now());
            return message;
        }
    }
    CallOut(NotFound, "no such message");
}

void GetMessages(World& world, const InboxMessagesRequest&, InboxMessagesResponse& response) {
    for (const InboxMessage& message : Inbox(world).messages()) {
        if (message.status() != INBOX_MESSAGE_STATUS_DELETED && message.expiry_timestamp() > world.Now()) {
            // The assignment copies the message into the response and yields that copy, so the
            // changes below leave the stored record alone.
            InboxMessage& shown = *response.add_messages() = message;
            // The welcome comes with the account, before its player has chosen a name, and greets them by
            // the one they have.
            if (shown.id() == WELCOME_ID) {
                // The copy already carries the name held when the account was made; without
                // clearing, the message would have two parameters.
                shown.clear_additional_parameters();
                shown.add_additional_parameters(world.Player().username());
            }
        }
    }
}
SANDBOX_READ("get_inbox_messages", GetMessages);

void CountUnread(World& world, const InboxUnreadCountRequest&, InboxUnreadCountResponse& response) {
    uint64_t count = 0;
    for (const InboxMessage& message : Inbox(world).messages()) {
        // The condition adds 1 or 0. A new player starts at 3; if nothing is opened, the count
        // falls to 2 once the 7-day message expires.
        count += message.status() == INBOX_MESSAGE_STATUS_UNREAD && message.expiry_timestamp() > world.Now();
    }
    response.set_count(count);
}
SANDBOX_READ("count_unread_inbox_messages", CountUnread);

void MarkAsRead(World& world, const InboxMarkAsReadRequest& request, InboxMarkAsReadResponse&) {
    InboxMessage& message = FindMessage(world, request.message_id());
    // Only an unread message moves to read. A claimed one set back to read would pass Claim's
    // check and pay out again.
    if (message.status() == INBOX_MESSAGE_STATUS_UNREAD) {
        message.set_status(INBOX_MESSAGE_STATUS_READ);
    }
}
SANDBOX_CHANGE("mark_inbox_message_as_read", MarkAsRead);

void MarkAllAsRead(World& world, const InboxMarkAllAsReadRequest&, InboxMarkAllAsReadResponse&) {
    for (InboxMessage& message : *Inbox(world).mutable_messages()) {
        if (message.status() == INBOX_MESSAGE_STATUS_UNREAD) {
            message.set_status(INBOX_MESSAGE_STATUS_READ);
        }
    }
}
SANDBOX_CHANGE("mark_all_inbox_messages_as_read", MarkAllAsRead);

/// Items are granted once: a claimed message has nothing more to give.
void Claim(World& world, const InboxMarkAsClaimedRequest& request, InboxMarkAsClaimedResponse& response) {
    InboxMessage& message = FindMessage(world, request.message_id());
    // Being read doesn't matter here: an unread message can be claimed directly, and then leaves
    // the unread count too.
    CallOutUnless(message.status() != INBOX_MESSAGE_STATUS_CLAIMED && !message.attachments().empty(),
                  BadRequest, "nothing to claim");
    for (const InventoryItem& item : message.attachments()) {
        // Every attachment adds to the same delta, so the response tells the whole claim at once.
        Grant(world, response.mutable_inventory_delta(), item.id(), item.count());
    }
    message.set_status(INBOX_MESSAGE_STATUS_CLAIMED);
}
SANDBOX_CHANGE("mark_inbox_message_as_claimed", Claim);

void Delete(World& world, const InboxMarkAsDeletedRequest& request, InboxMarkAsDeletedResponse&) {
    // Items not yet claimed go with the message, since FindMessage no longer finds it for Claim.
    FindMessage(world, request.message_id()).set_status(INBOX_MESSAGE_STATUS_DELETED);
}
SANDBOX_CHANGE("mark_inbox_message_as_deleted", Delete);

}  // namespace

// Gives other features a way to AddMessage, which is private to this file. The caller completes
// the message through the reference, as the hill's payout does with its template, parameters and
// attachments.
InboxMessage& SendToInbox(World& world, const std::string& id, const std::string& topic,
                          uint64_t daysToKeep) {
    return AddMessage(world, id, topic, daysToKeep);
}

SANDBOX_FEATURE(Inbox, "get_inbox_messages", "mark_inbox_message_as_read", "mark_all_inbox_messages_as_read",
                "mark_inbox_message_as_claimed", "mark_inbox_message_as_deleted");

}  // namespace Taviolo::Sandbox
