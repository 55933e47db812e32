// The war of the fenlands: the player's club against two sample clubs over the map of war 15001. The war
// follows its phases in turn, each as long as the game data says, from the first look on: sign-ups, the
// matching of the clubs, planning, battle, a rest, battle again and the tally; then the next war starts with
// its sign-ups. The first war begins near the end of its sign-ups, at the first look of a player whom the war
// is open to. "club_war.phase" counts the phases on through the wars (an index into the war's phases once
// the phases of the wars before are taken off). Tests set the number to see another phase, which then starts
// as they set it and runs its length; a number past the last phase stands for a war that has run to its end.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/saturating.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/social/club_war.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

const std::string PHASE_KEY = "club_war.phase";
const std::string PHASE_END_KEY = "club_war.phase_end";
/// The phase number, and one, whose end "club_war.phase_end" holds: another number was set meanwhile.
const std::string PHASE_OF_END_KEY = "club_war.phase_of_end";
const std::string START_KEY = "club_war.start";
/// When the war that ended last began, where anybody looked at it; 0 where nobody did.
const std::string ENDED_START_KEY = "club_war.ended_start";
const std::string REGISTERED_RECORD = "club_war.registered";
const std::string REWARDS_RECORD = "club_war.rewards";
/// The war, counted from one, whose chests the rewards are, and the club that holds them.
const std::string REWARDS_OF_KEY = "club_war.rewards_of";
const std::string REWARDS_CLUB_RECORD = "club_war.rewards_club";
/// The war, counted from one, that what is kept of the war belongs to; 0 before anybody looked.
const std::string KEPT_WAR_KEY = "club_war.kept_war";
/// The club whose view of the war is kept.
const std::string KEPT_CLUB_RECORD = "club_war.kept_club";

constexpr uint64_t WAR_DEFINITION_ID = 15001;
constexpr uint64_t PHASE_COUNT = 7;
/// A phase that the game data gives no length lasts an hour.
constexpr uint64_t UNTIMED_PHASE_S = 3600;
/// How long the sign-ups of the world's first war still run when it begins.
constexpr int64_t FIRST_SIGN_UPS_LEFT_S = 300;
/// The phases before the clubs are matched: no club and no fighting on the map yet.
constexpr uint64_t FIRST_MATCHED_PHASE = 2;
constexpr uint32_t TOTAL_CLUB_POWER = 18450;
/// Members of the player's club who have signed up already.
constexpr int SIGNED_UP_MATES = 5;

struct Rival {
    std::string_view Id;
    std::string_view Name;
    uint64_t Crest;
    uint64_t Team;
    uint64_t Score;
};

constexpr std::array RIVALS{Rival{"sandbox-club-3", "Ember Vanguard", 14103, 2, 7450},
                            Rival{"sandbox-club-4", "Tidecallers", 14104, 3, 5120}};

Club PlayersClub(World& world) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    std::optional<Club> club = ClubShown(world, world.Player().club_id());
    RefuseUnless(club.has_value(), NotFound);
    return *std::move(club);
}

