// What a screen shows of a milestone table is what its claims grant. A challenge and the expedition carry
// their tables whole, for the rungs and rewards that their screens show; a claim reads the table by its id.
// Every table that a reply carries is held against the one that its id names, each rung is claimed and its
// grant held against what was shown, and each standing's thresholds against the rungs that it lies between.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

using testing::IsEmpty;
using Track = google::protobuf::RepeatedPtrField<EventMilestoneReward>;

std::string Describe(const EventMilestoneReward& rung) {
    std::string text = "rung " + std::to_string(rung.id()) + " at " + std::to_string(rung.required_value());
    for (const ItemCountRange& item : rung.items()) {
        text += ", " + std::to_string(item.count_min()) + "-" + std::to_string(item.count_max()) +
                " of item " + std::to_string(item.item_id());
    }
    return text;
}

/// Each item of the rung, in its order, and a count within its range; nothing else.
bool Grants(const EventMilestoneReward& rung, const InventoryDelta& delta) {
    if (delta.items_size() != rung.items_size() || delta.units_size() != 0 || delta.spells_size() != 0) {
        return false;
    }
    for (int index = 0; index < rung.items_size(); ++index) {
        const ItemCountRange& shown = rung.items(index);
        const InventoryItem& granted = delta.items(index);
        if (granted.id() != shown.item_id() || granted.count() < static_cast<int64_t>(shown.count_min()) ||
            granted.count() > static_cast<int64_t>(shown.count_max())) {
            return false;
        }
    }
    return true;
}

/// The rungs of one track that differ between what is shown and what the named table holds.
void CompareTracks(const std::string& source, const Track& shown, const Track& named,
                   std::vector<std::string>& findings) {
    for (int index = 0; index < std::max(shown.size(), named.size()); ++index) {
        const std::string seen = index < shown.size() ? Describe(shown[index]) : "nothing";
        const std::string held = index < named.size() ? Describe(named[index]) : "nothing";
        if (seen != held) {
            findings.push_back(source + " shows " + seen + ", its table holds " + held);
        }
    }
}

