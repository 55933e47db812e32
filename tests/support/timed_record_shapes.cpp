/*
 * Rewrites the timed records inside a server's answer into one chosen awkward shape.
 * ServeTimedRecordsShaped hooks ApplyTo into the server's answers; ApplyTo walks the answer by
 * protobuf reflection, picks a Shape overload or ShapeTracks by each record's type, and for the
 * kinds that concern rewards walks the record once more to change its counts. A record that is
 * found is not searched for further records, so whatever timed parts it holds must be shaped along
 * with it. The changes are made in place, in the answer message alone.
 */
#include "support/timed_record_shapes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "proto/serverproto.h"
#include "sandbox/server.h"
#include "support/kind_names.h"

namespace Taviolo {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Kind = TimedRecordShape::Kind;

/// A time long past and one far ahead, for an end set before its start where the record holds no times.
constexpr uint64_t LONG_AGO_S = 1;
constexpr uint64_t FAR_AHEAD_S = 4'102'444'800;

/// Every shape in the order of `Kind`, with the name that its cases carry.
constexpr std::array KIND_NAMES = std::to_array<KindName<Kind>>({
    {Kind::Empty, "Empty"},
    {Kind::Reversed, "Reversed"},
    {Kind::EndBeforeStart, "EndBeforeStart"},
    {Kind::RewardsOfNothing, "RewardsOfNothing"},
    {Kind::FarRewards, "FarRewards"},
    {Kind::RangesTurnedRound, "RangesTurnedRound"},
    {Kind::AllAlike, "AllAlike"},
});

/// Calls `visit` on each message within `message`, below it, with the name of the field that holds it; a
/// message that `visit` takes is not looked into.
void EachWithin(Message& message, const std::function<bool(Message&, std::string_view field)>& visit) {
    // ListFields gives only the fields that are set, so the Mutable calls below reach messages
    // that exist already and never add an empty one to the answer. The starting message itself is
    // not visited, only what lies below it.
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        const auto at = [&](Message& inner) {
            // The visitor sees a message before the walk goes deeper, and its true stops the walk
            // at that message while the siblings are still visited.
            if (!visit(inner, field->name())) {
                EachWithin(inner, visit);
            }
        };
        if (field->is_repeated()) {
            for (int index = 0; index < reflection->FieldSize(message, field); ++index) {
                at(*reflection->MutableRepeatedMessage(&message, field, index));
            }
        } else {
            at(*reflection->MutableMessage(&message, field));
        }
    }
}

/// The rewards of a record: every count within it that no cost's field holds.
void ShapeRewards(Message& record, Kind kind) {
    EachWithin(record, [kind](Message& inner, std::string_view field) {
        // Taking a cost's message without a change keeps its whole subtree out of the walk, so
        // prices stay as the server set them.
        if (field.find("cost") != std::string_view::npos) {
            return true;
        }
        if (auto* range = dynamic_cast<serverproto::ItemCountRange*>(&inner)) {
            if (kind == Kind::RewardsOfNothing) {
                range->set_count_min(0);
                range->set_count_max(0);
            } else if (kind == Kind::FarRewards) {
                range->set_count_min(std::numeric_limits<uint32_t>::max());
                range->set_count_max(std::numeric_limits<uint32_t>::max());
            } else if (kind == Kind::RangesTurnedRound) {
                // The least count is kept first, as the next line overwrites it. A range of 2 to 5
                // becomes 5 to 2; one of 3 to 3 becomes 4 to 3, since the maximum with least + 1
                // keeps the two apart where a plain swap would change nothing.
                const uint32_t least = range->count_min();
                range->set_count_min(std::max(range->count_max(), least + 1));
                range->set_count_max(least);
            }
            return true;
        }
        // A plain count has no range to turn round, so RangesTurnedRound leaves it as it is.
        if (auto* count = dynamic_cast<serverproto::ItemCount*>(&inner)) {
            if (kind == Kind::RewardsOfNothing) {
                count->set_count(0);
            } else if (kind == Kind::FarRewards) {
                count->set_count(std::numeric_limits<uint64_t>::max());
            }
            return true;
        }
        return false;
    });
}