bool Contains(const google::protobuf::RepeatedPtrField<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

const Gamedata::ClubWar& WarDefinition(World& world) {
    return Found(List(world.Data().ClubWar()).Find(&Gamedata::ClubWar::Id, WAR_DEFINITION_ID));
}

/// How long the phase of that index lasts.
int64_t PhaseLength(World& world, uint64_t index) {
    const Gamedata::ClubWarPhase* phase =
        List(WarDefinition(world).Phases()).AtOrDefault(static_cast<int64_t>(index % PHASE_COUNT));
    const uint64_t length = phase != nullptr && phase->DurationS() > 0 ? phase->DurationS() : UNTIMED_PHASE_S;
    return Saturating::Cast<int64_t>(length);
}

/// How long the phases of the war before that index last together.
int64_t LengthBefore(World& world, uint64_t index) {
    int64_t length = 0;
    for (uint64_t phase = 0; phase < index % PHASE_COUNT; ++phase) {
        length += PhaseLength(world, phase);
    }
    return length;
}

/// Whether nobody has looked at any war yet, and no phase was set from outside.
bool IsBeforeTheFirstLook(World& world) {
    return world.Number(PHASE_END_KEY) == 0 && world.Number(PHASE_OF_END_KEY) == 0 &&
           world.Number(PHASE_KEY) == 0;
}

/// Moves the phase on as time passes: each phase ends its length after it began, and the next begins then,
/// however long nobody looked. A phase number set from outside begins its phase now. The world's first war
/// stands near the end of its sign-ups until the player may take part in it: it begins at the first look
/// once the war is open to them, its sign-ups closing `FIRST_SIGN_UPS_LEFT_S` later, so that a new player
/// who reaches the war and signs up fights in it within the hour.
int64_t FollowTheTimetable(World& world) {
    const auto now = static_cast<int64_t>(world.Now());
    const bool first = IsBeforeTheFirstLook(world);
    if (first && !IsOpen(world, Gamedata::LockableFeature::ClubWar)) {
        return now + FIRST_SIGN_UPS_LEFT_S;
    }
    int64_t& number = world.Number(PHASE_KEY);
    int64_t& end = world.Number(PHASE_END_KEY);
    int64_t& endOf = world.Number(PHASE_OF_END_KEY);
    if (end != 0 && endOf == number + 1 && end > now) {
        return end;
    }
    const World::Beforehand timeBrings(world);
    number = std::max<int64_t>(number, 0);
    if (first) {
        end = now + FIRST_SIGN_UPS_LEFT_S;
    } else if (end == 0 || endOf != number + 1) {
        end = now + PhaseLength(world, static_cast<uint64_t>(number));
    }
    // Whole wars at once, then phase by phase.
    const int64_t warLength = LengthBefore(world, PHASE_COUNT - 1) + PhaseLength(world, PHASE_COUNT - 1);
    if (const int64_t wars = (now - end) / warLength; wars > 0) {
        number += wars * static_cast<int64_t>(PHASE_COUNT);
        end += wars * warLength;
    }
    while (end <= now) {
        ++number;
        end += PhaseLength(world, static_cast<uint64_t>(number));
    }
    endOf = number + 1;
    return end;
}

/// When the war under way began: its first phase, as the timetable has it.
int64_t WarStartByTheTimetable(World& world) {
    const int64_t end = FollowTheTimetable(world);
    const auto number = static_cast<uint64_t>(world.Number(PHASE_KEY));
    return end - PhaseLength(world, number) - LengthBefore(world, number);
}

uint64_t PhaseEnd(World& world) {
    const int64_t end = FollowTheTimetable(world);
    // Before the first war begins, it has no start to keep.
    if (world.Number(START_KEY) == 0 && !IsBeforeTheFirstLook(world)) {
        const World::Beforehand beforehand(world);
        world.Number(START_KEY) = WarStartByTheTimetable(world);
    }
    return static_cast<uint64_t>(end);
}

google::protobuf::RepeatedPtrField<std::string>& Registered(World& world, const Club& club) {
    TurnToTheWarUnderWay(world);
    // The mates who had signed up before the player looked.
    const World::Beforehand beforehand(world);
    auto& registered = *world.Record<ClubWarResponse>(REGISTERED_RECORD).mutable_war();
    if (registered.definition_id() == 0) {
        registered.set_definition_id(WAR_DEFINITION_ID);
        for (int index = 0; index < club.roster_size() && index < SIGNED_UP_MATES; ++index) {
            if (club.roster(index).player().id() != world.Player().id()) {
                registered.add_registered_player_ids(club.roster(index).player().id());
            }
        }
    }
    return *registered.mutable_registered_player_ids();
}

void AddClub(ClubWar& war, Club club, uint64_t team, uint64_t score) {
    ClubWarClub& entry = *war.add_clubs();
    *entry.mutable_club() = std::move(club);
    entry.set_gd_team_id(team);
    entry.set_score(score);
}

ClubWar TheWar(World& world) {
    const Club club = PlayersClub(world);
    ClubWar war;
    const uint64_t phase = WarPhase(world);
    war.set_definition_id(WAR_DEFINITION_ID);
    war.set_phase(phase);
    war.set_phase_end_time(PhaseEnd(world));
    war.set_war_start_time(static_cast<uint64_t>(world.Number(START_KEY)));
    war.set_total_club_power_score(TOTAL_CLUB_POWER);
    for (const std::string& id : Registered(world, club)) {
        war.add_registered_player_ids(id);
    }
    if (phase < FIRST_MATCHED_PHASE) {
        return war;
    }
    const bool signedUp = Contains(war.registered_player_ids(), world.Player().id());
    AddClub(war, club, 1, 6980);
    for (const Rival& rival : RIVALS) {
        Club rivalClub;
        rivalClub.set_id(std::string(rival.Id));
        rivalClub.set_name(std::string(rival.Name));
        rivalClub.mutable_settings()->set_avatar_id(rival.Crest);
        AddClub(war, std::move(rivalClub), rival.Team, rival.Score);
    }
    if (signedUp) {
        war.mutable_player_state();
    }
    ShowWarNodes(world, war);
    return war;
}

void ClubWarStatus(World& world, const ClubWarRequest&, ClubWarResponse& response) {
    *response.mutable_war() = TheWar(world);
}
SANDBOX_READ("club_war", ClubWarStatus);

void RegisterMember(World& world, const ClubWarRegisterMemberRequest&, ClubWarRegisterMemberResponse&) {
    const Club club = PlayersClub(world);
    RefuseUnless(WarPhase(world) == 0, BadRequest, "registration is closed");
    auto& registered = Registered(world, club);
    if (!Contains(registered, world.Player().id())) {
        registered.Add(std::string(world.Player().id()));
    }
}
SANDBOX_CHANGE("club_war_register_member", RegisterMember);

void UnregisterMember(World& world, const ClubWarUnregisterMemberRequest&, ClubWarUnregisterMemberResponse&) {
    const Club club = PlayersClub(world);
    RefuseUnless(WarPhase(world) == 0, BadRequest, "registration is closed");
    auto& registered = Registered(world, club);
    const auto found = std::ranges::find(registered, world.Player().id());
    if (found != registered.end()) {
        registered.erase(found);
    }
}
SANDBOX_CHANGE("club_war_unregister_member", UnregisterMember);

// --- Rewards of the last war. A club that has not yet seen a war to its end has none and no place; once one
// has ended, the club came second, and one club mate has opened a chest already.

constexpr uint64_t SILVER_CHEST_DEF_ID = 15102;
constexpr int CHEST_COUNT = 4;
constexpr uint64_t BATTLE_TICKET_ID = 23;
constexpr uint64_t TRAINING_TONIC_ID = 42;

void FillChest(World& world, ClubWarReward& chest, int index) {
    chest.set_id("fenlands-chest-" + std::to_string(index + 1));
    chest.set_image("ui_club_war_chests/silver");
    chest.set_name_key("CLUB_WAR_CHEST_SILVER");
    chest.set_chest_def_id(SILVER_CHEST_DEF_ID);
    const std::array<std::pair<uint64_t, int64_t>, 4> contents{
        std::pair{world.GoldId(), 2500 + 500 * index}, std::pair{world.GemsId(), 40 + 10 * index},
        std::pair{BATTLE_TICKET_ID, 3}, std::pair{TRAINING_TONIC_ID, 5 + index}};
    for (const auto& [id, count] : contents) {
        InventoryItem& item = *chest.add_items();
        item.set_id(id);
        item.set_count(count);
    }
}

/// The phase number counts on through the wars, so a number past the last phase means a war has ended.
bool HasFinishedWar(World& world) {
    return WarPhaseNumber(world) >= PHASE_COUNT;
}

/// When the war that ended last began: as it was seen, or as the timetable has it where nobody looked.
uint64_t EndedWarStart(World& world) {
    if (const int64_t seen = world.Number(ENDED_START_KEY); seen != 0) {
        return static_cast<uint64_t>(seen);
    }
    const int64_t warLength = LengthBefore(world, PHASE_COUNT - 1) + PhaseLength(world, PHASE_COUNT - 1);
    return static_cast<uint64_t>(WarStartByTheTimetable(world) - warLength);
}

ClubWarRewardsResponse& Rewards(World& world, const Club& club) {
    // The chests name the war that has ended, whichever read is the first to see that it has.
    TurnToTheWarUnderWay(world);
    auto& rewards = world.Record<ClubWarRewardsResponse>(REWARDS_RECORD);
    if (!HasFinishedWar(world)) {
        return rewards;
    }
    // The chests are those of the player's club from the last war that has ended; those of a war before it
    // have had their day.
    const auto ended = static_cast<int64_t>(WarPhaseNumber(world) / PHASE_COUNT);
    int64_t& of = world.Number(REWARDS_OF_KEY);
    const std::string& ofClub = world.Record<ClubRequest>(REWARDS_CLUB_RECORD).id();
    const bool keptAreOfThisWar = of == ended || (of == 0 && rewards.club_war_rewards_size() > 0);
    const bool keptAreOfThisClub = ofClub.empty() || ofClub == club.id();
    if (keptAreOfThisWar && keptAreOfThisClub && rewards.club_war_rewards_size() > 0) {
        if (of != ended || ofClub.empty()) {
            const World::Beforehand noted(world);
            of = ended;
            world.Record<ClubRequest>(REWARDS_CLUB_RECORD).set_id(club.id());
        }
        return rewards;
    }
    // What the war that has ended left.
    const World::Beforehand beforehand(world);
    of = ended;
    world.Record<ClubRequest>(REWARDS_CLUB_RECORD).set_id(club.id());
    rewards.Clear();
    rewards.set_place(2);
    rewards.set_is_player_eligible(true);
    rewards.set_war_telemetry_id(club.id() + "_" + std::to_string(EndedWarStart(world)));
    for (int index = 0; index < CHEST_COUNT; ++index) {
        ClubWarReward& chest = *rewards.add_club_war_rewards();
        FillChest(world, chest, index);
        const ClubRosterEntry* opener = nullptr;
        for (const ClubRosterEntry& entry : club.roster()) {
            if (entry.player().id() != world.Player().id()) {
                opener = &entry;
                break;
            }
        }
        if (index == 0 && opener != nullptr) {
            *chest.mutable_profile() = opener->player();
        }
    }
    return rewards;
}

void ClubWarRewards(World& world, const ClubWarRewardsRequest&, ClubWarRewardsResponse& response) {
    response = Rewards(world, PlayersClub(world));
}
SANDBOX_READ("club_war_rewards", ClubWarRewards);

void OpenReward(World& world, const ClubWarOpenRewardRequest& request, ClubWarOpenRewardResponse& response) {
    ClubWarRewardsResponse& rewards = Rewards(world, PlayersClub(world));
    const std::string& playerId = world.Player().id();
    RefuseUnless(rewards.is_player_eligible(), BadRequest, "not eligible");
    for (const ClubWarReward& chest : rewards.club_war_rewards()) {
        RefuseUnless(!chest.has_profile() || chest.profile().id() != playerId,
                     PlayerAlreadyClaimedClubReward);
    }
    auto& chests = *rewards.mutable_club_war_rewards();
    const auto chest =
        std::ranges::find_if(chests, [&](const ClubWarReward& entry) { return entry.id() == request.id(); });
    CallOutUnless(chest != chests.end(), NotFound, "no such chest");
    RefuseUnless(!chest->has_profile(), PlayerAlreadyClaimedClubReward);
    PlayerProfileSimple& opener = *chest->mutable_profile();
    opener.set_id(playerId);
    opener.set_username(world.Player().username());
    opener.set_level(world.Player().level());
    for (const InventoryItem& item : chest->items()) {
        Grant(world, response.mutable_inventory_delta(), item.id(), item.count());
    }
    *response.mutable_reward() = *chest;
}
SANDBOX_CHANGE("club_war_open_reward", OpenReward);

// --- The preview of what a club can win: four bands of club power, a chest for each place.

struct TierBand {
    uint32_t PowerScore;
    std::string_view NameKey;
};

constexpr std::array TIER_BANDS{TierBand{5000, "CLUB_WAR_TIER_REED"}, TierBand{15000, "CLUB_WAR_TIER_WILLOW"},
                                TierBand{40000, "CLUB_WAR_TIER_OAK"},
                                TierBand{100000, "CLUB_WAR_TIER_STORMCROWN"}};

void FillTieredRewards(World& world, ClubWarTierRewardsResponse& response) {
    for (uint32_t rank = 1; rank <= 3; ++rank) {
        for (size_t band = 0; band < TIER_BANDS.size(); ++band) {
            ClubWarTierRewards& tier = *response.add_club_war_rank_rewards();
            tier.set_tier_powerscore(TIER_BANDS[band].PowerScore);
            tier.set_tier_name_key(std::string(TIER_BANDS[band].NameKey));
            tier.set_rank(rank);
            const auto scale = static_cast<uint32_t>((band + 1) * (4 - rank));
            const std::array<std::pair<uint64_t, uint32_t>, 3> ranges{
                std::pair{world.GoldId(), 1000 * scale}, std::pair{world.GemsId(), 10 * scale},
                std::pair{TRAINING_TONIC_ID, 2 * scale}};
            for (const auto& [id, amount] : ranges) {
                ItemCountRange& range = *tier.add_reward_ranges();
                range.set_item_id(id);
                range.set_count_min(amount);
                range.set_count_max(amount * 2);
                range.set_guaranteed(id == world.GoldId());
            }
        }
    }
}
void TieredRewards(World& world, const ClubWarTierRewardsRequest&, ClubWarTierRewardsResponse& response) {
    PlayersClub(world);
    FillTieredRewards(world, response);
}
SANDBOX_READ("club_war_tiered_rewards", TieredRewards);

/// Home's word of the war: its phase and when that ends, whether the player has signed up, and whether a
/// chest of the last war waits for them. A player outside any club hears nothing.
void HomeClubWar(World& world, const HomeClubWarRequest&, HomeClubWarResponse& response) {
    if (world.Player().club_role() == INVALID_ROLE) {
        return;
    }
    const Club club = PlayersClub(world);
    // The war that time has turned to is the one that home names, on its first read too.
    TurnToTheWarUnderWay(world);
    const uint64_t end = PhaseEnd(world);
    response.set_club_war_id(club.id() + "_" + std::to_string(world.Number(START_KEY)));
    response.set_club_war_def_id(WAR_DEFINITION_ID);
    response.set_current_phase(WarPhase(world));
    response.set_current_phase_end_time(end);
    response.set_is_player_registered(Contains(Registered(world, club), world.Player().id()));
    const ClubWarRewardsResponse& rewards = Rewards(world, club);
    const std::string& playerId = world.Player().id();
    const bool opened = std::ranges::any_of(rewards.club_war_rewards(), [&](const ClubWarReward& chest) {
        return chest.has_profile() && chest.profile().id() == playerId;
    });
    const bool closedLeft = std::ranges::any_of(
        rewards.club_war_rewards(), [](const ClubWarReward& chest) { return !chest.has_profile(); });
    response.set_has_unclaimed_reward(rewards.is_player_eligible() && !opened && closedLeft);
}
SANDBOX_READ("home_club_war", HomeClubWar);

}  // namespace