class ShownRewards : public testing::Test {
protected:
    /// A player of every feature and leader of a sample club that has set out on its expedition, who has
    /// joined the gale cup once it opened.
    ShownRewards() {
        _server.Edit([](World& world) {
            PutAtLevel(world, 60);
            JoinFirstSampleClub(world);
            world.Player().set_club_role(LEADER_ROLE);
            world.Number(GaleCupJoinedKey()) = 1;
            GetScheduledEventsResponse schedule;
            Answer(world, "get_scheduled_events", GetScheduledEventsRequest(), schedule);
            StartExpeditionResponse started;
            Answer(world, "start_expedition", StartExpeditionRequest(), started);
        });
        _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(TIDE_DELAY_S + 60)));
    }

    /// Every table that a reply carries whole, by where it was shown.
    std::vector<std::pair<std::string, EventMilestoneRewardTable>> ShownTables() {
        std::vector<std::pair<std::string, EventMilestoneRewardTable>> shown;
        _server.Edit([&](World& world) {
            GetCurrentLeaderboardChallengesResponse challenges;
            Answer(world, "get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(),
                   challenges);
            for (const auto& challenge : challenges.leaderboard_challenges()) {
                if (challenge.has_milestone_rewards()) {
                    shown.emplace_back("challenge " + std::to_string(challenge.definition_id()),
                                       challenge.milestone_rewards());
                }
            }
            ExpeditionStatusResponse expedition;
            Answer(world, "get_expedition_status", ExpeditionStatusRequest(), expedition);
            if (expedition.status().has_milestone_reward_table()) {
                shown.emplace_back("expedition", expedition.status().milestone_reward_table());
            }
        });
        return shown;
    }

    /// The table that the id names, as the milestone screen reads it; none where nothing answers to it.
    std::optional<EventMilestoneRewardTable> Named(uint64_t tableId) {
        std::optional<EventMilestoneRewardTable> named;
        _server.Edit([&](World& world) {
            GetEventMilestoneRewardsRequest request;
            request.set_reward_table_id(tableId);
            GetEventMilestoneRewardsResponse response;
            try {
                Answer(world, "get_event_milestone_rewards", request, response);
                named = response.reward_table();
            } catch (const Refusal&) {
            }
        });
        return named;
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(ShownRewards, EveryTableShownIsTheTableItsIdNames) {
    const auto shown = ShownTables();
    ASSERT_GE(shown.size(), 4u) << "the sprint, the cup, the arena's challenge and the expedition";
    std::vector<std::string> findings;
    for (const auto& [source, table] : shown) {
        const std::optional<EventMilestoneRewardTable> found = Named(table.id());
        if (!found) {
            findings.push_back(source + " shows table " + std::to_string(table.id()) + ", which names none");
            continue;
        }
        const EventMilestoneRewardTable& named = *found;
        if (table.milestone_point_item_id() != named.milestone_point_item_id()) {
            findings.push_back(source + " counts item " + std::to_string(table.milestone_point_item_id()) +
                               ", its table item " + std::to_string(named.milestone_point_item_id()));
        }
        CompareTracks(source + ", personal", table.personal_rewards(), named.personal_rewards(), findings);
        CompareTracks(source + ", club", table.club_rewards(), named.club_rewards(), findings);
    }
    EXPECT_THAT(findings, IsEmpty());
}

TEST_F(ShownRewards, EveryPersonalRungShownGrantsWhatItShows) {
    std::map<uint64_t, std::pair<std::string, EventMilestoneRewardTable>> byTable;
    for (const auto& [source, table] : ShownTables()) {
        byTable.try_emplace(table.id(), source, table);
    }
    std::vector<std::string> findings;
    for (const auto& [tableId, shown] : byTable) {
        const auto& [source, table] = shown;
        for (const EventMilestoneReward& rung : table.personal_rewards()) {
            _server.Edit([&](World& world) {
                SetCount(world, table.milestone_point_item_id(), static_cast<int64_t>(rung.required_value()));
                ClaimEventMilestoneRewardRequest request;
                request.set_reward_table_id(tableId);
                request.set_reward_id(rung.id());
                ClaimEventMilestoneRewardResponse response;
                try {
                    Answer(world, "claim_event_milestone_reward", request, response);
                } catch (const Refusal& refusal) {
                    findings.push_back(source + ", " + Describe(rung) + ": refused, " + refusal.what());
                    return;
                }
                if (!Grants(rung, response.inventory_delta())) {
                    findings.push_back(source + " shows " + Describe(rung) + ", the claim grants " +
                                       response.inventory_delta().ShortDebugString());
                }
            });
        }
    }
    EXPECT_THAT(findings, IsEmpty());
}

/// A standing lies between the rungs of the track that it is measured on: the personal and global boards on
/// the personal track, the club's on the club track.
TEST_F(ShownRewards, EveryStandingLiesBetweenTheRungsItShows) {
    GetCurrentLeaderboardChallengesResponse challenges;
    _server.Edit([&](World& world) {
        Answer(world, "get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(),
               challenges);
    });
    ASSERT_FALSE(challenges.current_statuses().empty());
    std::vector<std::string> findings;
    for (const LeaderboardChallengeStatus& status : challenges.current_statuses()) {
        const auto challenge =
            std::ranges::find_if(challenges.leaderboard_challenges(), [&](const auto& each) {
                return each.definition_id() == status.challenge_id() &&
                       each.start_time() == status.start_time();
            });
        ASSERT_NE(challenge, challenges.leaderboard_challenges().end()) << status.challenge_id();
        const auto& table = challenge->milestone_rewards();
        // A board that the player has no standing on (the clubs' one, outside a club) has no score to check.
        const std::pair<const char*, const LeaderboardChallengeScoringInfo*> boards[] = {
            {"personal", status.has_personal_score_info() ? &status.personal_score_info() : nullptr},
            {"club", status.has_club_score_info() ? &status.club_score_info() : nullptr},
            {"global", status.has_global_score_info() ? &status.global_score_info() : nullptr}};
        for (const auto& [board, info] : boards) {
            const Track& track =
                std::string(board) == "club" ? table.club_rewards() : table.personal_rewards();
            if (info == nullptr || track.empty()) {
                continue;
            }
            int32_t previous = 0;
            int32_t next = static_cast<int32_t>(track.rbegin()->required_value());
            for (const EventMilestoneReward& rung : track) {
                if (static_cast<int32_t>(rung.required_value()) <= info->points()) {
                    previous = static_cast<int32_t>(rung.required_value());
                } else {
                    next = static_cast<int32_t>(rung.required_value());
                    break;
                }
            }
            if (info->previous_reward_points() != previous || info->next_reward_points() != next) {
                findings.push_back("challenge " + std::to_string(status.challenge_id()) + ", " + board +
                                   ": " + std::to_string(info->points()) + " points between " +
                                   std::to_string(info->previous_reward_points()) + " and " +
                                   std::to_string(info->next_reward_points()) + ", its rungs say " +
                                   std::to_string(previous) + " and " + std::to_string(next));
            }
        }
    }
    EXPECT_THAT(findings, IsEmpty());
}

}  // namespace
}  // namespace Taviolo::Sandbox
