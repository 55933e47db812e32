/*
 * Checks that what an answer of the sandbox tells the player agrees with what the sandbox keeps of
 * them. Begin reads the player's state before a call; End parses the request and the answer,
 * gathers the gains that the answer and its pushes tell, reads the state again and writes a
 * finding for each disagreement. Both read the world inside a transaction that is then undone, so
 * that the watching leaves no mark on the game. Begin must come before End, for without its
 * snapshot End judges nothing. One mutex guards the snapshot, the findings, the count of judged
 * calls and the gains yet to show. ShownNotHeld stands apart from the calls: it compares a whole
 * player's record as shown with the one that the server holds.
 */
#include "support/kept_gains.h"

#include <google/protobuf/util/message_differencer.h>

#include <map>
#include <optional>
#include <set>

#include "engine/core/lists.h"
#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/tower_content.h"

namespace Taviolo {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

/// What one answer, and what rode on it, told the player.
struct Told {
    // Changes summed by item id, as one answer may grant an item and take it too: +5 and -2 are
    // told as +3.
    std::map<uint64_t, int64_t> Items;
    // Whole records and not changes, by definition id: a unit told twice keeps the later record,
    // which must then equal the one in the inventory.
    std::map<uint64_t, serverproto::Unit> Units;
    std::map<uint64_t, serverproto::Spell> Spells;
    // Empty when no delta carried a level-up, and the level is then not judged.
    std::optional<uint64_t> Level;
    // The last record told of each, as the client keeps it: what rides on an answer comes after it.
    std::map<std::string, serverproto::CampaignProgress> Battles;
    // Keyed, like the battles and the event tiers, by the bytes of the identifier, which is a
    // message and not a number.
    std::map<std::string, serverproto::TowerStatus> TowerMaps;
    std::map<uint64_t, serverproto::PlayerActivity> Activities;
    std::map<std::string, serverproto::EventProgress> EventTiers;
    std::map<uint64_t, serverproto::EventStatus> Events;
    // A list without keys, since no booster's lines replace another's: the lines of every one told
    // are judged.
    std::vector<serverproto::HyperdriveProgressionInfo> Boosts;
    std::optional<serverproto::PvpScore> Score;
    std::map<uint64_t, serverproto::EventMilestoneRewardStatus> Milestones;
    std::optional<serverproto::ExpeditionStatus> Expedition;
    /// The changes to the club's pool.
    std::map<uint64_t, int64_t> ClubItems;

