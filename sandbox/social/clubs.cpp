// The clubs of the sandbox: a fixed set of made-up clubs that the player can find, join, found and leave.

#include "sandbox/social/clubs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/logins.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/home/activities.h"
#include "sandbox/social/club_war.h"
#include "sandbox/social/inbox.h"
#include "sandbox/social/rivals.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo::Sandbox {
namespace {

// The record is kept in the reply type of `filter_clubs`, though just its list of clubs is used.
// It holds each club with its roster, settings and open requests, and the pages that FilterClubs
// sends are copies taken from it.
const std::string CLUBS_RECORD = "clubs.all";
// One list holds the invites of all clubs, in both directions. An invite whose sender is also its
// player is that player's request to join; any other is an invitation from a member.
const std::string INVITES_RECORD = "clubs.invites";
// Serves two ends: the number in the id of the next founded club, and the mark that the sample
// clubs have been written. It must stay above zero once Clubs() has run.
const std::string NEXT_ID_KEY = "clubs.next_id";
/// How many items the player has given club mates today, and in all their clubs so far.
const std::string DONATIONS_TODAY = "clubs.donations";
const std::string DONATIONS_EVER = "clubs.donations.lifetime";

/// The club crests of the sample game data.
constexpr uint64_t FIRST_CREST_ID = 14101;
// The sample clubs take the crests in turn, so ids 14101 to 14106 are used and the seventh club is
// back at 14101.
constexpr uint64_t CREST_COUNT = 6;
constexpr uint64_t DAY_S = 86400;

/// Whether a club's description is one that its fields let a player write: not empty, no longer than their
/// limit, in the units that they count, and of the characters that they let through.
bool IsSoundDescription(const std::string& description) {
    // The limit counts UTF-16 units while the character test goes by code point, so a character
    // outside the basic plane uses up two of the limit but is tested once.
    return !description.empty() &&
           Strings::Utf16Length(description) <= ClubExtensions::MAX_CLUB_DESCRIPTION_LENGTH &&
           std::ranges::all_of(Strings::ToCodePoints(description),
                               &ClubExtensions::IsAllowedInClubDescription);
}

/// Whether a club's name is one that the creation screen lets a player write, as for a description, and long
/// enough to found a club with.
bool IsSoundName(const std::string& name) {
    // Counted in UTF-16 units, as for descriptions. The lower bound is what has to turn away an
    // empty name, since `all_of` is true of an empty range.
    const int length = Strings::Utf16Length(name);
    return length >= ClubExtensions::MIN_CLUB_NAME_LENGTH && length <= ClubExtensions::MAX_CLUB_NAME_LENGTH &&
           std::ranges::all_of(Strings::ToCodePoints(name), &ClubExtensions::IsAllowedInClubName);
}

// One row of the table below. The views point at string literals, so they stay valid for the whole
// run, and Clubs() copies them into the record.
struct SampleClub {
    std::string_view Name;
    std::string_view Description;
    ClubInvitePolicy Policy;
    uint64_t LevelRequirement;
    // The size of the roster to make up, its leader included.
    int Members;
};

// The order of the rows is part of the data. A row's place gives the club its id, counted from 1,
// and enters the ids, names and levels of its members. InviteOnce counts on the twentieth row and
// JoinFirstSampleClub and LeadFirstSampleClub on the first, so a row put in between would shift
// what they refer to.
constexpr std::array SAMPLE_CLUBS{
    SampleClub{"Lantern Keepers", "We light the way for new heroes. Friendly and active every day.",
               OPEN_INVITE_POLICY, 6, 12},
    SampleClub{"Mossback Guild", "Slow and steady. Donations welcome, raids on weekends.", OPEN_INVITE_POLICY,
               6, 7},
    SampleClub{"Ember Vanguard", "Competitive raiders. Join the war every season.", REQUEST_INVITE_POLICY, 12,
               24},
    SampleClub{"Tidecallers", "Otters, turtles and friends of the sea.", OPEN_INVITE_POLICY, 8, 30},
    SampleClub{"Thornwood Watch", "Guardians of the grove. Ask and we will answer.", REQUEST_INVITE_POLICY, 6,
               15},
    SampleClub{"Gloomwyrm Hunters", "Only the boldest. Dragon raids every night.", INVITE_ONLY_INVITE_POLICY,
               20, 28},
    SampleClub{"Quiet Harbor", "A calm place to grow. No pressure.", OPEN_INVITE_POLICY, 6, 3},
    SampleClub{"Cinder Court", "Fire and fury. Daily donations required.", REQUEST_INVITE_POLICY, 15, 19},
    SampleClub{"Wren's Nest", "Menders unite! We support every request.", OPEN_INVITE_POLICY, 6, 9},
    SampleClub{"Ravenmoor", "Villains welcome. Mischief encouraged.", OPEN_INVITE_POLICY, 10, 21},
    SampleClub{"Stag Hollow", "Old friends, new adventures.", INVITE_ONLY_INVITE_POLICY, 6, 11},
    SampleClub{"Brindle Pack", "Fast strikers, faster friends.", OPEN_INVITE_POLICY, 7, 16},
    SampleClub{"Serpent Coil", "Patience wins wars.", REQUEST_INVITE_POLICY, 18, 26},
    SampleClub{"Boarhide Band", "Tough as nails. Everyone donates.", OPEN_INVITE_POLICY, 9, 13},
    SampleClub{"Starfall Circle", "Stargazers and storytellers.", OPEN_INVITE_POLICY, 6, 5},
    SampleClub{"Iron Acorn", "Small club, big heart.", OPEN_INVITE_POLICY, 6, 2},
    SampleClub{"Misty Fen", "Toads and bats at home in the marsh.", REQUEST_INVITE_POLICY, 11, 17},
    SampleClub{"Sunpeak Legion", "Top of the leaderboards, every week.", INVITE_ONLY_INVITE_POLICY, 25, 30},
    SampleClub{"Driftwood Crew", "Casual players who love a good raid.", OPEN_INVITE_POLICY, 6, 8},
    SampleClub{"Hearthstone Inn", "Pull up a chair and stay a while.", OPEN_INVITE_POLICY, 6, 14},
    SampleClub{"Bramble Riders", "Through the thorns, together.", REQUEST_INVITE_POLICY, 8, 10},
    SampleClub{"Frostmantle", "Cool heads in hot battles.", OPEN_INVITE_POLICY, 13, 22},
    SampleClub{"Copper Kettle", "Brewing victories since day one.", OPEN_INVITE_POLICY, 6, 6},
    SampleClub{"Nightjar Society", "We play after dark.", REQUEST_INVITE_POLICY, 9, 18},
    SampleClub{"Willow Whisper", "Kind words and strong squads.", OPEN_INVITE_POLICY, 6, 4},
};

// MakeMember goes round these sixteen names, starting one further for each club. The number it
// adds keeps names apart within a club; clubs sixteen rows apart can share a name, and the id is
// what tells those members apart.
constexpr std::array MEMBER_NAMES{"Pip",   "Juniper", "Oskar", "Maren", "Tobin", "Wisp",  "Lark",   "Fenn",
                                  "Brisa", "Corin",   "Dova",  "Elko",  "Faye",  "Gundr", "Hollis", "Ivo"};

// Lowers byte by byte, for the name search in Matches. Both sides of the comparison must go
// through it.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The parameter is unsigned because `std::tolower` has undefined behaviour for negative
    // values, which the bytes of a non-ASCII UTF-8 character would be where `char` is signed.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

// The span of numbers that each sample club has for its members in SampleMemberId. A sample roster
// must stay below it, or its ids would run into the next club's.
constexpr uint64_t MEMBERS_PER_CLUB_ID = 10000;

// Makes up one roster row from the two indices alone, with no randomness, so that the same place
// in the same club gets the same id, name, level and role each time. Just the timestamps depend on
// `now`.
ClubRosterEntry MakeMember(const std::string& clubId, int index, int clubIndex, uint64_t now) {
    ClubRosterEntry entry;
    PlayerProfileSimple& player = *entry.mutable_player();
    player.set_id(SampleMemberId(clubIndex, index));
    // For the member at index 3 of the club at index 14, 17 % 16 gives the second name and the
    // suffix is 13: "Juniper13".
    player.set_username(
        std::string(MEMBER_NAMES[static_cast<size_t>(index + clubIndex) % MEMBER_NAMES.size()]) +
        std::to_string(10 + index));
    // Levels run from 6 to 35. Index 5 in the club at index 2 gives 37 % 30 = 7, so level 13.
    player.set_level(static_cast<uint64_t>(6 + (index * 7 + clubIndex) % 30));
    player.set_club_id(clubId);
    // The first row leads, the next two are co-leaders and the rest are members. A sample club of
    // two thus has a leader and one co-leader.
    player.set_club_role(index == 0 ? LEADER_ROLE : index < 3 ? CO_LEADER_ROLE : MEMBER_ROLE);
    player.set_collection_power(static_cast<uint64_t>(1200 + index * 310 + clubIndex * 45));
    entry.set_donation_count(static_cast<uint64_t>((index * 5 + clubIndex) % 23));
    entry.set_joined_timestamp(now - static_cast<uint64_t>(index + 1) * 3 * DAY_S);
    // From 0 to 8 days: index 4 in the club at index 3 gives 15 % 9 = 6. The timestamp and both
    // day counts come from this one value, so they agree with each other.
    const auto daysAway = static_cast<uint64_t>((index * 3 + clubIndex) % 9);
    entry.set_last_login_timestamp(now - daysAway * DAY_S);
    entry.set_dayssincelastlogin(daysAway);
    player.set_dayssincelastlogin(daysAway);
    return entry;
}

// Hands out the stored clubs themselves, not a copy, and writes the sample clubs the first time
// that it is called. The other functions here reach the clubs through it, so none has to care
// whether the samples exist yet.
FilterClubsResponse& Clubs(World& world) {
    auto& clubs = world.Record<FilterClubsResponse>(CLUBS_RECORD);
    // The counter is tested as well as the list, so that a list from which the clubs have all gone
    // stays empty and is not filled with the samples again.
    if (clubs.clubs_size() > 0 || world.Number(NEXT_ID_KEY) > 0) {
        return clubs;
    }
    // The clubs that were there before the player.
    const World::Beforehand beforehand(world);
    // Read once, so that the ages of all clubs and members are measured from the same moment.
    const uint64_t now = world.Now();
    for (size_t index = 0; index < SAMPLE_CLUBS.size(); ++index) {
        const SampleClub& sample = SAMPLE_CLUBS[index];
        Club& club = *clubs.add_clubs();
        club.set_id("sandbox-club-" + std::to_string(index + 1));
        club.set_name(std::string(sample.Name));
        // The first row is the oldest club: with 25 rows it was founded 25 days ago, and the last
        // row one day ago.
        club.set_created_timestamp(now - (SAMPLE_CLUBS.size() - index) * DAY_S);
        ClubSettings& settings = *club.mutable_settings();
        settings.set_avatar_id(FIRST_CREST_ID + index % CREST_COUNT);
        settings.set_description(std::string(sample.Description));
        settings.set_level_requirement(sample.LevelRequirement);
        settings.set_invite_policy(sample.Policy);
        for (int member = 0; member < sample.Members; ++member) {
            *club.add_roster() = MakeMember(club.id(), member, static_cast<int>(index), now);
        }
    }
    // Set to 26 for 25 samples, so the first club that the player founds becomes "sandbox-club-26"
    // and cannot share an id with a sample.
    world.Number(NEXT_ID_KEY) = static_cast<int64_t>(SAMPLE_CLUBS.size()) + 1;
    return clubs;
}

// Returns a pointer into the record, so what callers write through it is kept. An unknown id gives
// null. The pointer must not be used after clubs have been erased from the list.
Club* FindClub(World& world, const std::string& clubId) {
    auto& clubs = *Clubs(world).mutable_clubs();
    const auto club = std::ranges::find_if(clubs, [&](const Club& entry) { return entry.id() == clubId; });
    return club == clubs.end() ? nullptr : &*club;
}

/// The player's club, or none when the player is in none.
Club* FindPlayersClub(World& world) {
    // Membership is decided by the role and not by the club id, so each path that takes the player
    // out of a club has to reset the role to INVALID_ROLE.
    return world.Player().club_role() != INVALID_ROLE ? FindClub(world, world.Player().club_id()) : nullptr;
}

// Declared ahead because InviteIntoOwnClub and InviteOnce use it before its definition further
// down.
ClubInvite MakeInvite(const Club& club, const PlayerProfileSimple& to, const PlayerProfileSimple& from,
                      uint64_t now);
void AskToJoin(World& world, const Club& club);

// The return type is deduced, so this definition has to stand above its callers; a declaration
// alone would not do. The reference is to the stored list, and an erase through it ends the
// iterators that a caller still holds.
auto& Invites(World& world) {
    return *world.Record<GetClubInvitesResponse>(INVITES_RECORD).mutable_invites();
}

// A roster at the limit or above it counts as full, so a club that came to hold more than the
// limit is closed to newcomers too.
bool IsFull(World& world, const Club& club) {
    return static_cast<uint64_t>(club.roster_size()) >= world.Constants().ClubMaxRosterSize();
}

/// Takes out of what a reply shows the requests that have run out: a club shows its open ones only, and a
/// request that the client still held would stand in the way of the player's next.
void LeaveOpenRequests(World& world, google::protobuf::RepeatedPtrField<ClubItemRequest>& items,
                       google::protobuf::RepeatedPtrField<ClubSupportRequest>& supports) {
    // A request whose expiry equals the present second counts as run out. DonateClubItem,
    // FulfillClubSupport and OwnSupportRequest draw the line at the same second, so nothing is
    // shown that they would refuse for its age.
    const uint64_t now = world.Now();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [now](const ClubItemRequest& item) { return item.expiry() <= now; }),
                items.end());
    supports.erase(std::remove_if(supports.begin(), supports.end(),
                                  [now](const ClubSupportRequest& support) {
                                      // Support requests keep their times signed and item requests
                                      // unsigned, so the cast is needed on this side only.
                                      return support.expiry_timestamp() <= static_cast<int64_t>(now);
                                  }),
                   supports.end());
}

