/*
 * Builds a roster row from the server's message and an optional contributor record, and turns the
 * message's timestamps, in seconds, into DateTime each time they are asked for.
 */
#include "social/club/model/club_hub_roster_entry.h"

#include "framework/time/chronos.h"

namespace Taviolo {

ClubHubRosterEntry::ClubHubRosterEntry(Message<Serverproto::ClubRosterEntry> rosterEntry, bool isLocalPlayer,
                                       const Serverproto::ClubMemberContributor* contributor)
    : ClubRosterEntry(std::move(rosterEntry)), IsLocalPlayer(isLocalPlayer) {
    // Without a contributor record the five totals keep the zeros of their declarations. The
    // values are copied out here, so the record needn't outlive the constructor.
    if (contributor != nullptr) {
        DailyContribution = contributor->daily_contribution();
        SeasonalContribution = contributor->seasonal_contribution();
        LifetimeContribution = contributor->lifetime_contribution();
        SeasonalTitanContribution = contributor->seasonal_titans_contribution();
        LifetimeTitanContribution = contributor->lifetime_titans_contribution();
    }
}

DateTime ClubHubRosterEntry::JoinDate() const {
    return Chronos::FromServerTimestampS(ClubRosterEntry->joined_timestamp());
}

DateTime ClubHubRosterEntry::LastLogin() const {
    return Chronos::FromServerTimestampS(ClubRosterEntry->last_login_timestamp());
}

}  // namespace Taviolo