template <class List>
void Reverse(List& list) {
    std::reverse(list.begin(), list.end());
}

/// A track of rungs, or a table of bands: emptied, turned round or made alike.
template <class List, class Alike>
void ShapeLadder(List& list, Kind kind, Alike makeAlike) {
    // The kinds not named here leave the list alone. AllAlike copies only what makeAlike sets:
    // thresholds of 100, 250 and 500 become 100 three times, and each rung keeps its own rewards.
    // The check for an empty list guards the reading of list[0].
    if (kind == Kind::Empty) {
        list.Clear();
    } else if (kind == Kind::Reversed) {
        Reverse(list);
    } else if (kind == Kind::AllAlike && !list.empty()) {
        for (auto& rung : list) {
            makeAlike(rung, list[0]);
        }
    }
}

void Shape(serverproto::Event& event, Kind kind) {
    if (kind == Kind::Empty) {
        event.clear_tiers();
    } else if (kind == Kind::Reversed) {
        Reverse(*event.mutable_tiers());
    } else if (kind == Kind::EndBeforeStart) {
        // Times of 100 and 200 become 200 and 100. An event with a begin of 100 and no end gets
        // 101 and 100, so the end falls before the start there too. The permanent flag is cleared
        // so that the event counts as one with an end.
        const uint64_t begin = event.begin_timestamp();
        event.set_begin_timestamp(std::max(event.end_timestamp(), begin + 1));
        event.set_end_timestamp(begin);
        event.set_is_permanent(false);
    }
}

void Shape(serverproto::RaidDefinition& raid, Kind kind) {
    if (kind == Kind::Empty) {
        raid.clear_tiers();
    } else if (kind == Kind::Reversed) {
        Reverse(*raid.mutable_tiers());
    } else if (kind == Kind::EndBeforeStart) {
        // Both times are overwritten with constants, so the result is the same whatever the raid
        // held before.
        raid.set_permanent(false);
        raid.set_start_timestamp(FAR_AHEAD_S);
        raid.set_end_timestamp(LONG_AGO_S);
    }
}

template <class Table>
void ShapeTracks(Table& table, Kind kind) {
    // The personal and the club track are shaped apart, each made alike to its own first rung. It
    // is a template because a reward table and a reward status, two message types, both carry
    // these tracks.
    const auto alike = [](auto& rung, const auto& first) { rung.set_required_value(first.required_value()); };
    ShapeLadder(*table.mutable_personal_rewards(), kind, alike);
    ShapeLadder(*table.mutable_club_rewards(), kind, alike);
}

void Shape(serverproto::LeaderboardChallengeDefinition& challenge, Kind kind) {
    const auto alike = [](auto& band, const auto& first) { band.set_min_rank(first.min_rank()); };
    for (auto& table : *challenge.mutable_personal_rewards()) {
        ShapeLadder(*table.mutable_rewards(), kind, alike);
    }
    ShapeLadder(*challenge.mutable_global_rewards()->mutable_rewards(), kind, alike);
    ShapeLadder(*challenge.mutable_club_global_rewards()->mutable_rewards(), kind, alike);
    // The milestone tracks are shaped from here because ApplyTo does not look inside a challenge
    // that it has taken. The check matters: the mutable call would otherwise add milestone rewards
    // to a challenge that has none.
    if (challenge.has_milestone_rewards()) {
        ShapeTracks(*challenge.mutable_milestone_rewards(), kind);
    }
    if (kind == Kind::EndBeforeStart) {
        // The start names the occurrence, which its status and boards are asked for by: the end goes.
        challenge.set_end_time(challenge.start_time() - std::min<uint64_t>(challenge.start_time(), 1));
    }
}