/// The club as the player sees it: with the invites between the two, its open requests, and the player's row
/// up to date.
Club Shown(World& world, const Club& club) {
    // All changes go to this copy. The stored club keeps its run-out requests and the player's old
    // row, and invites stay in their own record.
    Club shown = club;
    LeaveOpenRequests(world, *shown.mutable_item_requests(), *shown.mutable_support_requests());
    const serverproto::Player& player = world.Player();
    // The stored row holds the player's profile as it was on joining. It is replaced here each
    // time that a club is shown, so level, role and the like need not be written back to the
    // roster when they change on the Player.
    for (ClubRosterEntry& entry : *shown.mutable_roster()) {
        if (entry.player().id() == player.id()) {
            *entry.mutable_player() = SelfProfile(world);
            entry.set_last_login_timestamp(world.Now());
            entry.set_dayssincelastlogin(0);
        }
    }
    // Takes in all invites of this club, other players' requests to join among them, and not just
    // those that concern the player.
    for (const ClubInvite& invite : Invites(world)) {
        if (invite.club_id() == club.id()) {
            *shown.add_invites() = invite;
            // Sender and player being the same marks a request to join. Each matching invite
            // overwrites the state, so with several of them the last in the list decides it.
            shown.set_invite_state(invite.sender_id() == invite.player_id() ? INVITE_STATE_REQUESTED
                                                                            : INVITE_STATE_INVITED);
        }
    }
    return shown;
}

void AddMembersRequests(World& world, Club& club);

// The one way into a club, shared by founding, joining, automatic joining and accepting an
// invitation. It checks nothing: the caller must have made sure that the player is in no club, and
// that the club's name and settings are written, since they are copied to the player here.
void PutPlayerIn(World& world, Club& club, ClubRole role) {
    // Comes before the player's row is added, so that the roster size it tests and the owners it
    // picks are those of the other members.
    AddMembersRequests(world, club);
    serverproto::Player& player = world.Player();
    player.set_club_id(club.id());
    player.set_club_name(club.name());
    player.set_club_avatar_id(club.settings().avatar_id());
    player.set_club_role(role);
    ClubRosterEntry& entry = *club.add_roster();
    *entry.mutable_player() = SelfProfile(world);
    entry.set_joined_timestamp(world.Now());
    entry.set_last_login_timestamp(world.Now());
    auto& invites = Invites(world);
    // Drops the invites of all clubs to this player, and the player's own requests to join.
    // Iterators into the list are dead afterwards, which is why ApproveInviteToClub does not erase
    // the invite itself on this path. Invitations that the player sent to others stay, as their
    // `player_id` is someone else's.
    invites.erase(std::remove_if(invites.begin(), invites.end(),
                                 [&](const ClubInvite& invite) { return invite.player_id() == player.id(); }),
                  invites.end());
}

// The conditions for entering an existing club. InviteToClub applies them to a request to join as
// well as to an immediate entry, and ApproveInviteToClub applies them when an invitation is
// accepted, since level, room and lock may have changed since it was sent.
void CheckMayJoin(World& world, const Club& club) {
    const serverproto::Player& player = world.Player();
    RefuseUnless(player.club_role() == INVALID_ROLE, PlayerIsAlreadyInClub);
    RefuseUnless(!IsFull(world, club), ClubIsFull);
    RefuseUnless(player.level() >= club.settings().level_requirement(), BadRequest, "level too low");
    const auto durations = world.Constants().JoinClubLockTimeS();
    // A leaving time of zero means that no wait applies, either because the player has not left a
    // club or because LeaveEveryClub has cleared it.
    if (durations != nullptr && durations->size() > 0 && player.left_club_timestamp() > 0) {
        // The lock level picks the wait and stops at the last entry: with three entries, a level
        // of 5 uses entry 2. The size test above keeps `size() - 1` from wrapping round.
        const uint64_t lockS = durations->Get(
            static_cast<uint32_t>(std::min<uint64_t>(player.join_club_lock_level(), durations->size() - 1)));
        // A plain addition could wrap round for a very long lock and give a time in the past,
        // which would open the club at once.
        RefuseUnless(world.Now() >= Saturating::Add<uint64_t>(player.left_club_timestamp(), lockS),
                     ClubJoinIsLocked);
    }
}

// Tests one club against the three filters of the search. The roster limit is passed in so that it
// is read once for the whole search.
bool Matches(const FilterClubsRequest& request, const Club& club, uint64_t maxRoster) {
    // The open and request policies serve directly as bits of the filter mask. Invite-only has a
    // separate filter constant and must be translated, or the test below would look at the wrong
    // bit.
    const int policyBit = club.settings().invite_policy() == INVITE_ONLY_INVITE_POLICY
                              ? INVITE_ONLY_INVITE_POLICY_FILTER
                              : static_cast<int>(club.settings().invite_policy());
    // A filter without any policy bit set finds no clubs at all.
    if ((static_cast<int>(request.policy()) & policyBit) == 0) {
        return false;
    }
    if (!request.show_full_clubs() && static_cast<uint64_t>(club.roster_size()) >= maxRoster) {
        return false;
    }
    // Looks for the text anywhere in the name and ignores ASCII case, so "moss" finds "Mossback
    // Guild". An empty search text lets each name through.
    return request.name().empty() || Lowered(club.name()).find(Lowered(request.name())) != std::string::npos;
}

// Orders the clubs by a pair of number and name, so that clubs with equal numbers fall into order
// by name and the pages do not depend on the order of the record.
void SortClubs(std::vector<const Club*>& clubs, FindClubSortType sort) {
    const auto key = [sort](const Club* club) -> std::pair<int64_t, std::string> {
        switch (sort) {
            case AVAILABLE_SLOTS_DESC:
            case AVAILABLE_SLOTS_ASC:
                // The limit is the same for all clubs, so the roster size with its sign turned
                // orders them by free slots without knowing the limit: -3 ranks above -30, and the
                // smaller club has more room.
                return {-club->roster_size(), club->name()};
            case LEVEL_REQUIREMENT_DESC:
            case LEVEL_REQUIREMENT_ASC:
                // A requirement too large for the signed type is held at its maximum. Wrapped to a
                // negative number, it would sort below the easiest clubs.
                return {Saturating::Cast<int64_t>(club->settings().level_requirement()), club->name()};
            default:
                return {0, club->name()};
        }
    };
    const bool descending =
        sort == AVAILABLE_SLOTS_DESC || sort == ALPHABETICAL_DESC || sort == LEVEL_REQUIREMENT_DESC;
    std::ranges::stable_sort(clubs, [&](const Club* left, const Club* right) {
        // Descending swaps the two sides instead of negating the result, which keeps the
        // comparison strict for equal keys. The names turn round too: among clubs that ask for
        // level 6, "Willow Whisper" then comes before "Mossback Guild".
        return descending ? key(right) < key(left) : key(left) < key(right);
    });
}

