/*
 * Joins a roster message, which the accessors read through on each call, with contribution totals
 * that are plain numbers fixed at construction unless someone assigns them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One member's row of a club's roster, with the member's contribution totals (0 without a record).
class ClubHubRosterEntry final : public Object {
public:
    ClubHubRosterEntry(Message<Serverproto::ClubRosterEntry> rosterEntry, bool isLocalPlayer,
                       const Serverproto::ClubMemberContributor* contributor);

    // Must not be null: the accessors below dereference it without a check.
    Message<Serverproto::ClubRosterEntry> ClubRosterEntry;
    bool IsLocalPlayer = false;
    uint64_t DailyContribution = 0;
    uint64_t SeasonalContribution = 0;
    uint64_t LifetimeContribution = 0;
    uint64_t SeasonalTitanContribution = 0;
    uint64_t LifetimeTitanContribution = 0;

    // The reference points into ClubRosterEntry, as do those of Id and Name that go through it, so
    // it must not be kept after the message is gone or replaced.
    const Serverproto::PlayerProfileSimple& PlayerProfile() const { return ClubRosterEntry->player(); }
    const std::string& Id() const { return PlayerProfile().id(); }
    const std::string& Name() const { return PlayerProfile().username(); }
    Serverproto::ClubRole Role() const { return PlayerProfile().club_role(); }
    uint64_t DonationCount() const { return ClubRosterEntry->donation_count(); }
    DateTime JoinDate() const;
    DateTime LastLogin() const;
    uint64_t CollectionScore() const { return PlayerProfile().collection_power(); }
};

}  // namespace Taviolo