bool WarRewardsHold(World& world, uint64_t itemId) {
    ClubWarReward chest;
    FillChest(world, chest, 0);
    ClubWarTierRewardsResponse tiers;
    FillTieredRewards(world, tiers);
    return std::ranges::any_of(chest.items(),
                               [itemId](const InventoryItem& item) { return item.id() == itemId; }) ||
           std::ranges::any_of(tiers.club_war_rank_rewards(), [itemId](const ClubWarTierRewards& tier) {
               return std::ranges::any_of(tier.reward_ranges(), [itemId](const ItemCountRange& range) {
                   return range.item_id() == itemId;
               });
           });
}

uint64_t WarPhaseNumber(World& world) {
    FollowTheTimetable(world);
    return static_cast<uint64_t>(world.Number(PHASE_KEY));
}

uint64_t WarPhase(World& world) {
    TurnToTheWarUnderWay(world);
    return WarPhaseNumber(world) % PHASE_COUNT;
}

void TurnToTheWarUnderWay(World& world) {
    const auto war = static_cast<int64_t>(WarPhaseNumber(world) / PHASE_COUNT + 1);
    int64_t& kept = world.Number(KEPT_WAR_KEY);
    // Outside any club the player sees no war, and the war kept stays the last club's.
    const std::string& club = world.Player().club_id();
    const std::string& keptClub = world.Record<ClubRequest>(KEPT_CLUB_RECORD).id();
    if (kept == war && (club.empty() || club == keptClub)) {
        return;
    }
    // What time has brought: the war before has ended and another has begun. Or what the player's move to
    // another club has: the war of that club is another club's view of it, with its own sign-ups and bases.
    const World::Beforehand timeBrings(world);
    const bool otherWar = kept != 0 && kept != war;
    const bool otherClub = !club.empty() && !keptClub.empty() && club != keptClub;
    const int64_t keptBefore = kept;
    kept = war;
    if (!club.empty()) {
        world.Record<ClubRequest>(KEPT_CLUB_RECORD).set_id(club);
    }
    if (otherWar) {
        // The chests of the war that has just ended still name it.
        world.Number(ENDED_START_KEY) = keptBefore == war - 1 ? world.Number(START_KEY) : 0;
        world.Forget(START_KEY);
    }
    if (otherWar || otherClub) {
        world.Forget(REGISTERED_RECORD);
        ForgetTheWarBefore(world);
    }
}

void LeaveTheWar(World& world) {
    auto& registered =
        *world.Record<ClubWarResponse>(REGISTERED_RECORD).mutable_war()->mutable_registered_player_ids();
    const auto found = std::ranges::find(registered, world.Player().id());
    if (found != registered.end()) {
        registered.erase(found);
    }
}

bool IsSignedUpForWar(World& world) {
    const Club club = PlayersClub(world);
    return Contains(Registered(world, club), world.Player().id());
}

ClubWar CurrentWar(World& world) {
    return TheWar(world);
}

// The club's hub shows the war's state with the club, before the war opens.
SANDBOX_FEATURE(Clubs, "club_war");
SANDBOX_FEATURE(ClubWar, "club_war_register_member", "club_war_unregister_member", "club_war_rewards",
                "club_war_open_reward", "club_war_tiered_rewards", "home_club_war");

}  // namespace Taviolo::Sandbox