// Collects pointers to the matching clubs, sorts those, and copies just the page that was asked
// for. The pointers hold because nothing is added to or erased from the record while the reply is
// built.
void FilterClubs(World& world, const FilterClubsRequest& request, FilterClubsResponse& response) {
    const uint64_t maxRoster = world.Constants().ClubMaxRosterSize();
    std::vector<const Club*> found;
    for (const Club& club : Clubs(world).clubs()) {
        if (Matches(request, club, maxRoster)) {
            found.push_back(&club);
        }
    }
    SortClubs(found, request.sorttype());
    // At least one club per page. With a size of zero, each page would be empty and still announce
    // another one after it.
    const uint64_t pageSize = std::max<uint64_t>(1, world.Constants().ClubFindPageSize());
    // An offset past the end is pulled back to the end: with 25 clubs found, offset 40 becomes 25
    // and gives an empty page with none to follow. The reply carries this corrected offset.
    const uint64_t offset = std::min<uint64_t>(request.offset(), found.size());
    // With 25 clubs found and pages of 10, offset 20 ends at 25, and since that is all of them
    // there is no next page.
    const uint64_t end = std::min<uint64_t>(offset + pageSize, found.size());
    for (uint64_t index = offset; index < end; ++index) {
        *response.add_clubs() = Shown(world, *found[index]);
    }
    response.set_has_next_page(end < found.size());
    response.set_offset(offset);
}
SANDBOX_READ("filter_clubs", FilterClubs);

void GetClub(World& world, const ClubRequest& request, ClubResponse& response) {
    *response.mutable_club() = Shown(world, Found(FindClub(world, request.id())));
}
SANDBOX_READ("get_club", GetClub);

// The checks come first, then the price, then the new club, so a check that fails leaves neither a
// charge nor a club behind. PutPlayerIn has to follow the name and settings, because it copies
// both to the player.
void CreateClub(World& world, const CreateClubRequest& request, CreateClubResponse& response) {
    serverproto::Player& player = world.Player();
    RefuseUnless(player.club_role() == INVALID_ROLE, PlayerIsAlreadyInClub);
    CallOutUnless(IsSoundName(request.name()), BadRequest,
                  "a name too short, too long or of refused characters");
    CallOutUnless(IsSoundDescription(request.settings().description()), BadRequest,
                  "no description or one too long");
    // Widened before the multiplication, so the seconds are worked out in 64 bits: 24 hours become
    // 86400.
    const uint64_t cooldownS = uint64_t{world.Constants().CreateClubCooldownTimeHours()} * 3600;
    // A founding time of zero means that the player has not founded a club yet, and so there is no
    // cooldown to wait for.
    RefuseUnless(
        player.create_club_timestamp() == 0 || world.Now() >= player.create_club_timestamp() + cooldownS,
        ClubCreateCooldownRestricted);
    const auto costs = world.Constants().CreateClubCost();
    // Charges the first entry of the cost table. Without an entry, founding is free.
    if (costs != nullptr && costs->size() > 0) {
        Take(world, response.mutable_inventory_delta(), costs->Get(0)->ItemId(),
             static_cast<int64_t>(costs->Get(0)->Count()));
    }
    Club& club = *Clubs(world).add_clubs();
    // The number is used and then raised, so the id of a club that has since been removed is not
    // given out again.
    club.set_id("sandbox-club-" + std::to_string(world.Number(NEXT_ID_KEY)++));
    club.set_name(request.name());
    club.set_created_timestamp(world.Now());
    *club.mutable_settings() = request.settings();
    PutPlayerIn(world, club, LEADER_ROLE);
    player.set_create_club_timestamp(world.Now());
    // Has to come before Shown, so that the two requests to join are already in the club that the
    // reply carries.
    AskToJoin(world, club);
    *response.mutable_club() = Shown(world, club);
    response.set_create_club_timestamp(world.Now());
}
SANDBOX_CHANGE("create_club", CreateClub);

/// A member of any rank asks another player, one whose profile could be opened, into the player's club.
void InviteIntoOwnClub(World& world, const ClubInviteRequest& request, ClubInviteResponse& response) {
    const serverproto::Player& player = world.Player();
    CallOutUnless(player.club_role() != INVALID_ROLE, BadRequest, "invites without a club");
    // The club is taken from the player and not from the request, so a request that names one is
    // turned away.
    CallOutUnless(request.club_id().empty(), BadRequest, "invites another player into a named club");
    // The other player must be known either as a rival or as a member of some club. ClubMember
    // gives nothing for an empty id or for the player's own.
    const std::optional<size_t> rival = RivalIndex(request.player_id());
    const std::optional<ClubRosterEntry> member = ClubMember(world, request.player_id());
    CallOutUnless(rival.has_value() || member.has_value(), NotFound, "no such player");
    Club& club = Found(FindClub(world, player.club_id()));
    // The roster that the client knows may be older than the club's.
    RefuseUnless(std::ranges::none_of(club.roster(),
                                      [&](const ClubRosterEntry& entry) {
                                          return entry.player().id() == request.player_id();
                                      }),
                 PlayerIsAlreadyInClub);
    auto& invites = Invites(world);
    // Goes by club and player, whichever way the invite went: a player who has already asked to
    // join this club cannot be invited to it as well.
    RefuseUnless(std::ranges::none_of(invites,
                                      [&](const ClubInvite& invite) {
                                          return invite.club_id() == club.id() &&
                                                 invite.player_id() == request.player_id();
                                      }),
                 ClubInviteAlreadyExists);
    // The check above made sure that one of the two is there, so the member may be read when there
    // is no rival. A player who is both is taken as a rival.
    const PlayerProfileSimple invitee = rival ? Rival(world, *rival) : member->player();
    // Binds to the entry in the stored list, so the reference id set next is kept there and is
    // also in the copy that the reply gets.
    ClubInvite& invite = *invites.Add() = MakeInvite(club, invitee, SelfProfile(world), world.Now());
    // The size already counts the new invite: with next id 26 and three invites in the list, the
    // reference is 26003.
    invite.set_telemetry_ref_id(world.Number(NEXT_ID_KEY) * 1000 + invites.size());
    *response.mutable_invite() = invite;
}

/// The player's own request to join a club, or an invitation of another player into the player's own.
void InviteToClub(World& world, const ClubInviteRequest& request, ClubInviteResponse& response) {
    const serverproto::Player& player = world.Player();
    // The id in the request decides which of the two meanings the call has: the player's own id
    // means joining, any other means inviting that player.
    if (request.player_id() != player.id()) {
        InviteIntoOwnClub(world, request, response);
        return;
    }
    Club& club = Found(FindClub(world, request.club_id()));
    CheckMayJoin(world, club);
    // An open club takes the player in at once and the reply carries the club. A club that wants
    // requests gets an invite entry and the reply carries that instead.
    switch (club.settings().invite_policy()) {
        case OPEN_INVITE_POLICY:
            PutPlayerIn(world, club, MEMBER_ROLE);
            *response.mutable_club() = Shown(world, club);
            return;
        case REQUEST_INVITE_POLICY: {
            auto& invites = Invites(world);
            // One entry per club and player. An invitation that the club has sent to the player
            // matches here too, so it has to be answered and not doubled by a request.
            RefuseUnless(std::ranges::none_of(invites,
                                              [&](const ClubInvite& invite) {
                                                  return invite.club_id() == club.id() &&
                                                         invite.player_id() == player.id();
                                              }),
                         ClubInviteAlreadyExists);
            ClubInvite& invite = *invites.Add();
            invite.set_club_id(club.id());
            invite.set_club_name(club.name());
            invite.set_club_avatar_id(club.settings().avatar_id());
            invite.set_player_id(player.id());
            invite.set_player_avatar_id(player.avatar_id());
            invite.set_player_username(player.username());
            invite.set_player_level(player.level());
            // Sender and player are both the player, which is what marks the entry as a request to
            // join. Shown reads it back as INVITE_STATE_REQUESTED.
            invite.set_sender_id(player.id());
            invite.set_sender_avatar_id(player.avatar_id());
            invite.set_sender_username(player.username());
            invite.set_sender_level(player.level());
            invite.set_timestamp(world.Now());
            invite.set_telemetry_ref_id(world.Number(NEXT_ID_KEY) * 1000 + invites.size());
            *response.mutable_invite() = invite;
            return;
        }
        // Covers the invite-only policy and any value that has no case of its own.
        default:
            Refuse(ClubInvitesAreClosed);
    }
}
SANDBOX_CHANGE("invite_to_club", InviteToClub);

/// The player takes back their own request to join a club; nobody else's.
void CancelInviteToClub(World& world, const CancelClubInviteRequest& request, CancelClubInviteResponse&) {
    CallOutUnless(request.player_id() == world.Player().id(), BadRequest, "takes back another's request");
    auto& invites = Invites(world);
    const auto invite = std::ranges::find_if(invites, [&](const ClubInvite& entry) {
        return entry.club_id() == request.club_id() && entry.player_id() == request.player_id();
    });
    RefuseUnless(invite != invites.end(), NotFound);
    invites.erase(invite);
}
SANDBOX_CHANGE("cancel_invite_to_club", CancelInviteToClub);