    // The modes' standings, the last told of each.
    std::map<uint64_t, serverproto::RaidStatus> Raids;
    /// The chests of raids that wait for the player, by id.
    std::map<std::string, serverproto::PendingRaidReward> Chests;
    // Keyed by definition and start, so that two runs of one arena stay apart; the challenges
    // below are kept the same way.
    std::map<std::string, serverproto::LimitedTimeArenaStatus> Arenas;
    /// Units' stamina in an arena, by the arena's definition and the unit.
    std::map<std::pair<uint64_t, uint64_t>, serverproto::LimitedTimeArenaUnitStamina> Staminas;
    /// The arenas that the player has joined.
    std::set<uint64_t> ArenasJoined;
    std::map<std::string, serverproto::LeaderboardChallengeStatus> Challenges;
    /// The points that the deltas say the player earned in each challenge's run.
    std::map<std::string, int64_t> ChallengePoints;
    /// The war's clubs' scores, by their teams: as a battle's result changes them, and as the war stands.
    std::vector<serverproto::ClubWarClubScoreDelta> ScoreChanges;
    // The last war told. Its clubs' scores are what is judged of it; its other fields are not
    // compared.
    std::optional<serverproto::ClubWar> War;
    std::optional<serverproto::KothBattleResultResponse> HillBattle;
    /// The end of the hill's cooldown and the attacks left, as a clear or a refill tells them.
    std::optional<uint64_t> HillCooldownEnd;
    // Told by a refill; a clear tells the cooldown's end alone, and the attacks left are then not
    // judged.
    std::optional<uint64_t> HillAttempts;
    /// The time of the hill's next payout.
    std::optional<uint64_t> PayoutTime;
};

// Turns an identifier message into a map's key through its serialized bytes, as protobuf messages
// have no ordering of their own. Lookups build the key of the kept record in the same way and
// compare the two. The key is not readable text, so the findings print the identifier itself.
std::string KeyOf(const Message& identifier) {
    return identifier.SerializeAsString();
}

/// A run of an arena or of a challenge, by its definition and its start.
std::string RunKey(uint64_t definitionId, uint64_t startTime) {
    // Definition 12 started at 1700 gives "12@1700". The separator keeps definition 1 at 21 apart
    // from definition 12 at 1, which would both read "121" without it.
    return fmt::format("{}@{}", definitionId, startTime);
}

// Gives the message as a T when it is one, else null, so that a chain of tests can pick a
// message's kind. Descriptors are compared by address, as a generated class has one descriptor of
// its own. The message must be of a generated class: one built by protobuf's dynamic factory from
// the same descriptor would pass the test without being a T.
template <class T>
const T* As(const Message& message) {
    return message.GetDescriptor() == T::descriptor() ? static_cast<const T*>(&message) : nullptr;
}

/// Every record of the kinds that tell a gain, wherever the message holds one. A whole player's record tells
/// none, being what the player has rather than what they gained; the expired tables' rewards restate, table
/// by table, what the answer's own delta of them grants; and an offer's details tell what buying it would do.
void Gather(const Message& message, Told& told) {
    // The return comes before the walk over the fields below, so nothing nested in these three is
    // gathered either, such as the campaign progress and the activities inside a whole player's
    // record.
    if (As<serverproto::Player>(message) != nullptr ||
        As<serverproto::ExpiredMilestoneRewards>(message) != nullptr ||
        As<serverproto::StoreItemResponse>(message) != nullptr) {
        return;
    }
    // A delta is read here and then still walked with its fields below. Its items, units and
    // spells are no kinds that this chain tests for, so the walk does not count them a second
    // time.
    if (const auto* delta = As<serverproto::InventoryDelta>(message)) {
        for (const serverproto::InventoryItem& item : delta->items()) {
            // An item of the club's goes to its pool, not to the player.
            (item.club_exclusive() ? told.ClubItems : told.Items)[item.id()] += item.count();
        }
        for (const serverproto::Unit& unit : delta->units()) {
            told.Units[unit.definition_id()] = unit;
        }
        for (const serverproto::Spell& spell : delta->spells()) {
            told.Spells[spell.definition_id()] = spell;
        }
        // The presence is tested first, because reading an absent level-up gives the field's
        // default, which would pass for a level told.
        if (delta->has_player_level_up()) {
            told.Level = delta->player_level_up().player_level();
        }
        for (const serverproto::EarnedLeaderboardChallengePoints& earned : delta->earned_lc_points()) {
            // Added and not replaced: two grants of 30 and 20 points in one run are told as 50, to
            // be held against the growth of the player's standing.
            told.ChallengePoints[RunKey(earned.challenge_id(), earned.start_time())] +=
                earned.earned_points();
        }
    } else if (const auto* battle = As<serverproto::CampaignProgress>(message)) {
        told.Battles[KeyOf(battle->campaign_identifier())] = *battle;
    } else if (const auto* map = As<serverproto::TowerStatus>(message)) {
        told.TowerMaps[KeyOf(map->id())] = *map;
    } else if (const auto* activity = As<serverproto::PlayerActivity>(message)) {
        told.Activities[activity->definition_id()] = *activity;
    } else if (const auto* tier = As<serverproto::EventProgress>(message)) {
        told.EventTiers[KeyOf(tier->id())] = *tier;
    } else if (const auto* event = As<serverproto::EventStatus>(message)) {
        told.Events[event->event_content_id()] = *event;
    } else if (const auto* boost = As<serverproto::HyperdriveProgressionInfo>(message)) {
        told.Boosts.push_back(*boost);
    } else if (const auto* score = As<serverproto::PvpScore>(message)) {
        told.Score = *score;
    } else if (const auto* milestones = As<serverproto::EventMilestoneRewardStatus>(message)) {
        told.Milestones[milestones->reward_table_id()] = *milestones;
    } else if (const auto* expedition = As<serverproto::ExpeditionStatus>(message)) {
        told.Expedition = *expedition;
    } else if (const auto* raid = As<serverproto::RaidStatus>(message)) {
        told.Raids[raid->raid_id()] = *raid;
    } else if (const auto* chest = As<serverproto::PendingRaidReward>(message)) {
        // An expedition's chest is kept on its floor, and claimed through the expedition.
        if (chest->source() == serverproto::Raid) {
            told.Chests[chest->id()] = *chest;
        }
    } else if (const auto* arena = As<serverproto::LimitedTimeArenaStatus>(message)) {
        told.Arenas[RunKey(arena->definition_id(), arena->start_time())] = *arena;
    } else if (const auto* refresh = As<serverproto::RefreshUnitsStaminaResponse>(message)) {
        for (const serverproto::LimitedTimeArenaUnitStamina& unit : refresh->unit_stamina_data()) {
            // The unit's record names no arena that is read here, so the key takes it from the
            // response; by the unit alone, staminas of two arenas would overwrite each other.
            told.Staminas[{refresh->arena_definition_id(), unit.unit_id()}] = unit;
        }
    } else if (const auto* joined = As<serverproto::LimitedTimeArenaRegistrationResponse>(message)) {
        told.ArenasJoined.insert(joined->arena_definition_id());
    } else if (const auto* challenge = As<serverproto::LeaderboardChallengeStatus>(message)) {
        told.Challenges[RunKey(challenge->challenge_id(), challenge->start_time())] = *challenge;
    } else if (const auto* score = As<serverproto::ClubWarClubScoreDelta>(message)) {
        told.ScoreChanges.push_back(*score);
    } else if (const auto* war = As<serverproto::ClubWar>(message)) {
        told.War = *war;
    } else if (const auto* hill = As<serverproto::KothBattleResultResponse>(message)) {
        told.HillBattle = *hill;
    } else if (const auto* cleared = As<serverproto::KothClearCooldownResponse>(message)) {
        // The clear and the refill share this field, so the one gathered last is the one judged.
        told.HillCooldownEnd = cleared->cooldown_end_time();
    } else if (const auto* refilled = As<serverproto::RefreshKothAttemptsResponse>(message)) {
        told.HillCooldownEnd = refilled->cooldown_end_time();
        told.HillAttempts = refilled->attempts_remaining();
    } else if (const auto* payout = As<serverproto::KothSendPayoutResponse>(message)) {
        told.PayoutTime = payout->koth_payout_timestamp();
    } else if (const auto* settings = As<serverproto::UpdatePlayerTimeSettingsResponse>(message)) {
        told.PayoutTime = settings->koth_payout_timestamp();
    }
    // The walk goes on inside the kinds matched above too, since one record may hold another that
    // tells a gain.
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields gives only the fields that are set, ordered by field number. An absent message is
    // thus not visited, and of two records with one key, the one in the later field is kept.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        // Numbers and strings hold no record. A message serialized into a string or bytes field is
        // not opened here; GatherPush does that for the pushes.
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        // Reflection has separate readers for repeated and single fields, and calling the wrong
        // one is a fatal error, so the two cases are kept apart.
        if (field->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                Gather(reflection->GetRepeatedMessage(message, field, i), told);
            }
        } else {
            Gather(reflection->GetMessage(message, field), told);
        }
    }
}

// A push carries its message serialized in its payload, and its type says what to parse it as.
// Three types are read; others, and payloads that do not parse, add nothing and raise no finding.
// Judge calls this once the answer is gathered, so that a push's record of an activity or a battle
// replaces the answer's record of the same one.
void GatherPush(const serverproto::DynamicMessage& push, Told& told) {
    if (push.type() == serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE) {
        serverproto::PlayerActivity activity;
        if (activity.ParseFromString(push.payload())) {
            told.Activities[activity.definition_id()] = activity;
        }
    } else if (push.type() == serverproto::CAMPAIGN_PROGRESS_DYNAMIC_MESSAGE) {
        serverproto::CampaignProgress progress;
        if (progress.ParseFromString(push.payload())) {
            told.Battles[KeyOf(progress.campaign_identifier())] = progress;
        }
    } else if (push.type() == serverproto::EVENT_UNLOCKED_DYNAMIC_MESSAGE) {
        serverproto::EventUnlocked unlocked;
        if (unlocked.ParseFromString(push.payload())) {
            // The unlocking itself is no kind that Gather stores; what is kept are the records of
            // known kinds nested in it.
            Gather(unlocked, told);
        }
    }
}

