/*
 * Gathers what a sandbox player holds without a cause, one readable line per finding, from the
 * inbox and from the activities' progress; an empty list means that nothing was found.
 */
#include "support/unearned_samples.h"

#include "sandbox/core/handlers.h"

namespace Taviolo {

std::vector<std::string> UnearnedLetters(Sandbox::World& world, bool hasBeenInAClub) {
    Serverproto::InboxMessagesResponse inbox;
    Sandbox::Answer(world, "get_inbox_messages", Serverproto::InboxMessagesRequest(), inbox);
    const bool isInAClub = world.Player().club_role() != Serverproto::INVALID_ROLE;
    // The role tells only of a club the player is in now, so the caller must say whether there was
    // an earlier one.
    const bool mayHearFromAClub = hasBeenInAClub || isInAClub;
    std::vector<std::string> unearned;
    for (const Serverproto::InboxMessage& letter : inbox.messages()) {
        if (letter.attachments().empty() && letter.deep_link_location() == 0) {
            unearned.push_back(letter.id() + ": holds nothing and leads nowhere");
        }
        // Checked apart from the rule above: one letter can earn two lines.
        if (letter.sender_key() == "INBOX_SENDER_CLUB" && !mayHearFromAClub) {
            unearned.push_back(letter.id() + ": from a club to a player never in one");
        }
    }
    return unearned;
}

std::vector<std::string> UnearnedProgress(Sandbox::World& world, const std::set<uint64_t>& explained) {
    std::vector<std::string> unearned;
    for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
        // Zero progress needs no explanation. With 5 alone explained, activity 7 at 3 is told as
        // "(7) at 3".
        if (activity.current_value() > 0 && !explained.contains(activity.definition_id())) {
            unearned.push_back(activity.name() + " (" + std::to_string(activity.definition_id()) + ") at " +
                               std::to_string(activity.current_value()));
        }
    }
    return unearned;
}

}  // namespace Taviolo