/// The first time a player without a club looks, a member of one of the sample clubs invites them.
void InviteOnce(World& world) {
    // A reference to the stored number, so setting it to 1 below marks the invitation as sent for
    // good.
    int64_t& invited = world.Number("clubs.invited");
    const serverproto::Player& player = world.Player();
    // A player who is in a club leaves the mark untouched, so the invitation can still come on a
    // later look, when they are in none.
    if (invited != 0 || player.club_role() != INVALID_ROLE) {
        return;
    }
    // As if it had come an hour ago.
    const World::Beforehand beforehand(world);
    invited = 1;
    // The twentieth sample club. The first row of its roster is the sender, which differs from the
    // player and so makes this an invitation and not a request.
    Club& club = Found(FindClub(world, "sandbox-club-20"));
    *Invites(world).Add() = MakeInvite(club, SelfProfile(world), club.roster(0).player(), world.Now() - 3600);
}

void GetClubInvites(World& world, const GetClubInvitesRequest&, GetClubInvitesResponse& response) {
    // Comes before the list is read, so that the first reply already holds the invitation.
    InviteOnce(world);
    const serverproto::Player& player = world.Player();
    for (const ClubInvite& invite : Invites(world)) {
        // Both the player's own invites and those of their club. A player without a club has an
        // empty club id, which no invite carries, so the second half then matches nothing.
        if (invite.player_id() == player.id() || invite.club_id() == player.club_id()) {
            *response.add_invites() = invite;
        }
    }
}
SANDBOX_READ("get_club_invites", GetClubInvites);

/// The open club with room and the most members whose level requirement the player meets.
void AutojoinClub(World& world, const AutoJoinClubRequest&, AutoJoinClubResponse& response) {
    // Keeps a pointer into the record and not a copy, because PutPlayerIn has to change the stored
    // club.
    Club* best = nullptr;
    for (Club& club : *Clubs(world).mutable_clubs()) {
        if (club.settings().invite_policy() != OPEN_INVITE_POLICY || IsFull(world, club) ||
            world.Player().level() < club.settings().level_requirement()) {
            continue;
        }
        // The strict comparison leaves a tie to the club that comes first in the record. With a
        // roster limit of 30 and the sample rosters untouched, Tidecallers is full, and a player
        // of level 8 goes to Brindle Pack with its 16 members.
        if (best == nullptr || club.roster_size() > best->roster_size()) {
            best = &club;
        }
    }
    // When no club fits, the reply stays empty and the call does not fail.
    if (best == nullptr) {
        return;
    }
    // The search covers policy, room and level. This adds what concerns the player alone: being in
    // a club already, and the lock after leaving one.
    CheckMayJoin(world, *best);
    PutPlayerIn(world, *best, MEMBER_ROLE);
    *response.mutable_assigned_club() = Shown(world, *best);
}
SANDBOX_CHANGE("autojoin_club", AutojoinClub);

/// The player's own id leaves the club; a leader or co-leader may remove a member of a lower role.
void KickClubMember(World& world, const KickClubMemberRequest& request, KickClubMemberResponse& response) {
    serverproto::Player& player = world.Player();
    RefuseUnless(player.club_role() != INVALID_ROLE, NoClub);
    Club& club = Found(FindClub(world, player.club_id()));
    auto& roster = *club.mutable_roster();
    const auto entry = std::ranges::find_if(
        roster, [&](const ClubRosterEntry& member) { return member.player().id() == request.player_id(); });
    RefuseUnless(entry != roster.end(), NotFound);
    // Removing someone else needs a strictly higher role, so co-leaders cannot remove each other.
    // The comparison relies on the role values rising with rank.
    if (request.player_id() != player.id()) {
        RefuseUnless(player.club_role() > entry->player().club_role(), BadRequest);
        roster.erase(entry);
        *response.mutable_club() = Shown(world, club);
        return;
    }
    // From here on the player leaves. The row goes first, so that neither the choice of an heir
    // nor the test for an empty club sees it; the player's own fields keep the old role and times
    // until they have been read.
    roster.erase(entry);
    LeaveTheWar(world);
    if (player.club_role() == LEADER_ROLE && !roster.empty()) {
        // The highest role inherits, and among equals the one nearest the top of the roster, as
        // `max_element` returns the first of them. A club left by its leader goes to its first
        // co-leader if it has one.
        const auto heir = std::ranges::max_element(roster, {}, [](const ClubRosterEntry& member) {
            return static_cast<int>(member.player().club_role());
        });
        heir->mutable_player()->set_club_role(LEADER_ROLE);
    }
    const uint64_t resetS = world.Constants().JoinClubLockResetTimeS();
    // Must be worked out before the leaving time is overwritten below. A first leaving, or one
    // after the reset time has passed, starts again at level 0.
    const bool isForgotten = player.left_club_timestamp() == 0 ||
                             world.Now() >= Saturating::Add<uint64_t>(player.left_club_timestamp(), resetS);
    // Leaving again within the reset time raises the level by one, and CheckMayJoin then takes the
    // wait from the next entry of its table.
    player.set_join_club_lock_level(
        isForgotten ? 0 : Saturating::Add<uint64_t>(player.join_club_lock_level(), 1));
    player.set_left_club_timestamp(world.Now());
    player.clear_club_id();
    player.clear_club_name();
    player.set_club_avatar_id(0);
    player.set_club_role(INVALID_ROLE);
    // A club without members is removed, found by its address in the list. `club` and `roster`
    // refer to nothing afterwards, so the reply is filled from the player alone.
    if (roster.empty()) {
        auto& clubs = *Clubs(world).mutable_clubs();
        clubs.erase(std::ranges::find_if(clubs, [&](const Club& other) { return &other == &club; }));
    }
    response.mutable_joinlock()->set_left_club_timestamp(player.left_club_timestamp());
    response.mutable_joinlock()->set_join_club_lock_level(player.join_club_lock_level());
}
SANDBOX_CHANGE("kick_club_member", KickClubMember);

/// What each member has given: the sample members a little by their place in the roster, the player nothing
/// yet.
void GetClubContributions(World& world, const GetClubContributionsRequest& request,
                          GetClubContributionsResponse& response) {
    const Club& club = Found(FindClub(world, request.club_id()));
    for (int index = 0; index < club.roster_size(); ++index) {
        const PlayerProfileSimple& member = club.roster(index).player();
        if (member.id() == world.Player().id()) {
            continue;
        }
        ClubMemberContributor& contributor = *response.add_contributors();
        contributor.set_public_id(member.id());
        // From 1 to 11 by place: rows 0, 1 and 2 get 1, 5 and 9, so row 1 shows 50 for the day and
        // 1200 for the season. Nothing is stored, and a member who moves up the roster gets the
        // figures of the new place.
        const auto share = static_cast<uint64_t>((index * 37) % 11 + 1);
        contributor.set_daily_contribution(share * 10);
        contributor.set_seasonal_contribution(share * 240);
        contributor.set_lifetime_contribution(share * 1900);
        contributor.set_seasonal_titans_contribution(share * 3);
        contributor.set_lifetime_titans_contribution(share * 41);
    }
}
SANDBOX_READ("get_club_contributions", GetClubContributions);

// For calls that make no sense without a club: it refuses the call when the player has none.
// FindPlayersClub returns null instead, for the work done on the sandbox's own events.
Club& PlayersClub(World& world) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    return Found(FindClub(world, world.Player().club_id()));
}

// Returns the stored row, so changes made through it are kept. The reference holds until a row is
// erased from the roster.
ClubRosterEntry& Member(Club& club, const std::string& playerId) {
    auto& roster = *club.mutable_roster();
    const auto entry = std::ranges::find_if(
        roster, [&](const ClubRosterEntry& member) { return member.player().id() == playerId; });
    RefuseUnless(entry != roster.end(), NotFound);
    return *entry;
}

void UpdateClub(World& world, const UpdateClubRequest& request, UpdateClubResponse&) {
    Club& club = PlayersClub(world);
    RefuseUnless(club.id() == request.id(), BadRequest);
    RefuseUnless(world.Player().club_role() >= CO_LEADER_ROLE, BadRequest);
    // The request replaces the settings as a whole: a field that it leaves out falls back to its
    // default and does not keep the old value.
    CallOutUnless(IsSoundDescription(request.settings().description()), BadRequest,
                  "no description or one too long");
    *club.mutable_settings() = request.settings();
    // The player carries a copy of the club's crest, set on joining, which has to follow the
    // club's.
    world.Player().set_club_avatar_id(request.settings().avatar_id());
}
SANDBOX_CHANGE("update_club", UpdateClub);

/// A co-leader promoted by the leader takes the lead, and the leader becomes a co-leader.
void PromoteClubMember(World& world, const PromoteClubMemberRequest& request,
                       PromoteClubMemberResponse& response) {
    Club& club = PlayersClub(world);
    serverproto::Player& player = world.Player();
    PlayerProfileSimple& member = *Member(club, request.player_id()).mutable_player();
    // The player must be at least a co-leader and rank above the member. A co-leader can therefore
    // raise ordinary members, and only the leader gets past this with a co-leader.
    RefuseUnless(player.club_role() >= CO_LEADER_ROLE && member.club_role() < player.club_role(), BadRequest);
    // After the check above the player can only be the leader here, so the two swap ranks and the
    // club keeps a single leader.
    if (member.club_role() == CO_LEADER_ROLE) {
        member.set_club_role(LEADER_ROLE);
        // Written on the Player alone; Shown puts the fresh profile into the player's row of the
        // reply.
        player.set_club_role(CO_LEADER_ROLE);
    } else {
        member.set_club_role(CO_LEADER_ROLE);
    }
    *response.mutable_club() = Shown(world, club);
}
SANDBOX_CHANGE("promote_club_member", PromoteClubMember);

void DemoteClubMember(World& world, const DemoteClubMemberRequest& request,
                      DemoteClubMemberResponse& response) {
    Club& club = PlayersClub(world);
    PlayerProfileSimple& member = *Member(club, request.player_id()).mutable_player();
    // The member must hold more than the lowest role and less than the player's. Among member,
    // co-leader and leader, that leaves the leader demoting a co-leader.
    RefuseUnless(world.Player().club_role() > member.club_role() && member.club_role() > MEMBER_ROLE,
                 BadRequest);
    member.set_club_role(MEMBER_ROLE);
    *response.mutable_club() = Shown(world, club);
}
SANDBOX_CHANGE("demote_club_member", DemoteClubMember);

