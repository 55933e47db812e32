#pragma once

// The members of the sandbox's clubs, whose profiles can be opened from a club's screens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// A club as `get_club` shows it; none for an id that names no club.
std::optional<serverproto::Club> ClubShown(World& world, const std::string& clubId);

/// The first `count` of the sandbox's clubs, as `get_club` shows them, the player's own left out: the rivals
/// that a board of clubs ranks.
std::vector<serverproto::Club> RivalClubs(World& world, size_t count);

/// The id of the sample club's `index`th member, counting clubs from 0: "C" and three digits of the club,
/// then four of the member.
std::string SampleMemberId(int clubIndex, int index);

/// The roster entry of a club member other than the player, with the club's name and crest on the profile;
/// none for an id that is in no club's roster.
std::optional<serverproto::ClubRosterEntry> ClubMember(World& world, const std::string& playerId);

/// The first `count` members of the player's club other than the player, in roster order, as `ClubMember`
/// gives them: fewer when the club has fewer, none when the player is in no club.
std::vector<serverproto::PlayerProfileSimple> ClubMates(World& world, size_t count);

/// Takes the help that a club mate gave to the player's request of that kind, for what it pays for. Help that
/// nobody has given, or that has been taken already, pays for nothing: the client has been told either.
void ClaimOwnSupport(World& world, serverproto::ClubSupportRequestType type);

/// How many items the player has given club mates, in all their clubs.
uint64_t LifetimeDonations(World& world);

/// The player as a member of the first sample club, as if they had just joined it.
void JoinFirstSampleClub(World& world);

/// The player out of their club and out of every club's roster, free to join another at once, as one long out
/// of a club is.
void LeaveEveryClub(World& world);

/// The player as the leader of the first sample club, its founder having handed it on and stayed as a
/// co-leader, with two players asking to join: what a leader's screens manage. The player leaves any club
/// they were in first, as `LeaveEveryClub` does.
void LeadFirstSampleClub(World& world);

/// A member other than the player leaves the player's club of their own accord; an id that the club's roster
/// does not hold changes nothing.
void MemberLeavesTheClub(World& world, const std::string& memberId);

/// The player's request of that kind, posted to their club and answered by a club mate.
void PostAnsweredSupport(World& world, serverproto::ClubSupportRequestType type);

}  // namespace Taviolo::Sandbox