void Shape(serverproto::LimitedTimeArena& arena, Kind kind) {
    auto& windows = *arena.mutable_closed_times();
    auto& prices = *arena.mutable_stamina_data()->mutable_stamina_cost();
    if (kind == Kind::Empty) {
        windows.Clear();
        prices.Clear();
    } else if (kind == Kind::Reversed) {
        Reverse(windows);
        Reverse(prices);
    } else if (kind == Kind::EndBeforeStart) {
        // The run's own times stay, as its challenge and status name it by them: its closed windows end
        // first.
        for (auto& window : windows) {
            // A window closed from 300 to 400 becomes one from 400 to 300, and a run that ends at
            // 900 has its celebration end at 899.
            const uint64_t start = window.closed_start_time();
            window.set_closed_start_time(window.closed_end_time());
            window.set_closed_end_time(start);
        }
        arena.set_celebration_end_time(arena.end_time() - std::min<uint64_t>(arena.end_time(), 1));
    } else if (kind == Kind::AllAlike && !prices.empty()) {
        // The first price is assigned to itself, then copied over the others. The far kind below
        // shapes prices, not rewards: an arena's rewards are left alone under every kind.
        for (auto& price : prices) {
            price = prices[0];
        }
    } else if (kind == Kind::FarRewards) {
        for (auto& price : prices) {
            price = std::numeric_limits<uint64_t>::max();
        }
    }
}

}  // namespace

std::string TimedRecordShape::Name() const {
    return std::string(NameIn(KIND_NAMES, What, "Unknown"));
}

bool TimedRecordShape::ApplyTo(Message& answer) const {
    bool changed = false;
    const Kind kind = What;
    // The other kinds change tiers, times or thresholds and are done by the Shape overloads, so
    // the second walk is made for these three alone.
    const auto rewards = [kind](Message& record) {
        if (kind == Kind::RewardsOfNothing || kind == Kind::FarRewards || kind == Kind::RangesTurnedRound) {
            ShapeRewards(record, kind);
        }
    };
    EachWithin(answer, [&](Message& inner, std::string_view) {
        if (auto* event = dynamic_cast<serverproto::Event*>(&inner)) {
            Shape(*event, kind);
            rewards(*event);
        } else if (auto* raid = dynamic_cast<serverproto::RaidDefinition*>(&inner)) {
            Shape(*raid, kind);
            rewards(*raid);
        } else if (auto* table = dynamic_cast<serverproto::EventMilestoneRewardTable*>(&inner)) {
            ShapeTracks(*table, kind);
            rewards(*table);
        } else if (auto* status = dynamic_cast<serverproto::EventMilestoneRewardStatus*>(&inner)) {
            ShapeTracks(*status, kind);
        } else if (auto* challenge = dynamic_cast<serverproto::LeaderboardChallengeDefinition*>(&inner)) {
            Shape(*challenge, kind);
            rewards(*challenge);
        } else if (auto* arena = dynamic_cast<serverproto::LimitedTimeArena*>(&inner)) {
            Shape(*arena, kind);
        } else {
            // Any other message is only a holder: false sends the walk on into it, so records are
            // found at whatever depth the answer nests them.
            return false;
        }
        // This is set for a record that was found, even where the shape had nothing to alter in
        // it, such as an arena under RewardsOfNothing.
        changed = true;
        return true;
    });
    return changed;
}

std::vector<TimedRecordShape> TimedRecordShapes() {
    std::vector<TimedRecordShape> shapes;
    // The cases come from the name table, so a kind added to the enum but not to the table gets no
    // case, and its Name reads "Unknown".
    for (const KindName<Kind>& kind : KIND_NAMES) {
        shapes.push_back({kind.What});
    }
    return shapes;
}

void ServeTimedRecordsShaped(Sandbox::Server& server, const TimedRecordShape& shape) {
    // The shape is captured by copy, so the caller's own may go out of scope while the server
    // still answers.
    server.ChangeAnswers([shape](const std::string&, Message& answer) { return shape.ApplyTo(answer); });
}

}  // namespace Taviolo