// Copies the names, levels and avatars as they are now, so an invite does not follow later
// changes. Passing the same profile as `to` and `from` makes it a request to join, as AskToJoin
// does.
ClubInvite MakeInvite(const Club& club, const PlayerProfileSimple& to, const PlayerProfileSimple& from,
                      uint64_t now) {
    ClubInvite invite;
    invite.set_club_id(club.id());
    invite.set_club_name(club.name());
    invite.set_club_avatar_id(club.settings().avatar_id());
    invite.set_player_id(to.id());
    invite.set_player_avatar_id(to.avatar_id());
    invite.set_player_username(to.username());
    invite.set_player_level(to.level());
    invite.set_sender_id(from.id());
    invite.set_sender_avatar_id(from.avatar_id());
    invite.set_sender_username(from.username());
    invite.set_sender_level(from.level());
    invite.set_timestamp(now);
    return invite;
}

/// Two made-up players ask to join a club that the player has just founded.
void AskToJoin(World& world, const Club& club) {
    constexpr std::array APPLICANTS{std::pair{"Marigold", 14}, std::pair{"Thistle", 9}};
    // The first applicant asked ten minutes ago and the second twenty. Both ids are fixed, so each
    // club that gets these requests gets them from the same two players; the invites differ by
    // club id.
    for (size_t index = 0; index < APPLICANTS.size(); ++index) {
        PlayerProfileSimple applicant;
        applicant.set_id(SamplePlayerId("APLC", index + 1));
        applicant.set_username(APPLICANTS[index].first);
        applicant.set_level(static_cast<uint64_t>(APPLICANTS[index].second));
        applicant.set_avatar_id(world.Player().avatar_id());
        *Invites(world).Add() = MakeInvite(club, applicant, applicant, world.Now() - (index + 1) * 600);
    }
}

void ApproveInviteToClub(World& world, const ApproveClubInviteRequest& request,
                         ApproveClubInviteResponse& response) {
    // Serves both directions: the player accepts an invitation to them, or lets an applicant into
    // their own club. The invite must exist either way.
    auto& invites = Invites(world);
    const auto invite = std::ranges::find_if(invites, [&](const ClubInvite& entry) {
        return entry.club_id() == request.club_id() && entry.player_id() == request.player_id();
    });
    RefuseUnless(invite != invites.end(), NotFound);
    Club& club = Found(FindClub(world, request.club_id()));
    if (request.player_id() == world.Player().id()) {
        CheckMayJoin(world, club);
        // Removes all invites to the player, this one included. `invite` must not be used after
        // this.
        PutPlayerIn(world, club, MEMBER_ROLE);
    } else {
        // An applicant can be let in only to the player's own club, and only by a role that may
        // manage its invites.
        RefuseUnless(world.Player().club_id() == club.id() &&
                         ClubExtensions::AllowsManagingInvites(world.Player().club_role()),
                     BadRequest);
        RefuseUnless(!IsFull(world, club), ClubIsFull);
        // The applicant has no stored profile, so the new row is filled from what the invite
        // carries.
        ClubRosterEntry& entry = *club.add_roster();
        PlayerProfileSimple& member = *entry.mutable_player();
        member.set_id(invite->player_id());
        member.set_username(invite->player_username());
        member.set_level(invite->player_level());
        member.set_avatar_id(invite->player_avatar_id());
        member.set_club_id(club.id());
        member.set_club_name(club.name());
        member.set_club_role(MEMBER_ROLE);
        entry.set_joined_timestamp(world.Now());
        entry.set_last_login_timestamp(world.Now());
        // Last of the steps that use the invite, because the row above is read from it and the
        // iterator is dead once it is erased.
        invites.erase(invite);
    }
    *response.mutable_club() = Shown(world, club);
}
SANDBOX_CHANGE("approve_invite_to_club", ApproveInviteToClub);

/// The player turns down an invitation to them, or, where their role lets them answer the club's requests, a
/// request to join their own club.
void RejectInviteToClub(World& world, const RejectClubInviteRequest& request, RejectClubInviteResponse&) {
    const serverproto::Player& player = world.Player();
    // Turning down an invitation to oneself needs no club and no role; answering for the club
    // needs both.
    if (request.player_id() != player.id()) {
        RefuseUnless(player.club_id() == request.club_id() &&
                         ClubExtensions::AllowsManagingInvites(player.club_role()),
                     BadRequest);
    }
    auto& invites = Invites(world);
    const auto invite = std::ranges::find_if(invites, [&](const ClubInvite& entry) {
        return entry.club_id() == request.club_id() && entry.player_id() == request.player_id();
    });
    RefuseUnless(invite != invites.end(), NotFound);
    invites.erase(invite);
}
SANDBOX_CHANGE("reject_invite_to_club", RejectInviteToClub);

// One reward step of an activity. The key is the end of the name of its description text, and the
// required value is what has to be reached for the reward.
struct SampleTier {
    std::string_view Key;
    uint64_t Required;
    uint64_t RewardItem;
    uint64_t RewardCount;
};

// The name is more than a label: it forms the text keys, picks the player's count from
// ClubActivityDoneToday, and as "DONATE" switches to the donation count.
struct SampleActivity {
    std::string_view Name;
    uint64_t SortOrder;
    uint64_t DeepLink;
    std::vector<SampleTier> Tiers;
};

/// The day's activities of the player's club: the members have done some of each already, and the player what
/// they did today: the battles that each counts, and what they gave club mates.
void ClubActivities(World& world, const ClubActivitiesRequest&, ClubActivitiesResponse& response) {
    const Club& club = PlayersClub(world);
    constexpr uint64_t GEMS = 2;
    constexpr uint64_t GOLD = 1;
    constexpr uint64_t CLUB_COINS = 5;
    constexpr uint64_t CAMPAIGN = 3;
    constexpr uint64_t PVP = 11;
    // The reply keeps the order of this table, while the order number of each row says how to sort
    // it: CAMPAIGN stands second here but has the number 1.
    const std::vector<SampleActivity> activities{
        {"ARENA", 2, PVP, {{"1", 10, GOLD, 500}, {"2", 40, GEMS, 20}}},
        {"CAMPAIGN", 1, CAMPAIGN, {{"1", 20, GOLD, 1000}, {"2", 60, CLUB_COINS, 50}, {"3", 150, GEMS, 50}}},
        {"DONATE", 3, 0, {{"1", 15, CLUB_COINS, 30}}},
    };
    for (const SampleActivity& sample : activities) {
        ClubActivity& activity = *response.add_activities();
        activity.set_sort_order(sample.SortOrder);
        activity.set_deep_link_location(sample.DeepLink);
        for (const SampleTier& sampleTier : sample.Tiers) {
            ClubActivityTier& tier = *activity.add_tiers();
            // All tiers of an activity share one name key, and the description key ends in the
            // tier's own: "CLUB_ACTIVITY_ARENA_NAME" and "CLUB_ACTIVITY_ARENA_2" for the second
            // arena tier.
            tier.set_name("CLUB_ACTIVITY_" + std::string(sample.Name) + "_NAME");
            tier.set_description("CLUB_ACTIVITY_" + std::string(sample.Name) + "_" +
                                 std::string(sampleTier.Key));
            tier.set_required_value(sampleTier.Required);
            ItemCount& reward = *tier.add_rewards();
            reward.set_item_id(sampleTier.RewardItem);
            reward.set_count(sampleTier.RewardCount);
            reward.set_guaranteed(true);
        }
        for (int index = 0; index < club.roster_size(); ++index) {
            const PlayerProfileSimple& member = club.roster(index).player();
            // Leaves out one member in three, a different third as the order number changes, so
            // that some have done nothing. For ARENA, with the number 2, these are rows 1, 4, 7
            // and so on. The player's row is left out because their real count follows below.
            if (member.id() == world.Player().id() || (index + static_cast<int>(sample.SortOrder)) % 3 == 0) {
                continue;
            }
            ClubActivityPlayer& player = *activity.add_players();
            player.set_public_id(member.id());
            // From 1 to 9, fixed by row and activity: row 2 in ARENA gives (14 + 6) % 9 + 1 = 3.
            player.set_current_value(
                static_cast<uint64_t>((index * 7 + static_cast<int>(sample.SortOrder) * 3) % 9 + 1));
        }
        const int64_t given = sample.Name == "DONATE"
                                  ? world.DailyNumber(DONATIONS_TODAY)
                                  : static_cast<int64_t>(ClubActivityDoneToday(world, sample.Name));
        // A player who has done nothing today gets no row at all, rather than one with a zero.
        if (given > 0) {
            ClubActivityPlayer& player = *activity.add_players();
            player.set_public_id(world.Player().id());
            player.set_current_value(static_cast<uint64_t>(given));
        }
    }
    response.set_reset_timestamp(world.DayEnd());
}
SANDBOX_READ("club_activities", ClubActivities);

/// What four club mates ask for: an item each for the first two, and help for the other two. `idSuffix` tells
/// one day's requests from another's.
void PostMatesRequests(World& world, Club& club, const std::array<const PlayerProfileSimple*, 4>& mates,
                       const std::string& idSuffix) {
    constexpr uint64_t ABILITY_PAGE = 43;
    constexpr uint64_t ITEM_REQUEST_HOURS = 8;
    const uint64_t now = world.Now();
    for (int index = 0; index < 2; ++index) {
        ClubItemRequest& request = *club.add_item_requests();
        // Ids are built from the club, the place and the suffix, such as "sandbox-club-1-item-1".
        // DonateClubItem finds a request by this id alone, so two in the same club must not share
        // one.
        request.set_id(club.id() + "-item-" + std::to_string(index + 1) + idSuffix);
        request.set_item_id(ABILITY_PAGE);
        // The first request stands at 1 of 5 and the second at 2 of 3, so a single gift completes
        // the second.
        request.set_donation_capacity(index == 0 ? 5 : 3);
        request.set_donation_count(index == 0 ? 1 : 2);
        *request.mutable_owner() = *mates[static_cast<size_t>(index)];
        request.set_created(now - static_cast<uint64_t>(index + 1) * 1800);
        // The first runs out in eight hours and the second in seven.
        request.set_expiry(now + ITEM_REQUEST_HOURS * 3600 - static_cast<uint64_t>(index) * 3600);
    }
    constexpr std::array TYPES{CLUB_SUPPORT_REQUEST_PVE_ENERGY, CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH};
    for (size_t index = 0; index < TYPES.size(); ++index) {
        ClubSupportRequest& request = *club.add_support_requests();
        request.set_id(club.id() + "-support-" + std::to_string(index + 1) + idSuffix);
        request.set_request_type(TYPES[index]);
        *request.mutable_owner() = *mates[index + 2];
        request.set_created_timestamp(static_cast<int64_t>(now) - 600);
        // The first stands for six hours and the second for six and a half.
        request.set_expiry_timestamp(static_cast<int64_t>(now + 6 * 3600 + index * 1800));
        request.set_state(CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED);
    }
}

