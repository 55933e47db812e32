/*
 * Checks how event groups are ordered and dated, and how persistent rewards trim what a tier
 * shows. The order tests sort FakeGroup objects, which supply fixed answers and count reads. The
 * window test fills a real EventGroupModel with events parsed from protobuf text. The reward tests
 * pass an item range and an event status to EventTierListItem and compare the range that comes
 * back.
 */
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>
#include "events/model/event_extensions.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/screen/event_controller.h"
#include "events/screen/event_tier_list_item.h"
#include "framework/time/chronos.h"
#include "proto/serverproto.h"
#include "pve/tower/model/tower_map_event_model.h"

namespace Taviolo {

namespace {

using namespace serverproto;

/// A group that answers only what the order reads, and counts how often it is asked.
class FakeGroup final : public IEventGroupModel {
public:
    FakeGroup(uint64_t id, int64_t sortOrder, bool complete)
        : _id(id), _sortOrder(sortOrder), _complete(complete) {}

    uint64_t ContentId() const override { return _id; }
    EventGroupTypes LayoutType() const override { return EventGroupTypes::Normal; }
    std::string NameKey() const override { return {}; }
    std::string DescriptionKey() const override { return {}; }
    std::string ImagePath() const override { return {}; }
    int64_t SortOrder() const override { return _sortOrder; }
    DHudConfig GetHudConfig(const GamedataDomainController&, const CustomHudDataCache&) const override {
        return {};
    }
    std::pair<DateTime, DateTime> GetStartAndEndDateRanges() const override { return {}; }
    bool IsComplete() const override {
        ++CompleteReads;
        return _complete;
    }
    bool ShowTimer() const override { return true; }

    // Mutable because IsComplete is const in the interface and still has to count its calls.
    mutable int CompleteReads = 0;

private:
    uint64_t _id;
    int64_t _sortOrder;
    bool _complete;
};

// Reduces the groups to their ids, so that one comparison checks the whole order.
std::vector<uint64_t> IdsOf(const AEventController::Groups& groups) {
    std::vector<uint64_t> ids;
    for (const auto& group : groups) {
        ids.push_back(group->ContentId());
    }
    return ids;
}

TEST(EventGroupOrder, CompleteGroupsLastThenBySignedSortOrderKeepingTies) {
    // The incomplete groups come first by sort order: 4 at -3, then 3 and 5 tied at 2 in the order
    // they were given, then 2 at 5. Group 6 has the lowest value, -9, but is complete and so
    // follows them, ahead of group 1. Read as unsigned, -3 would sort behind 5.
    AEventController::Groups groups = {New<FakeGroup>(1, 1, true),  New<FakeGroup>(2, 5, false),
                                       New<FakeGroup>(3, 2, false), New<FakeGroup>(4, -3, false),
                                       New<FakeGroup>(5, 2, false), New<FakeGroup>(6, -9, true)};
    AEventController::SortEventGroups(groups);
    EXPECT_EQ(IdsOf(groups), (std::vector<uint64_t>{4, 3, 5, 2, 6, 1}));
}

TEST(EventGroupOrder, ReadsEachGroupsCompletionOnce) {
    AEventController::Groups groups;
    // Sorting 20 groups takes at least 19 comparisons, so a comparator that asked both sides each
    // time would make 38 reads or more where 20 are expected. The remainders mix complete with
    // incomplete groups and give many ties.
    for (uint64_t id = 1; id <= 20; ++id) {
        groups.push_back(New<FakeGroup>(id, static_cast<int64_t>(id % 4), id % 3 == 0));
    }
    AEventController::SortEventGroups(groups);
    for (const auto& group : groups) {
        // The list holds the interface, so the cast is needed to reach the counter. A count of 0
        // fails too.
        EXPECT_EQ(Cast<FakeGroup>(group)->CompleteReads, 1) << group->ContentId();
    }
}

// A failed parse is reported with its text, and the message is returned all the same.
template <class T>
Message<T> Parsed(const std::string& text) {
    const auto message = NewMessage<T>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get())) << text;
    return message;
}