/// What the differences between the two records are, in a line; empty for none.
std::string Differences(const Message& told, const Message& kept) {
    // The string must be handed over before Compare runs, which fills it. Compare's own result is
    // not needed, as equal messages report nothing and leave the string empty. The told record
    // goes first, so that the report reads from told to kept: a level told as 3 and kept as 4
    // gives "modified: level: 3 -> 4;", the line break turned into a semicolon.
    std::string report;
    google::protobuf::util::MessageDifferencer differencer;
    differencer.ReportDifferencesToString(&report);
    differencer.Compare(told, kept);
    std::ranges::replace(report, '\n', ';');
    return report;
}

// Reads one of the line's attributes as a whole number; empty when the line has too few attributes
// or the text is no number. The index must not be negative. Since stoll stops at the first
// character that is no digit, the length used is held against the whole text: "12" gives 12, but
// "12a" gives nothing. It throws on text without a number and on one too large for its type, and
// both end as an empty result.
std::optional<int64_t> Number(const serverproto::LocalizableMessage& line, int index) {
    if (index >= line.attributes_size()) {
        return std::nullopt;
    }
    try {
        size_t used = 0;
        const int64_t value = std::stoll(line.attributes(index), &used);
        return used == line.attributes(index).size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Runs `read` over the world as a call would find it now, and undoes whatever it changed: a reader that
/// makes its record on first use, or brings a status up to the time, leaves the saved game and the sandbox's
/// draws as they were, so that a game watched plays as one that is not.
/// What `read` threw, if it failed.
std::optional<std::string> ReadAside(Sandbox::World& world,
                                     const std::function<void(Sandbox::World&)>& read) {
    // Thrown to leave the transaction after a read that went well. It does not derive from
    // std::exception, so the handler that records a failure cannot take it for one.
    struct Undone {};
    // The dice are copied before the read and put back after it, whether it failed or not;
    // otherwise a reader's draws would shift the ones that the game makes next.
    const Random dice = world.Dice();
    std::optional<std::string> failure;
    try {
        // The throw follows even a successful read, as leaving by an exception is what makes the
        // transaction drop its changes. What the reader wants to keep must therefore be copied out
        // through its captures, as Begin does with the snapshot.
        world.Transact([&read](Sandbox::World& aside) {
            read(aside);
            throw Undone{};
        });
    } catch (const Undone&) {
    } catch (const std::exception& error) {
        failure = error.what();
    }
    world.Dice() = dice;
    return failure;
}

/// The modes' standings as the client reads them, each read by its own request when first asked for. A
/// reader that refuses, as the war's does out of a club, keeps nothing.
class Standings {
public:
    // Holds the world by reference, so the object must not outlive the read that it was made for.
    explicit Standings(Sandbox::World& world) : _world(world) {}

    const serverproto::GetRaidStatusResponse& Raids() { return Read(_raids, "get_raid_status"); }
    const serverproto::GetPendingRewardsResponse& Chests() {
        return Read(_chests, "get_pending_raid_rewards");
    }
    const serverproto::GetLimitedTimeArenaStatusesResponse& Arenas() {
        return Read(_arenas, "get_limited_time_arena_statuses");
    }
    const serverproto::GetCurrentLeaderboardChallengesResponse& Challenges() {
        return Read(_challenges, "get_current_leaderboard_challenges");
    }
    const serverproto::ClubWarResponse& War() { return Read(_war, "club_war"); }
    const serverproto::KothLobbyResponse& Hill() { return Read(_hill, "koth_lobby"); }

    // Without a start time, any run of the definition will do. The pointer leads into the response
    // kept here, so it lasts no longer than this object.
    const serverproto::LimitedTimeArenaStatus* Arena(uint64_t definitionId,
                                                     std::optional<uint64_t> startTime = {}) {
        return Lists::FindOrNull(Arenas().statuses(), [&](const serverproto::LimitedTimeArenaStatus& status) {
            return status.definition_id() == definitionId &&
                   (!startTime || status.start_time() == *startTime);
        });
    }
    // Compares keys made by RunKey, so that a run from the told records or from an earlier
    // snapshot can be looked up as it stands.
    const serverproto::LeaderboardChallengeStatus* Challenge(const std::string& run) {
        return Lists::FindOrNull(Challenges().current_statuses(), [&](const auto& status) {
            return RunKey(status.challenge_id(), status.start_time()) == run;
        });
    }
    // Empty when no club of the war has the team, which differs from a score of 0. A refused war
    // request leads here too, since its cleared response lists no clubs.
    std::optional<uint64_t> WarScore(uint64_t team) {
        const auto* club = Lists::FindOrNull(
            War().war().clubs(),
            [team](const serverproto::ClubWarClub& entry) { return entry.gd_team_id() == team; });
        return club != nullptr ? std::optional(club->score()) : std::nullopt;
    }

private:
    // Answers the request itself the first time, with a request message left at its defaults, and
    // gives the same response from then on. The optional being set is what marks a request as
    // made, so a refusal is not tried again. Since later changes of the world do not show, the
    // standings before and after a call need an object each. The name must be one that the table
    // of handlers holds.
    template <class Response>
    const Response& Read(std::optional<Response>& kept, const char* rpcName) {
        if (!kept) {
            kept.emplace();
            const std::unique_ptr<Message> request(
                Lists::ValueOrNull(Sandbox::RpcHandlers(), rpcName)->RequestType->New());
            try {
                Sandbox::Answer(_world, rpcName, *request, *kept);
            } catch (const std::exception&) {
                // An answer that failed midway may have filled some fields already; cleared, they
                // cannot pass for a standing.
                kept->Clear();
            }
        }
        return *kept;
    }

    Sandbox::World& _world;
    std::optional<serverproto::GetRaidStatusResponse> _raids;
    std::optional<serverproto::GetPendingRewardsResponse> _chests;
    std::optional<serverproto::GetLimitedTimeArenaStatusesResponse> _arenas;
    std::optional<serverproto::GetCurrentLeaderboardChallengesResponse> _challenges;
    std::optional<serverproto::ClubWarResponse> _war;
    std::optional<serverproto::KothLobbyResponse> _hill;
};

/// The calls whose answers tell a change from a standing that must be read before them.
const std::set<std::string, std::less<>> CALLS_TOLD_FROM_BEFORE = {"club_war_battle_result",
                                                                   "koth_battle_result"};

/// The standings that a change is told from: the war's clubs' scores, by team, the hill's place, and the
/// player's own points in each challenge's run that has a standing, which any grant may add to.
struct StandingsBefore {
    // Empty unless the call is one of those named above, and a team missing here has no old score
    // to be checked against.
    std::map<uint64_t, uint64_t> WarScores;
    // Left empty for a call that does not need it, which turns off the check of how many places a
    // battle won.
    std::optional<uint64_t> HillRank;
    std::map<std::string, int64_t> ChallengePoints;

    // Reads the challenges for every call, as any grant may add points to them, but asks for the
    // war and the hill for the two named calls alone. The reading after a call passes no name, so
    // it leaves both out.
    static StandingsBefore Of(Sandbox::World& world, std::string_view rpcName) {
        StandingsBefore before;
        Standings kept(world);
        for (const serverproto::LeaderboardChallengeStatus& status : kept.Challenges().current_statuses()) {
            before.ChallengePoints[RunKey(status.challenge_id(), status.start_time())] =
                status.personal_score_info().points();
        }
        // Both are read for either call. A refused war leaves no scores, and a refused lobby
        // leaves the rank at the field's default.
        if (CALLS_TOLD_FROM_BEFORE.contains(rpcName)) {
            for (const serverproto::ClubWarClub& club : kept.War().war().clubs()) {
                before.WarScores[club.gd_team_id()] = club.score();
            }
            before.HillRank = kept.Hill().player_rank();
        }
        return before;
    }
};

/// The modes' standings: each that the answer told is the one that the client would read next, and what the
/// request asked for, which the client takes as done once the answer has come, is done.
void JudgeStandings(Sandbox::World& world, const Message& question, const Told& told,
                    const StandingsBefore& before, const std::function<void(const std::string&)>& finding) {
    // A record with no kept counterpart and a record that differs from it are two different
    // findings; null stands for the first, so the lookups below can pass their result straight in.
    const auto compare = [&](const std::string& what, const Message& said, const Message* kept) {
        if (kept == nullptr) {
            finding(what + " told, not kept: " + said.ShortDebugString());
        } else if (const std::string differences = Differences(said, *kept); !differences.empty()) {
            finding(what + " told otherwise than kept: " + differences);
        }
    };
    // A new object, so that the requests are answered from the world as the call left it and not
    // from what was read before it.
    Standings kept(world);

    // Raids: each status, and each chest that waits; a chest claimed waits no more.
    for (const auto& [id, raid] : told.Raids) {
        compare(fmt::format("raid {}'s status", id), raid,
                Lists::FindOrNull(kept.Raids().raid_status(), [id](const serverproto::RaidStatus& held) {
                    return held.raid_id() == id;
                }));
    }
    const auto keptChest = [&](const std::string& id) {
        return Lists::FindOrNull(
            kept.Chests().pending_rewards(),
            [&id](const serverproto::PendingRaidReward& held) { return held.id() == id; });
    };
    for (const auto& [id, chest] : told.Chests) {
        compare("the raid's chest " + id, chest, keptChest(id));
    }
    // The claim is known from the question. For any other request the test stops at null, and the
    // chests are not looked up for it.
    if (const auto* claim = As<serverproto::ClaimRewardRequest>(question);
        claim != nullptr && keptChest(claim->reward_id()) != nullptr) {
        finding("the raid's chest " + claim->reward_id() + " claimed, still kept waiting");
    }

    // The limited-time arenas: each status, each unit's stamina, joining, the claims and the increase.
    for (const auto& [run, arena] : told.Arenas) {
        // The start time is part of the lookup, so a run that has ended is not compared with the
        // one that followed it.
        compare("the arena run " + run, arena, kept.Arena(arena.definition_id(), arena.start_time()));
    }
    for (const auto& [unit, stamina] : told.Staminas) {
        // The refresh is stored without a start time, so the arena is found by its definition
        // alone. No arena and no such unit in it both end as null, which is reported as not kept.
        const serverproto::LimitedTimeArenaStatus* arena = kept.Arena(unit.first);
        compare(
            fmt::format("the arena {}'s stamina of unit {}", unit.first, unit.second), stamina,
            arena == nullptr ? nullptr : Lists::FindOrNull(arena->unit_stamina_data(), [&](const auto& held) {
                return held.unit_id() == unit.second;
            }));
    }
    for (const uint64_t joined : told.ArenasJoined) {
        const serverproto::LimitedTimeArenaStatus* arena = kept.Arena(joined);
        // An arena without any status counts as unpaid, as does one whose status says so.
        if (arena == nullptr || !arena->entry_fee_paid()) {
            finding(fmt::format("the arena {} joined, its fee kept unpaid", joined));
        }
    }
    if (const auto* claim = As<serverproto::LimitedTimeArenaClaimRewardRequest>(question)) {
        for (const serverproto::LimitedTimeArenaPendingReward& asked : claim->pending_rewards()) {
            const serverproto::LimitedTimeArenaStatus* arena =
                kept.Arena(asked.id().definition_id(), asked.id().start_time());
            // The reward must match by id and type together. Unlike a raid's chest, which has to
            // be gone once claimed, an arena's reward has to be still listed and marked as
            // claimed, so one that is missing is a finding too.
            const auto* reward =
                arena == nullptr
                    ? nullptr
                    : Lists::FindOrNull(arena->pending_rewards(), [&](const auto& held) {
                          return held.reward_id() == asked.reward_id() && held.type() == asked.type();
                      });
            if (reward == nullptr || !reward->reward_claimed()) {
                finding("the arena's reward " + asked.reward_id() + " claimed, kept unclaimed");
            }
        }
    }
    if (const auto* increase = As<serverproto::LimitedTimeArenaRewardsIncreaseRequest>(question)) {
        const serverproto::LimitedTimeArenaStatus* arena =
            kept.Arena(increase->id().definition_id(), increase->id().start_time());
        // A run that is not found is reported like one whose rewards were not raised.
        if (arena == nullptr || !arena->rewards_increase()) {
            finding("the arena's rewards raised, kept as they were: " + increase->id().ShortDebugString());
        }
    }

    // The leaderboard challenges: each standing, and joining one.
    for (const auto& [run, challenge] : told.Challenges) {
        compare("the challenge run " + run, challenge, kept.Challenge(run));
    }
    // Earned points add to the player's own standing in the run, as the client adds them.
    for (const auto& [run, earned] : told.ChallengePoints) {
        // The run needs a standing both before and after the call, or there is nothing to measure
        // the points against.
        const serverproto::LeaderboardChallengeStatus* status = kept.Challenge(run);
        const auto was = before.ChallengePoints.find(run);
        if (status == nullptr || was == before.ChallengePoints.end()) {
            // The sign is printed with the number, so that 30 points earned read as +30.
            finding(fmt::format("the challenge run {} told {:+} points, it has no standing", run, earned));
        } else if (status->personal_score_info().points() - was->second != earned) {
            finding(fmt::format("the challenge run {} told {:+} points, kept {:+}", run, earned,
                                status->personal_score_info().points() - was->second));
        }
    }
    if (const auto* joined = As<serverproto::ActivateLeaderboardChallengeRequest>(question)) {
        const auto* definition =
            Lists::FindOrNull(kept.Challenges().leaderboard_challenges(), [&](const auto& held) {
                return held.definition_id() == joined->challenge_id().definition_id() &&
                       held.start_time() == joined->challenge_id().start_time();
            });
        // The run is looked up among the challenges' definitions and not among the statuses, since
        // that is where the activation is marked.
        if (definition == nullptr || !definition->is_activated()) {
            finding("the challenge joined, kept unjoined: " + joined->challenge_id().ShortDebugString());
        }
    }

    // The club war: the scores that a battle's result tells, from the ones before it, and the war as told.
    for (const serverproto::ClubWarClubScoreDelta& change : told.ScoreChanges) {
        const std::optional<uint64_t> score = kept.WarScore(change.gd_team_id());
        // An empty score is unequal to every number, so a club that is not in the kept war is
        // reported as well, with "none" as its score.
        if (score != change.new_score()) {
            finding(fmt::format("team {}'s war score told {}, kept {}", change.gd_team_id(),
                                change.new_score(), score ? std::to_string(*score) : "none"));
        }
        // A result asked for again tells the change of its battle, which this call did not make.
        const uint64_t was = Lists::ValueOr(before.WarScores, change.gd_team_id(), uint64_t{0});
        // With 100 before the call and 130 kept after it, the old score told must be 100. If the
        // score was 130 already, the call changed nothing, and an old score of 100 told once more
        // is let pass.
        if (before.WarScores.contains(change.gd_team_id()) && score != was && was != change.old_score()) {
            finding(fmt::format("team {}'s war score told to have been {}, it was {}", change.gd_team_id(),
                                change.old_score(), was));
        }
    }
    if (told.War) {
        // Goes over the clubs told, so a club that is kept but was left out of the told war raises
        // no finding.
        for (const serverproto::ClubWarClub& club : told.War->clubs()) {
            const std::optional<uint64_t> score = kept.WarScore(club.gd_team_id());
            if (score != club.score()) {
                finding(fmt::format("team {}'s war score told {}, kept {}", club.gd_team_id(), club.score(),
                                    score ? std::to_string(*score) : "none"));
            }
        }
    }

    // The hill: the place that a battle won, the cooldown and the attacks left, the next payout.
    if (told.HillBattle) {
        const uint64_t place = kept.Hill().player_rank();
        if (told.HillBattle->new_rank() != place) {
            finding(fmt::format("the hill's place told {}, kept {}", told.HillBattle->new_rank(), place));
        }
        // A better place is a smaller number, so the old place is the new one plus the places won:
        // from 12 to 9 is told as 9 and 3, and 9 + 3 gives 12 again. If the place did not change
        // there is no move to check, and the sum is left alone.
        if (before.HillRank && *before.HillRank != place &&
            told.HillBattle->new_rank() + told.HillBattle->rank_delta() != *before.HillRank) {
            finding(fmt::format("the hill's place told {} up {} places, it was {}",
                                told.HillBattle->new_rank(), told.HillBattle->rank_delta(),
                                *before.HillRank));
        }
    }
    // The told value is tested first, so the lobby is not asked for when no answer told anything
    // of the hill.
    if (told.HillCooldownEnd && *told.HillCooldownEnd != kept.Hill().cooldown_end_time()) {
        finding(fmt::format("the hill's cooldown told to end at {}, kept to {}", *told.HillCooldownEnd,
                            kept.Hill().cooldown_end_time()));
    }
    if (told.HillAttempts && *told.HillAttempts != kept.Hill().attempts_remaining()) {
        finding(fmt::format("the hill's attacks told {} left, kept {}", *told.HillAttempts,
                            kept.Hill().attempts_remaining()));
    }
    // The payout's time is kept in the player's own record, so it is read from there and not from
    // the lobby.
    if (told.PayoutTime && *told.PayoutTime != world.Player().koth_payout_timestamp()) {
        finding(fmt::format("the hill's next payout told at {}, kept at {}", *told.PayoutTime,
                            world.Player().koth_payout_timestamp()));
    }
}

}  // namespace

/// What the sandbox keeps of the player, read as the client reads it when it starts.
struct KeptGains::Held {
    // A copy by value, as the record must outlast the undone transaction and stay as it was while
    // the call changes the world.
    serverproto::Player Player;
    // Held beside the player, since the towers' statuses are read by a call of their own.
    serverproto::TowerStatusResponse Towers;
    /// The raid tickets of the player's club, the one item that a club pools; 0 out of a club.
    int64_t ClubTickets = 0;
    // What JudgeStandings needs from before the call; in the snapshot taken afterwards it goes
    // unused.
    StandingsBefore Standings;

    /// To be read aside.
    static std::shared_ptr<const Held> Of(Sandbox::World& world, std::string_view rpcName = {}) {
        auto held = std::make_shared<Held>();
        held->Player = world.Player();
        held->Towers = Sandbox::TowerStatuses(world);
        if (world.Player().club_role() != serverproto::INVALID_ROLE) {
            held->ClubTickets = world.Number(Sandbox::CLUB_RAID_TICKETS);
        }
        held->Standings = StandingsBefore::Of(world, rpcName);
        return held;
    }

    // Adds up every entry with the id, so an item recorded twice counts in full. An item not held
    // counts 0, which lets a first gain of 5 come out as 5 - 0.
    int64_t Count(uint64_t itemId) const {
        int64_t count = 0;
        for (const serverproto::InventoryItem& item : Player.item_inventory()) {
            count += item.id() == itemId ? item.count() : 0;
        }
        return count;
    }

    // Judge joins these ids from both snapshots, because an item that is used up may be found in
    // the earlier one alone.
    std::set<uint64_t> ItemIds() const {
        std::set<uint64_t> ids;
        for (const serverproto::InventoryItem& item : Player.item_inventory()) {
            ids.insert(item.id());
        }
        return ids;
    }

    // Gives the first record that the test accepts, or null. The pointer leads into the list
    // passed in, so that list must live as long as the pointer is used.
    template <class T, class Key>
    static const T* Find(const google::protobuf::RepeatedPtrField<T>& records, const Key& key) {
        for (const T& record : records) {
            if (key(record)) {
                return &record;
            }
        }
        return nullptr;
    }
};

// The server and the caller are given the same watcher, so the caller can read its findings while
// the server goes on answering calls.
std::shared_ptr<KeptGains> KeptGains::WatchOver(Sandbox::Server& server) {
    auto watcher = std::make_shared<KeptGains>();
    server.Watch(watcher);
    return watcher;
}

// Returns a copy made under the lock, so the caller's list does not change while further calls are
// judged.
std::vector<std::string> KeptGains::Findings() const {
    const std::lock_guard lock(_mutex);
    return _findings;
}

// Counts the calls that reached the comparison. Calls that did not parse, had no snapshot or
// changed the account are not in it, so an empty list of findings means something only when this
// is above 0.
size_t KeptGains::Judged() const {
    const std::lock_guard lock(_mutex);
    return _judged;
}

// The items of the store's stamp rewards granted since the last "player" call, summed by id, in
// the form that ShownNotHeld takes as its allowance.
std::map<uint64_t, int64_t> KeptGains::YetToShow() const {
    const std::lock_guard lock(_mutex);
    return _yetToShow;
}

void KeptGains::Begin(Sandbox::World& world, const std::string& rpcName) {
    const std::lock_guard lock(_mutex);
    // This call hands over the player's whole record, so what was waiting to be shown is shown by
    // it and the allowance starts from nothing again.
    if (rpcName == "player") {
        _yetToShow.clear();
    }
    // Dropped before the new read, so that if that read fails, End finds no snapshot and does not
    // judge this call against the state before an earlier one.
    _before.reset();
    ReadAside(world, [&](Sandbox::World& aside) { _before = Held::Of(aside, rpcName); });
}

// Takes the request and the answer as serialized text and finds their types by the call's name. A
// name without a handler, or a call without a snapshot, is passed over without a finding.
void KeptGains::End(Sandbox::World& world, const std::string& rpcName, const std::string& request,
                    const std::string& answer, const std::vector<serverproto::DynamicMessage>& pushes) {
    const std::lock_guard lock(_mutex);
    const auto handler = Sandbox::RpcHandlers().find(rpcName);
    if (!_before || handler == Sandbox::RpcHandlers().end()) {
        return;
    }
    const std::unique_ptr<Message> message(handler->second.ResponseType->New());
    const std::unique_ptr<Message> question(handler->second.RequestType->New());
    // A text that does not parse is a finding of its own, since nothing told in it could be
    // compared.
    if (!message->ParseFromString(answer) || !question->ParseFromString(request)) {
        _findings.push_back(rpcName + ": the call does not parse");
        return;
    }
    // The comparison runs aside because its readers may change the world. The findings and the
    // gains yet to show belong to this watcher and not to the world, so they stay when the
    // transaction is undone, as do those written before a read failed.
    if (const auto failure = ReadAside(
            world, [&](Sandbox::World& aside) { Judge(aside, rpcName, *question, *message, pushes); })) {
        _findings.push_back(rpcName + ": what is kept could not be read: " + *failure);
    }
    // A snapshot serves one call; another End without a new Begin finds none and judges nothing.
    _before.reset();
}

// Compares what was told with the difference between two snapshots, one from Begin and one taken
// here. The caller must hold the mutex, as members are changed, and must have a snapshot in place,
// as it is used without a test. The world passed in is the one that ReadAside undoes.
void KeptGains::Judge(Sandbox::World& world, const std::string& rpcName, const Message& question,
                      const Message& message, const std::vector<serverproto::DynamicMessage>& pushes) {
    Told told;
    Gather(message, told);
    // Gather has counted the stamps' rewards among the items told already, so they are judged as
    // kept like the others. They are noted here as well because the player's shown record may lack
    // them until the next "player" call.
    if (const auto* bought = As<serverproto::BuyStoreItemResponse>(message)) {
        for (const serverproto::StoreStampRewardInfo& stamps : bought->store_stamp_rewards()) {
            // A reward that is not set reads as an empty delta and not as null, so the loop simply
            // adds nothing for it.
            for (const serverproto::InventoryDelta* later :
                 {&stamps.slot_reward(), &stamps.set_reward(), &stamps.cummulative_reward()}) {
                for (const serverproto::InventoryItem& item : later->items()) {
                    _yetToShow[item.id()] += item.count();
                }
            }
        }
    }
    for (const serverproto::DynamicMessage& push : pushes) {
        GatherPush(push, told);
    }
    const Held& before = *_before;
    // Read without the call's name, so the war and the hill are left out; JudgeStandings asks for
    // them itself where something was told.
    const std::shared_ptr<const Held> after = Held::Of(world);
    // A sign-in that takes another account over tells nothing of what the one before it had.
    if (before.Player.id() != after->Player.id()) {
        return;
    }
    const auto finding = [&](const std::string& what) { _findings.push_back(rpcName + ": " + what); };
    ++_judged;

    const auto compare = [&](const std::string& what, const Message& said, const Message* kept) {
        if (kept == nullptr) {
            finding(what + " told, not kept: " + said.ShortDebugString());
        } else if (const std::string differences = Differences(said, *kept); !differences.empty()) {
            finding(what + " told otherwise than kept: " + differences);
        }
    };
    // Items: each change told is the change kept, and each change kept was told, but for a call whose answer
    // has no room to tell it, whose gain the player sees with their next record.
    std::set<uint64_t> items = before.ItemIds();
    // An item used up may be found only before the call, a new one only after it, and one told but
    // not kept perhaps in neither, so the ids of all three sources are joined.
    items.merge(after->ItemIds());
    for (const auto& [id, count] : told.Items) {
        items.insert(id);
    }
    for (const uint64_t id : items) {
        // With 100 before and 130 after, +30 is kept, and grants told as +50 and -20 agree with
        // it. An item that was not told counts as 0, so a change that the answer passed over is
        // found as well.
        const int64_t kept = after->Count(id) - before.Count(id);
        const int64_t said = Lists::ValueOr(told.Items, id, int64_t{0});
        if (kept != said) {
            finding(fmt::format("item {} told {:+}, kept {:+}", id, said, kept));
        }
    }
    // The club's pool likewise, while the player stays in one club: joining one or leaving tells nothing of
    // what its pool holds.
    std::map<uint64_t, int64_t> pooled = told.ClubItems;
    // The test for an empty id is needed because two empty ids are equal, and a player out of a
    // club would otherwise seem to have stayed in one.
    const bool isInOneClub =
        !before.Player.club_id().empty() && before.Player.club_id() == after->Player.club_id();
    // Puts the tickets in with a told change of 0, unless a change was told already, so that a
    // change of the pool that nobody told is still compared.
    if (isInOneClub) {
        pooled.try_emplace(Sandbox::RAID_TICKETS_ID, 0);
    }
    // The tickets in one club are the one case with a kept change to measure. For any other item,
    // or when the club changed, the kept change counts as 0, so whatever was told of it, other
    // than 0, is a finding.
    for (const auto& [id, count] : pooled) {
        const int64_t kept =
            id == Sandbox::RAID_TICKETS_ID && isInOneClub ? after->ClubTickets - before.ClubTickets : 0;
        if (kept != count) {
            finding(fmt::format("the club's item {} told {:+}, kept {:+}", id, count, kept));
        }
    }
    if (told.Score) {
        compare("the arena's score", *told.Score, &after->Player.pvp_score());
    }
    // A milestone table's standing is worked out from what is kept, as its own request answers it.
    for (const auto& [table, milestones] : told.Milestones) {
        // Worked out anew from the world after the call and kept in a local, which has to live
        // until the comparison is done.
        const serverproto::EventMilestoneRewardStatus kept =
            Sandbox::MilestoneStatus(world, Sandbox::MilestoneTable(world, table));
        compare(fmt::format("milestone table {}", table), milestones, &kept);
    }
    if (told.Expedition) {
        compare("the expedition's run", *told.Expedition, Sandbox::ExpeditionRun(world));
    }
    // From here the check goes one way, unlike that of the items: a unit, spell, level or progress
    // record that was told must be kept, but one that changed without being told raises no
    // finding.
    for (const auto& [id, unit] : told.Units) {
        const auto* kept = Held::Find(after->Player.unit_inventory(), [id](const serverproto::Unit& held) {
            return held.definition_id() == id;
        });
        if (kept == nullptr) {
            finding(fmt::format("unit {} told, not kept", id));
        } else if (const std::string differences = Differences(unit, *kept); !differences.empty()) {
            finding(fmt::format("unit {} told otherwise than kept: {}", id, differences));
        }
    }
    for (const auto& [id, spell] : told.Spells) {
        const auto* kept = Held::Find(after->Player.spell_inventory(), [id](const serverproto::Spell& held) {
            return held.definition_id() == id;
        });
        if (kept == nullptr) {
            finding(fmt::format("spell {} told, not kept", id));
        } else if (const std::string differences = Differences(spell, *kept); !differences.empty()) {
            finding(fmt::format("spell {} told otherwise than kept: {}", id, differences));
        }
    }
    if (told.Level && *told.Level != after->Player.level()) {
        finding(fmt::format("level {} told, {} kept", *told.Level, after->Player.level()));
    }

    // Progress: each record told is the one kept.
    for (const auto& [key, battle] : told.Battles) {
        compare(
            "campaign battle " + battle.campaign_identifier().ShortDebugString(), battle,
            Held::Find(after->Player.campaign_progress(), [&key](const serverproto::CampaignProgress& held) {
                return KeyOf(held.campaign_identifier()) == key;
            }));
    }
    // Looked up in the towers' own snapshot, as the player's record is not where their statuses
    // are read from.
    for (const auto& [key, map] : told.TowerMaps) {
        compare("tower map " + map.id().ShortDebugString(), map,
                Held::Find(after->Towers.statuses(),
                           [&](const serverproto::TowerStatus& held) { return KeyOf(held.id()) == key; }));
    }
    for (const auto& [id, activity] : told.Activities) {
        const auto* kept =
            Held::Find(after->Player.activities(), [&](const serverproto::PlayerActivity& held) {
                return held.definition_id() == activity.definition_id();
            });
        // An activity claimed for the last time is gone from the record: nothing of it is left to show.
        if (kept != nullptr) {
            compare(fmt::format("activity {}", activity.definition_id()), activity, kept);
        }
    }
    for (const auto& [key, tier] : told.EventTiers) {
        compare("event tier " + tier.id().ShortDebugString(), tier,
                Held::Find(after->Player.event_progress(), [&key](const serverproto::EventProgress& held) {
                    return KeyOf(held.id()) == key;
                }));
    }
    for (const auto& [id, event] : told.Events) {
        compare(fmt::format("event {}", event.event_content_id()), event,
                Held::Find(after->Player.event_status(), [&](const serverproto::EventStatus& held) {
                    return held.event_content_id() == event.event_content_id();
                }));
    }

    // A booster's lines: the battle that each campaign's line names is won, each event's tier is open, and
    // the tower's map is open.
    for (const serverproto::HyperdriveProgressionInfo& boost : told.Boosts) {
        for (const serverproto::LocalizableMessage& line : boost.campaign_progress()) {
            // The attributes give the map at 1, the node at 2, the campaign at 4 and the battle at
            // 5. The line counts battles from 1 and the record from 0, so a line that names battle
            // 3 is looked up at index 2.
            const auto campaign = Number(line, 4);
            const auto map = Number(line, 1);
            const auto node = Number(line, 2);
            const auto battle = Number(line, 5);
            // A battle below 1 would ask for an index below 0, so it is reported as naming none.
            // The jump to the next line is needed, since the lookup reads all four numbers without
            // testing them again.
            if (!campaign || !map || !node || !battle || *battle < 1) {
                finding("a campaign line that names no battle: " + line.ShortDebugString());
                continue;
            }
            const auto* kept = Held::Find(after->Player.campaign_progress(), [&](const auto& held) {
                const serverproto::CampaignIdentifier& id = held.campaign_identifier();
                return static_cast<int64_t>(id.campaign_id()) == *campaign &&
                       static_cast<int64_t>(id.map_index()) == *map &&
                       static_cast<int64_t>(id.node_index()) == *node &&
                       static_cast<int64_t>(id.battle_index()) == *battle - 1;
            });
            // A record alone does not show a victory: one with 0 stars is treated like a missing
            // one.
            if (kept == nullptr || kept->star_level() == 0) {
                finding("the campaign reached, not kept: " + line.ShortDebugString());
            }
        }
        for (const serverproto::LocalizableMessage& line : boost.summoners_challenges_progress()) {
            // Here the tier is at 2 and the event at 3, and the tier is compared as it stands,
            // without the shift by one that a battle needs.
            const auto tier = Number(line, 2);
            const auto event = Number(line, 3);
            // Both numbers are tested before the lookup reads them. A line that lacks either
            // therefore counts as not open and is reported with the rest.
            const bool open =
                tier && event && Held::Find(after->Player.event_progress(), [&](const auto& held) {
                                     return static_cast<int64_t>(held.id().event_content_id()) == *event &&
                                            static_cast<int64_t>(held.id().tier_index()) == *tier;
                                 }) != nullptr;
            if (!open) {
                finding("the event's tier reached, not kept: " + line.ShortDebugString());
            }
        }
        // The tower's progress is a single field, so its presence is tested; an unset one would
        // read as an empty line and be reported.
        if (boost.has_tower_progress()) {
            const serverproto::LocalizableMessage& line = boost.tower_progress();
            const auto map = Number(line, 1);
            const auto tower = Number(line, 2);
            // Any status with the map's and the tower's ids counts as open, whatever progress it
            // holds.
            const bool open =
                map && tower && Held::Find(after->Towers.statuses(), [&](const auto& held) {
                                    return static_cast<int64_t>(held.id().tower_id()) == *tower &&
                                           static_cast<int64_t>(held.id().map_id()) == *map;
                                }) != nullptr;
            if (!open) {
                finding("the tower reached, not kept: " + line.ShortDebugString());
            }
        }
    }
    // The modes come last and write through the same function, so their findings carry the call's
    // name too.
    JudgeStandings(world, question, told, before.Standings, finding);
}

// Compares a player's record as shown with a copy of the server's and gives a line for each
// difference. Items are taken from both sides; units, battles, event tiers and activities are
// looked up from the held side, so one that is shown but not held raises no finding. The allowance
// comes in as a parameter, as YetToShow gives it, and the watcher's own findings are not touched.
std::vector<std::string> KeptGains::ShownNotHeld(Sandbox::Server& server, const serverproto::Player& shown,
                                                 const std::map<uint64_t, int64_t>& yetToShow) {
    const serverproto::Player held = server.Player();
    std::vector<std::string> findings;
    const auto finding = [&](const std::string& what) { findings.push_back(what); };
    // The ids of items that an energy tracker counts; the check of the items below passes over
    // them.
    std::set<uint64_t> energies;
    for (const serverproto::PlayerEnergyTracker& tracker : held.energy_trackers()) {
        energies.insert(tracker.item_id());
    }
    // The first of each pair is the count shown and the second the count held. An item missing on
    // one side keeps 0 there.
    std::map<uint64_t, std::pair<int64_t, int64_t>> items;
    for (const serverproto::InventoryItem& item : shown.item_inventory()) {
        items[item.id()].first += item.count();
    }
    for (const serverproto::InventoryItem& item : held.item_inventory()) {
        items[item.id()].second += item.count();
    }
    for (const auto& [id, counts] : items) {
        const int64_t unshown = counts.second - counts.first;
        // With 10 shown, 12 held and 3 yet to show, the missing 2 are within the allowance and
        // pass; with 1 yet to show they are reported. An item shown in a greater number than held
        // gives a negative difference, which no allowance excuses.
        const bool isYetToShow = unshown > 0 && unshown <= Lists::ValueOr(yetToShow, id, int64_t{0});
        if (!energies.contains(id) && counts.first != counts.second && !isYetToShow) {
            finding(fmt::format("item {} shown {}, held {}", id, counts.first, counts.second));
        }
    }
    if (shown.level() != held.level()) {
        finding(fmt::format("level {} shown, {} held", shown.level(), held.level()));
    }
    for (const serverproto::Unit& unit : held.unit_inventory()) {
        const auto* own = Held::Find(shown.unit_inventory(), [&](const serverproto::Unit& record) {
            return record.definition_id() == unit.definition_id();
        });
        if (own == nullptr) {
            finding(fmt::format("unit {} held, not shown", unit.definition_id()));
        } else if (own->level() != unit.level() || own->rarity() != unit.rarity()) {
            finding(fmt::format("unit {} shown at level {} rarity {}, held at {} and {}",
                                unit.definition_id(), own->level(), own->rarity(), unit.level(),
                                unit.rarity()));
        }
    }
    for (const serverproto::CampaignProgress& battle : held.campaign_progress()) {
        const std::string key = KeyOf(battle.campaign_identifier());
        const auto* own =
            Held::Find(shown.campaign_progress(), [&](const serverproto::CampaignProgress& record) {
                return KeyOf(record.campaign_identifier()) == key;
            });
        // A battle missing from the shown record is a finding whatever its stars, and is printed
        // as shown with 0.
        if (own == nullptr || own->star_level() != battle.star_level()) {
            finding(fmt::format("campaign battle {} shown with {} stars, held with {}",
                                battle.campaign_identifier().ShortDebugString(),
                                own != nullptr ? own->star_level() : 0, battle.star_level()));
        }
    }
    for (const serverproto::EventProgress& tier : held.event_progress()) {
        const std::string key = KeyOf(tier.id());
        const auto* own = Held::Find(shown.event_progress(), [&](const serverproto::EventProgress& record) {
            return KeyOf(record.id()) == key;
        });
        // The whole tier must match, not one field of it; the shown record goes first, as
        // Differences reads from its first argument to its second.
        if (own == nullptr || Differences(*own, tier) != "") {
            finding("event tier shown otherwise than held: " + tier.ShortDebugString() + ", shown " +
                    (own != nullptr ? own->ShortDebugString() : "none"));
        }
    }
    for (const serverproto::PlayerActivity& activity : held.activities()) {
        const auto* own = Held::Find(shown.activities(), [&](const serverproto::PlayerActivity& record) {
            return record.definition_id() == activity.definition_id();
        });
        // An activity that is held but not shown is passed over, and for one on both sides the
        // current value alone is compared.
        if (own != nullptr && own->current_value() != activity.current_value()) {
            finding(fmt::format("activity {} shown at {}, held at {}", activity.definition_id(),
                                own->current_value(), activity.current_value()));
        }
    }
    // Compared without a test for presence: a status unset on both sides reads as the same default
    // and gives no difference.
    if (const std::string differences = Differences(shown.daily_login_status(), held.daily_login_status());
        !differences.empty()) {
        finding("daily login shown otherwise than held: " + differences);
    }
    return findings;
}

}  // namespace Taviolo