/// What club mates of a sample club ask for when the player joins it.
void AddMembersRequests(World& world, Club& club) {
    // Does nothing if the club still holds any request, even a run-out one, or if it has fewer
    // than five members, since rows 1 to 4 are read below. That also covers a club that the player
    // has just founded, whose roster is empty at this point.
    if (club.item_requests_size() > 0 || club.support_requests_size() > 0 || club.roster_size() < 5) {
        return;
    }
    PostMatesRequests(world, club,
                      {&club.roster(1).player(), &club.roster(2).player(), &club.roster(3).player(),
                       &club.roster(4).player()},
                      "");
}

// How many items the player may give in a day, by their level. Without a table the answer is 0,
// and DonateClubItem then accepts nothing.
uint64_t DonationsPerDay(World& world) {
    const auto& table = OrEmpty(world.Constants().PlayerLevelTable());
    const auto levels = table.Levels();
    if (levels == nullptr || levels->size() == 0) {
        return 0;
    }
    // The level is itself the row number, held at the last row: in a table of 60 rows, level 75
    // reads row 59. The size was tested above, so the subtraction cannot wrap.
    const auto level = static_cast<uint32_t>(std::min<uint64_t>(world.Player().level(), levels->size() - 1));
    return levels->Get(level)->ClubItemDonationDailyLimit();
}

/// When the player may next ask their club for an item: once their last request has run out.
constexpr const char* NEXT_ITEM_REQUEST = "clubs.next_item_request";

/// How many of an item the player may ask for at once, by their level.
uint64_t ItemRequestCapacity(World& world) {
    // Looked up in the same table and with the same limit as DonationsPerDay. A result of 0 makes
    // RequestClubItem refuse.
    const auto& table = OrEmpty(world.Constants().PlayerLevelTable());
    const auto levels = table.Levels();
    if (levels == nullptr || levels->size() == 0) {
        return 0;
    }
    const auto level = static_cast<uint32_t>(std::min<uint64_t>(world.Player().level(), levels->size() - 1));
    return levels->Get(level)->ClubItemRequestCapacity();
}

void HomeClubDonations(World& world, const HomeClubDonationsRequest&, HomeClubDonationsResponse& response) {
    // The home screen gets an empty reply for a player without a club, where PlayersClub would
    // refuse the call.
    if (world.Player().club_role() == INVALID_ROLE) {
        return;
    }
    Club& club = PlayersClub(world);
    *response.mutable_item_requests() = club.item_requests();
    *response.mutable_support_requests() = club.support_requests();
    // Works on the lists of the reply; the stored requests stay as they are.
    LeaveOpenRequests(world, *response.mutable_item_requests(), *response.mutable_support_requests());
    response.set_next_item_request_timestamp(static_cast<uint64_t>(world.Number(NEXT_ITEM_REQUEST)));
    const int64_t given = world.DailyNumber(DONATIONS_TODAY);
    // Subtracted as signed numbers, so that having given more than the present limit allows comes
    // out as 0: a limit of 3 with 5 given is -2, which as an unsigned number would be huge.
    response.set_item_donations_remaining(
        static_cast<uint32_t>(std::max<int64_t>(0, static_cast<int64_t>(DonationsPerDay(world)) - given)));
    response.set_item_donations_reset_timestamp(world.DayEnd());
}
SANDBOX_READ("home_club_donations", HomeClubDonations);

/// Posts the player's request for an item that club mates may give, which stands for the lifespan of the
/// constants. Until it has run out, the player cannot ask again.
void RequestClubItem(World& world, const RequestClubItemRequest& request, RequestClubItemResponse& response) {
    Club& club = PlayersClub(world);
    CallOutUnless(world.ItemDef(request.item_id()).CanBeDonated(), BadRequest, "the item cannot be donated");
    const uint64_t now = world.Now();
    // A reference to the stored time, which is moved on below once the request is posted. It
    // belongs to the player and not to the club, so changing clubs does not shorten the wait.
    int64_t& next = world.Number(NEXT_ITEM_REQUEST);
    // Asking is allowed from the very second in which the last request runs out, the same second
    // from which that one is no longer shown.
    RefuseUnless(static_cast<uint64_t>(next) <= now, BadRequest);
    const uint64_t capacity = ItemRequestCapacity(world);
    RefuseUnless(capacity > 0, BadRequest);
    const uint64_t lifespanS = uint64_t{world.Constants().ClubItemRequestLifespanHours()} * 3600;
    // The player's last one, run out by now, makes way.
    auto& requests = *club.mutable_item_requests();
    requests.erase(
        std::remove_if(requests.begin(), requests.end(),
                       [&](const ClubItemRequest& item) { return item.owner().id() == world.Player().id(); }),
        requests.end());
    ClubItemRequest& posted = *club.add_item_requests();
    // The time in the id tells the player's requests apart. SendTheGifts builds the id of its
    // inbox message from it, so a later request gets a message of its own.
    posted.set_id(club.id() + "-item-" + world.Player().id() + "-" + std::to_string(now));
    posted.set_item_id(request.item_id());
    posted.set_donation_capacity(capacity);
    *posted.mutable_owner() = SelfProfile(world);
    posted.set_created(now);
    posted.set_expiry(now + lifespanS);
    next = static_cast<int64_t>(now + lifespanS);
    *response.mutable_request() = posted;
    response.set_next_club_item_request_timestamp(now + lifespanS);
}
SANDBOX_CHANGE("request_club_item", RequestClubItem);

void DonateClubItem(World& world, const DonateClubItemRequest& request, DonateClubItemResponse& response) {
    Club& club = PlayersClub(world);
    auto& requests = *club.mutable_item_requests();
    const auto found = std::ranges::find_if(
        requests, [&](const ClubItemRequest& item) { return item.id() == request.request_id(); });
    // One that has run out is no longer shown, and takes nothing more.
    RefuseUnless(found != requests.end() && found->expiry() > world.Now(), NotFound);
    CallOutUnless(found->owner().id() != world.Player().id(), BadRequest, "the player's own request");
    RefuseUnless(found->donation_count() < found->donation_capacity(), ClubDonationFulfilled);
    // A reference to today's count, raised further down. The limit is tested before the item is
    // taken, so a donation over the limit costs nothing.
    int64_t& given = world.DailyNumber(DONATIONS_TODAY);
    CallOutUnless(static_cast<uint64_t>(given) < DonationsPerDay(world), BadRequest,
                  "no donations left today");
    ++given;
    // Each call gives one item. What the player pays here and the reward granted below go into the
    // same inventory change of the reply.
    Take(world, response.mutable_inventory_delta(), found->item_id(), 1);
    found->set_donation_count(found->donation_count() + 1);
    // The donor's count in the roster, which the club's page shows and sorts by.
    ClubRosterEntry& donor = Member(club, world.Player().id());
    donor.set_donation_count(donor.donation_count() + 1);
    ++world.Number(DONATIONS_EVER);
    const auto& table = OrEmpty(world.Constants().PlayerLevelTable());
    // The reward depends on the player's level, read from the same table and with the same limit
    // as DonationsPerDay. A level without rewards simply grants none.
    if (const auto levels = table.Levels(); levels != nullptr && levels->size() > 0) {
        const auto level =
            static_cast<uint32_t>(std::min<uint64_t>(world.Player().level(), levels->size() - 1));
        if (const auto rewards = levels->Get(level)->ClubItemDonationRewards()) {
            Grant(world, response.mutable_inventory_delta(),
                  Gamedata::TableList<Gamedata::ItemCount>(rewards));
        }
    }
    // A complete request leaves the list, so its owner is not offered more. This is the last step
    // because `found` no longer points at anything after the erase.
    if (found->donation_count() >= found->donation_capacity()) {
        requests.erase(found);
    }
}
SANDBOX_CHANGE("donate_club_item", DonateClubItem);

void FulfillClubSupport(World& world, const FulfillClubSupportRequest& request,
                        FulfillClubSupportResponse& response) {
    Club& club = PlayersClub(world);
    auto& requests = *club.mutable_support_requests();
    const auto found = std::ranges::find_if(
        requests, [&](const ClubSupportRequest& support) { return support.id() == request.request_id(); });
    // A request that is gone, has been answered or has run out gets the same answer.
    RefuseUnless(found != requests.end() && found->state() == CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED &&
                     found->expiry_timestamp() > static_cast<int64_t>(world.Now()),
                 NotFound);
    CallOutUnless(found->owner().id() != world.Player().id(), BadRequest, "the player's own request");
    requests.erase(found);
    // The next help is possible from now on, so there is no pause between two; the player's own
    // field is set to match the reply.
    response.set_next_fulfill_available_timestamp(static_cast<int64_t>(world.Now()));
    world.Player().set_club_support_fulfill_cooldown_expire_timestamp(static_cast<int64_t>(world.Now()));
}
SANDBOX_CHANGE("fulfill_club_support", FulfillClubSupport);

void FulfillAllClubSupport(World& world, const FulfillAllClubSupportRequest&,
                           FulfillAllClubSupportResponse&) {
    Club& club = PlayersClub(world);
    auto& requests = *club.mutable_support_requests();
    const std::string& playerId = world.Player().id();
    // Clears the requests of all others and keeps the player's own, which ClaimOwnSupport still
    // has to find.
    requests.erase(
        std::remove_if(requests.begin(), requests.end(),
                       [&](const ClubSupportRequest& support) { return support.owner().id() != playerId; }),
        requests.end());
}
SANDBOX_CHANGE("fulfill_all_club_support", FulfillAllClubSupport);