TEST(EventGroupWindow, TimesMeantAsNeverReadAsTheLastDate) {
    const DateTime last = Chronos::FromServerTimestampS(EventExtensions::LAST_SERVER_TIMESTAMP_S);
    struct Case {
        uint64_t Begin;
        uint64_t End;
        DateTime Start;
        DateTime Finish;
    };
    // Both 2^63 and the largest 64-bit value lie beyond what a signed 64-bit number holds and
    // would turn negative if cast. They must give the last date instead, for a start as well as
    // for an end.
    const Case cases[] = {
        {100, 200, Chronos::FromServerTimestampS(100), Chronos::FromServerTimestampS(200)},
        {100, ~uint64_t{0}, Chronos::FromServerTimestampS(100), last},
        {100, uint64_t{1} << 63, Chronos::FromServerTimestampS(100), last},
        {~uint64_t{0}, ~uint64_t{0}, last, last},
    };
    for (const Case& each : cases) {
        const auto group = New<EventGroupModel>(Parsed<EventGroup>("content_id: 1"));
        // Format turns the doubled braces into a plain pair, so the text holds one empty map,
        // which maps(0) needs below.
        const auto tower = Parsed<TowerEvent>(
            Format("content_id: 5 event_group_id: 1 begin_timestamp: {0} end_timestamp: {1} maps {{}}",
                   each.Begin, each.End));
        // The tower and info events carry the same times, so the group's range is that window
        // however the two are combined.
        group->Events.push_back(New<TowerMapEventModel>(tower, Share(tower->maps(0))));
        group->Events.push_back(New<InfoEventModel>(Parsed<InfoEvent>(
            Format("content_id: 6 event_group_id: 1 begin_timestamp: {0} end_timestamp: {1}", each.Begin,
                   each.End))));
        const auto [start, finish] = group->GetStartAndEndDateRanges();
        EXPECT_EQ(start, each.Start) << each.Begin;
        EXPECT_EQ(finish, each.Finish) << each.End;
    }
}

// The range that an event offers, the player's progress towards a goal, and the range expected on
// screen; an empty shown means that the reward is dropped.
struct PersistentCase {
    const char* name;
    LootTag tag;
    uint32_t min;
    uint32_t max;
    uint64_t goal;
    uint64_t count;
    std::optional<std::pair<uint32_t, uint32_t>> shown;
};

TEST(EventTierRewards, PersistentRewardsTrimWhatTheyStillGive) {
    // Loot is limited to goal less count: 10 - 7 leaves 3, so 2 to 5 becomes 2 to 3, and 10 - 9
    // leaves 1, which pulls the minimum down too. With nothing left it is dropped. A goal ignores
    // its own range and shows the remainder at both ends, 10 - 4 = 6, and stays on screen at 0
    // once passed. Other tags ignore the record.
    const PersistentCase cases[] = {
        {"loot with room above the range", PERSISTENT_LOOT, 2, 5, 10, 2, std::pair(2u, 5u)},
        {"loot capped above", PERSISTENT_LOOT, 2, 5, 10, 7, std::pair(2u, 3u)},
        {"loot capped below", PERSISTENT_LOOT, 2, 5, 10, 9, std::pair(1u, 1u)},
        {"loot used up", PERSISTENT_LOOT, 2, 5, 10, 10, std::nullopt},
        {"loot past its goal", PERSISTENT_LOOT, 2, 5, 10, 12, std::nullopt},
        {"goal shows what is left", PERSISTENT_GOAL, 1, 1, 10, 4, std::pair(6u, 6u)},
        {"goal past its goal does not wrap", PERSISTENT_GOAL, 1, 1, 10, 15, std::pair(0u, 0u)},
        {"other rewards are kept", BONUS_LOOT, 2, 5, 10, 10, std::pair(2u, 5u)},
    };
    for (const PersistentCase& test : cases) {
        ItemCountRange range;
        range.set_item_id(7);
        range.set_count_min(test.min);
        range.set_count_max(test.max);
        range.set_loot_tag(test.tag);
        EventStatus status;
        // The record applies because its item and tier match the range's item 7 and the tier 1
        // asked for below.
        PersistentRewards* reward = status.add_persistent_rewards();
        reward->set_item_id(7);
        reward->set_tier_index(1);
        reward->set_goal(test.goal);
        reward->set_reward_count(test.count);

        const auto shown = EventTierListItem::ApplyPersistentReward(range, &status, 1);
        // This must stop the test on a mismatch, as the checks below read the expected pair and it
        // may be empty.
        ASSERT_EQ(shown.has_value(), test.shown.has_value()) << test.name;
        if (shown) {
            EXPECT_EQ(shown->count_min(), test.shown->first) << test.name;
            EXPECT_EQ(shown->count_max(), test.shown->second) << test.name;
        }
        // The event's own range is left as it was.
        EXPECT_EQ(range.count_min(), test.min) << test.name;
    }
}

TEST(EventTierRewards, OnlyTheTiersOwnRecordCounts) {
    ItemCountRange range;
    range.set_item_id(7);
    range.set_count_min(2);
    range.set_count_max(5);
    range.set_loot_tag(PERSISTENT_LOOT);
    EventStatus status;
    PersistentRewards* other = status.add_persistent_rewards();
    other->set_item_id(7);
    // This record is used up, 10 of 10, and would drop the loot if it applied; it belongs to tier
    // 0 while tier 1 is asked for.
    other->set_tier_index(0);
    other->set_goal(10);
    other->set_reward_count(10);
    ASSERT_TRUE(EventTierListItem::ApplyPersistentReward(range, &status, 1).has_value());
    // A null status means that there are no records, so the reward is kept.
    EXPECT_TRUE(EventTierListItem::ApplyPersistentReward(range, nullptr, 0).has_value());
}

}  // namespace

}  // namespace Taviolo