/// How long a request for support stands, like those of the sample club mates.
constexpr int64_t SUPPORT_REQUEST_S = 6 * 3600;

/// The player's own request of that kind in their club that still stands, or null: the player has at most one
/// of each.
const ClubSupportRequest* OwnSupportRequest(World& world, const Club& club, ClubSupportRequestType type) {
    // The state is not looked at: a fulfilled or claimed request counts as standing until it runs
    // out, so RequestClubSupport refuses another of its kind until then. The pointer leads into
    // the club's list and must be used before that list changes.
    const auto& requests = club.support_requests();
    const auto own = std::ranges::find_if(requests, [&](const ClubSupportRequest& support) {
        return support.request_type() == type && support.owner().id() == world.Player().id() &&
               support.expiry_timestamp() > static_cast<int64_t>(world.Now());
    });
    return own != requests.end() ? &*own : nullptr;
}

void GetPlayerClubSupportStatus(World& world, const GetPlayerClubSupportStatusRequest& request,
                                GetPlayerClubSupportStatusResponse& response) {
    if (world.Player().club_role() == INVALID_ROLE) {
        return;
    }
    if (const ClubSupportRequest* own =
            OwnSupportRequest(world, PlayersClub(world), request.support_request_type())) {
        *response.mutable_support_request() = *own;
    }
}
SANDBOX_READ("get_player_club_support_status", GetPlayerClubSupportStatus);

/// The player's new request of that kind, unfulfilled; one that has run out makes way for it.
ClubSupportRequest& PostSupportRequest(World& world, Club& club, ClubSupportRequestType type) {
    const auto now = static_cast<int64_t>(world.Now());
    auto& requests = *club.mutable_support_requests();
    // Removes the player's request of this kind whatever its state or age, which keeps them at one
    // of each. RequestClubSupport checks beforehand that none is standing; PostAnsweredSupport
    // simply replaces it.
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [&](const ClubSupportRequest& support) {
                                      return support.request_type() == type &&
                                             support.owner().id() == world.Player().id();
                                  }),
                   requests.end());
    ClubSupportRequest& posted = *club.add_support_requests();
    // Has no time in it, so the id returns with the next request of the same kind. It stays unique
    // in the club because the old one has just been removed.
    posted.set_id(club.id() + "-support-" + world.Player().id() + "-" + std::to_string(type));
    posted.set_request_type(type);
    *posted.mutable_owner() = SelfProfile(world);
    posted.set_created_timestamp(now);
    posted.set_expiry_timestamp(now + SUPPORT_REQUEST_S);
    posted.set_state(CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED);
    // The stored request, so that PostAnsweredSupport can change its state after posting.
    return posted;
}

/// The kinds of help that a screen asks for, which a VIP asks for all at once.
constexpr std::array SUPPORT_KINDS{CLUB_SUPPORT_REQUEST_PVE_ENERGY,
                                   CLUB_SUPPORT_REQUEST_GRAND_ENERGY,
                                   CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT,
                                   CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT,
                                   CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH,
                                   CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT};

/// Posts the player's request to their club, where it waits for a club mate. A VIP's request asks for every
/// kind of help that the player has no request of yet, as the VIP's button says.
void RequestClubSupport(World& world, const RequestClubSupportRequest& request,
                        RequestClubSupportResponse& response) {
    const ClubSupportRequestType type = request.support_request_type();
    // An enum field in proto3 keeps numbers that the definition does not know, so the value has to
    // be tested before it is used.
    CallOutUnless(ClubSupportRequestType_IsValid(type) && type != CLUB_SUPPORT_REQUEST_INVALID, BadRequest,
                  "no such kind of support");
    Club& club = PlayersClub(world);
    CallOutUnless(OwnSupportRequest(world, club, type) == nullptr, BadRequest,
                  "a request of that kind is open");
    *response.mutable_support_request() = PostSupportRequest(world, club, type);
    *response.add_support_requests() = response.support_request();
    // Without a running VIP time the reply holds just the one request, both in its single field
    // and as the only entry of the list.
    if (world.Player().vip_expire_timestamp() <= world.Now()) {
        return;
    }
    for (const ClubSupportRequestType kind : SUPPORT_KINDS) {
        // Kinds that already have a standing request are passed over, and the list of the reply
        // holds just the newly posted ones, with the kind that was asked for in front.
        if (kind != type && OwnSupportRequest(world, club, kind) == nullptr) {
            *response.add_support_requests() = PostSupportRequest(world, club, kind);
        }
    }
}
SANDBOX_CHANGE("request_club_support", RequestClubSupport);

/// The club mates answer the player's own requests as they come by: one of them gives an item to a request
/// this often, in turn, until it is complete, and one helps with a request for support this long after it
/// went up.
constexpr uint64_t MATE_GIFT_INTERVAL_S = 20 * 60;
constexpr int64_t MATE_HELP_DELAY_S = 10 * 60;
/// What the mates gave reaches the player in the inbox, kept this long, once the request is complete or has
/// run out.
constexpr uint64_t GIFTS_KEPT_DAYS = 10;
constexpr uint64_t GIFTS_TEMPLATE = 4;

/// The club mates' gifts for one of the player's requests, each mate's name and what they gave, with the
/// items attached.
void SendTheGifts(World& world, const ClubItemRequest& request,
                  const std::vector<const ClubRosterEntry*>& mates, uint64_t sentAt) {
    // Gifts whose time in the inbox would already be over are not sent. This happens when the
    // player comes back more than ten days after the request ended.
    if (sentAt + GIFTS_KEPT_DAYS * DAY_S <= world.Now()) {
        return;
    }
    InboxMessage& message = SendToInbox(world, "club-request-" + request.id(), "", GIFTS_KEPT_DAYS);
    message.set_template_id(GIFTS_TEMPLATE);
    message.set_subject_key("CLUB_INBOX_MESSAGE_SUBJECT_ITEM_REQUEST_FULFILLED");
    message.set_body_key("CLUB_INBOX_MESSAGE_BODY_ITEM_REQUEST_FULFILLED");
    message.set_sender_key("INBOX_SENDER_CLUB");
    // Both times count from the moment when the gifts were ready and not from now: a player who
    // returns three days later has seven days left to collect them.
    message.set_sent_timestamp(sentAt);
    message.set_expiry_timestamp(sentAt + GIFTS_KEPT_DAYS * DAY_S);
    const std::string itemName = TextInSignInLanguage(world, Str(world.ItemDef(request.item_id()).NameKey()));
    const uint64_t count = request.donation_count();
    // With fewer gifts than mates, those after the last gift gave nothing and are not named.
    for (size_t mate = 0; mate < mates.size() && mate < count; ++mate) {
        // The gifts went round the mates in turn.
        const uint64_t given = (count - mate + mates.size() - 1) / mates.size();
        // The parameters go in pairs, name and then gift, so the two lines have to stay together
        // and in this order.
        message.add_additional_parameters(mates[mate]->player().username());
        message.add_additional_parameters(fmt::format("{} × {}", given, itemName));
    }
    // One attachment carries the total, while the text above says who gave how much.
    InventoryItem& attachment = *message.add_attachments();
    attachment.set_id(request.item_id());
    attachment.set_count(static_cast<int64_t>(count));
}

/// What the club mates have done since about the player's own requests: help given where it was asked for,
/// and the items given to a request, which reach the player once it is complete or has run out. What time
/// brings, as mates on a live server would have done it.
void MatesAnswer(World& world) {
    // Works out from the timestamps what should have happened by now, so it does not matter how
    // long ago the last call was. Running it twice in the same second changes nothing the second
    // time.
    Club* club = FindPlayersClub(world);
    if (club == nullptr) {
        return;
    }
    const std::string& self = world.Player().id();
    std::vector<const ClubRosterEntry*> mates;
    for (const ClubRosterEntry& entry : club->roster()) {
        if (entry.player().id() != self) {
            mates.push_back(&entry);
        }
    }
    // Nobody can answer in a club of one, and the turn-taking below divides by the number of
    // mates.
    if (mates.empty()) {
        return;
    }
    const auto now = static_cast<int64_t>(world.Now());
    for (ClubSupportRequest& support : *club->mutable_support_requests()) {
        // The moment when help comes, ten minutes after the request went up. It must lie before
        // the request runs out, and is judged by that moment and not by the time of this call.
        const int64_t helped = support.created_timestamp() + MATE_HELP_DELAY_S;
        if (support.owner().id() == self && support.state() == CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED &&
            helped <= now && helped < support.expiry_timestamp()) {
            support.set_state(CLUB_SUPPORT_REQUEST_STATE_FULFILLED);
        }
    }
    auto& items = *club->mutable_item_requests();
    // Goes backwards because finished requests are deleted on the way, which moves up just those
    // that have been dealt with.
    for (int index = items.size() - 1; index >= 0; --index) {
        ClubItemRequest& request = *items.Mutable(index);
        if (request.owner().id() != self) {
            continue;
        }
        // Gifts stop when the request runs out, however late this is looked at.
        const uint64_t until = std::min(world.Now(), request.expiry());
        // One gift for each full 20 minutes, up to what was asked for: after 50 minutes, 3000 /
        // 1200 gives 2. The comparison first keeps the unsigned subtraction from wrapping.
        const uint64_t due =
            until > request.created()
                ? std::min(request.donation_capacity(), (until - request.created()) / MATE_GIFT_INTERVAL_S)
                : 0;
        // Counts only the gifts that came since the last look, and goes on in the round where it
        // stopped: with three mates and four gifts made, gift 4 falls to the second mate. Counting
        // from zero would credit earlier gifts again.
        for (uint64_t gift = request.donation_count(); gift < due; ++gift) {
            ClubRosterEntry& mate = Member(*club, mates[gift % mates.size()]->player().id());
            mate.set_donation_count(mate.donation_count() + 1);
        }
        request.set_donation_count(std::max(request.donation_count(), due));
        const bool isComplete = request.donation_count() >= request.donation_capacity();
        if (!isComplete && request.expiry() > world.Now()) {
            continue;
        }
        // A request that ran out without a single gift disappears without a message.
        if (request.donation_count() > 0) {
            SendTheGifts(world, request, mates,
                         isComplete ? request.created() + request.donation_capacity() * MATE_GIFT_INTERVAL_S
                                    : request.expiry());
        }
        // Deleted after the gifts are sent, since `request` refers to this entry.
        items.DeleteSubrange(index, 1);
    }
}
SANDBOX_ON(BeforeCall, MatesAnswer);

/// A new day: the club mates' requests that have run out are gone, and once none of theirs stands they ask
/// again, as they did when the player joined.
void MatesAskAgain(World& world) {
    Club* club = FindPlayersClub(world);
    if (club == nullptr) {
        return;
    }
    const std::string& self = world.Player().id();
    const uint64_t now = world.Now();
    auto& items = *club->mutable_item_requests();
    // The player's own requests are left alone, even run-out ones: MatesAnswer removes those and
    // sends the gifts that belong to them.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const ClubItemRequest& item) {
                                   return item.owner().id() != self && item.expiry() <= now;
                               }),
                items.end());
    auto& supports = *club->mutable_support_requests();
    supports.erase(std::remove_if(supports.begin(), supports.end(),
                                  [&](const ClubSupportRequest& support) {
                                      return support.owner().id() != self &&
                                             support.expiry_timestamp() <= static_cast<int64_t>(now);
                                  }),
                   supports.end());
    // Looked at after the clearing, over both lists: a single request of a mate that still stands
    // keeps new ones from being posted.
    const bool isAsking =
        std::ranges::any_of(items, [&](const ClubItemRequest& item) { return item.owner().id() != self; }) ||
        std::ranges::any_of(supports,
                            [&](const ClubSupportRequest& support) { return support.owner().id() != self; });
    std::vector<const PlayerProfileSimple*> mates;
    for (const ClubRosterEntry& entry : club->roster()) {
        if (entry.player().id() != self) {
            mates.push_back(&entry.player());
        }
    }
    constexpr size_t ASKING_MATES = 4;
    // PostMatesRequests needs four owners, so a smaller club asks for nothing.
    if (isAsking || mates.size() < ASKING_MATES) {
        return;
    }
    // Takes the first four rows that are not the player's, so the leader can be among them, unlike
    // on joining. The start of the day in the ids keeps them apart from those of earlier days.
    PostMatesRequests(world, *club, {mates[0], mates[1], mates[2], mates[3]},
                      "-" + std::to_string(world.DayStart()));
}
SANDBOX_ON(NewDay, MatesAskAgain);

/// Two crests to choose from when founding a club.
void GiveStartingCrests(World& world) {
    SetCount(world, FIRST_CREST_ID, 1);
    SetCount(world, FIRST_CREST_ID + 1, 1);
}
SANDBOX_ON(NewPlayer, GiveStartingCrests);

}  // namespace

// Only marks the help as claimed; giving the player what it is worth is left to the caller. The
// request stays in the list until it is replaced, so a second claim finds it claimed and is turned
// away.
void ClaimOwnSupport(World& world, ClubSupportRequestType type) {
    Club& club = PlayersClub(world);
    auto& requests = *club.mutable_support_requests();
    // Leaves the expiry out of the search, so that a request which has run out gets its own answer
    // below and is not reported as missing.
    const auto own = std::ranges::find_if(requests, [&](const ClubSupportRequest& support) {
        return support.request_type() == type && support.owner().id() == world.Player().id();
    });
    CallOutUnless(own != requests.end(), BadRequest, "no request of that kind");
    CallOutUnless(own->state() == CLUB_SUPPORT_REQUEST_STATE_FULFILLED, BadRequest,
                  own->state() == CLUB_SUPPORT_REQUEST_STATE_CLAIMED ? "the help has been claimed"
                                                                     : "no club mate has helped yet");
    // A request may run out while its owner looks at it.
    RefuseUnless(own->expiry_timestamp() > static_cast<int64_t>(world.Now()), NotFound,
                 "the request has run out");
    own->set_state(CLUB_SUPPORT_REQUEST_STATE_CLAIMED);
}

uint64_t LifetimeDonations(World& world) {
    return static_cast<uint64_t>(std::max<int64_t>(world.Number(DONATIONS_EVER), 0));
}

void JoinFirstSampleClub(World& world) {
    // Goes past CheckMayJoin, so level, room and lock are not asked about. The player must be in
    // no club beforehand, or they would stand in two rosters.
    PutPlayerIn(world, Found(FindClub(world, "sandbox-club-1")), MEMBER_ROLE);
}

void LeaveEveryClub(World& world) {
    serverproto::Player& player = world.Player();
    // Goes through all rosters instead of trusting the club id on the player, so a row left in any
    // club goes as well. Unlike leaving through KickClubMember, it names no heir and keeps a club
    // that has become empty.
    for (Club& club : *Clubs(world).mutable_clubs()) {
        auto& roster = *club.mutable_roster();
        roster.erase(
            std::remove_if(roster.begin(), roster.end(),
                           [&](const ClubRosterEntry& entry) { return entry.player().id() == player.id(); }),
            roster.end());
    }
    player.clear_club_id();
    player.clear_club_name();
    player.clear_club_avatar_id();
    player.set_club_role(INVALID_ROLE);
    // Zero takes away the wait for the next club, where an ordinary leaving would start one.
    player.set_left_club_timestamp(0);
}

void LeadFirstSampleClub(World& world) {
    // Comes first, so that the player has no row left in any club when PutPlayerIn adds the new
    // one.
    LeaveEveryClub(world);
    Club& club = Found(FindClub(world, "sandbox-club-1"));
    // The present leader steps down before the player comes in as leader, so that the club has
    // just one.
    for (ClubRosterEntry& entry : *club.mutable_roster()) {
        if (entry.player().club_role() == LEADER_ROLE) {
            entry.mutable_player()->set_club_role(CO_LEADER_ROLE);
        }
    }
    PutPlayerIn(world, club, LEADER_ROLE);
    // Old invites of the club go before the two applicants ask again; otherwise each call would
    // add the same two once more.
    auto& invites = Invites(world);
    invites.erase(std::remove_if(invites.begin(), invites.end(),
                                 [&](const ClubInvite& invite) { return invite.club_id() == club.id(); }),
                  invites.end());
    AskToJoin(world, club);
}

void MemberLeavesTheClub(World& world, const std::string& memberId) {
    Club* club = FindPlayersClub(world);
    // Does nothing for the player's own id, as their leaving also has to reset the fields on the
    // player. An id that is not in the roster is passed over in silence too.
    if (club == nullptr || memberId == world.Player().id()) {
        return;
    }
    auto& roster = *club->mutable_roster();
    const auto entry = std::ranges::find_if(
        roster, [&](const ClubRosterEntry& member) { return member.player().id() == memberId; });
    if (entry != roster.end()) {
        roster.erase(entry);
    }
}

void PostAnsweredSupport(World& world, ClubSupportRequestType type) {
    // Posts and answers in one step, replacing any request of that kind, so that ClaimOwnSupport
    // can follow at once without the ten minutes' wait.
    PostSupportRequest(world, PlayersClub(world), type).set_state(CLUB_SUPPORT_REQUEST_STATE_FULFILLED);
}

// For callers that can do without the club: an unknown id gives an empty result and no refused
// call. The club is a copy, so changing it leaves the record alone.
std::optional<Club> ClubShown(World& world, const std::string& clubId) {
    const Club* club = FindClub(world, clubId);
    return club == nullptr ? std::nullopt : std::optional<Club>(Shown(world, *club));
}

std::vector<Club> RivalClubs(World& world, size_t count) {
    std::vector<Club> rivals;
    // Takes the clubs in the order of the record and leaves out the player's own. If there are
    // fewer than `count`, the result is shorter, so callers must go by its size.
    for (const Club& club : Clubs(world).clubs()) {
        if (rivals.size() == count) {
            break;
        }
        if (club.id() != world.Player().club_id()) {
            rivals.push_back(Shown(world, club));
        }
    }
    return rivals;
}

std::string SampleMemberId(int clubIndex, int index) {
    // The club at index 2 and the member at index 3 give the number 20003. MakeMember writes these
    // ids into the rosters, so a change here no longer matches rosters that are already stored.
    return SamplePlayerId(
        "C", static_cast<uint64_t>(clubIndex) * MEMBERS_PER_CLUB_ID + static_cast<uint64_t>(index));
}

std::optional<ClubRosterEntry> ClubMember(World& world, const std::string& playerId) {
    // The player is left out although they may have a row, so this finds other members only.
    if (playerId.empty() || playerId == world.Player().id()) {
        return std::nullopt;
    }
    for (const Club& club : Clubs(world).clubs()) {
        for (const ClubRosterEntry& entry : club.roster()) {
            if (entry.player().id() != playerId) {
                continue;
            }
            // A copy, to which the club's name and crest are added, because the rows that
            // MakeMember writes do not carry them.
            ClubRosterEntry member = entry;
            member.mutable_player()->set_club_id(club.id());
            member.mutable_player()->set_club_name(club.name());
            member.mutable_player()->set_club_avatar_id(club.settings().avatar_id());
            return member;
        }
    }
    return std::nullopt;
}

std::vector<PlayerProfileSimple> ClubMates(World& world, size_t count) {
    std::vector<PlayerProfileSimple> mates;
    const Club* club = FindPlayersClub(world);
    if (club == nullptr) {
        return mates;
    }
    for (const ClubRosterEntry& entry : club->roster()) {
        if (mates.size() == count) {
            break;
        }
        // ClubMember gives nothing for the player's own id, which is how the player is kept out of
        // the result, and it adds the club's name and crest to each profile.
        if (const std::optional<ClubRosterEntry> member = ClubMember(world, entry.player().id())) {
            mates.push_back(member->player());
        }
    }
    return mates;
}

SANDBOX_FEATURE(Clubs, "filter_clubs", "create_club", "autojoin_club", "cancel_invite_to_club",
                "get_club_invites", "kick_club_member", "get_club_contributions", "update_club",
                "promote_club_member", "demote_club_member", "approve_invite_to_club",
                "reject_invite_to_club", "club_activities", "request_club_item", "donate_club_item",
                "fulfill_club_support", "fulfill_all_club_support", "get_player_club_support_status");

}  // namespace Taviolo::Sandbox
