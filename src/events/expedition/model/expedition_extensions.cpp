/*
 * Works out what the rest of the expedition code needs from the definition and status messages:
 * analytics names, progress, item counts and which floors are open. The functions keep no state,
 * so the answers depend only on the messages passed in and, for floors, on the current time. A
 * floor passes two gates, the highest floor in the status and its own time in the definition.
 */
#include "events/expedition/model/expedition_extensions.h"

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "events/model/event_extensions.h"

namespace Taviolo::ExpeditionExtensions {

namespace {

// A floor without an entry in the list of times has nothing to wait for, so it counts as not
// waiting.
bool IsWaitingForItsTime(const Definition& definition, int floor) {
    const auto& times = definition.floor_unlock_times();
    return IsValidIndex(times, floor) && !EventExtensions::HasReached(times[floor]);
}

}  // namespace

// Season 3, start 1000 and difficulty 2 give "3_1000_2"; the floor and room names append their own
// parts to this.
std::string expedition_id(const Definition& expedition, const Status& status) {
    return Format("{0}_{1}_{2}", expedition.season_id(), expedition.start_time(), status.difficulty());
}

std::string expedition_floor_id(const Definition& expedition, const Status& status, uint64_t floorID) {
    return Format("{0}_{1}", expedition_id(expedition, status), floorID);
}

std::string expedition_room_id(const Definition& expedition, const Status& status, int floorDepth,
                               int roomIndex) {
    return Format("{0}_{1}_{2}", expedition_id(expedition, status), floorDepth, roomIndex);
}

std::string expedition_floor_id(const Serverproto::ExpeditionClaimRewardResponse& response) {
    return Format("{0}_{1}_{2}_{3}_{4}", response.season_id(), response.season_start_time(),
                  response.difficulty(), response.floor_id(), response.room_index());
}

float ExpeditionProgress(const Status& status) {
    float sum = 0.0f;
    for (const float progress : status.floor_progress()) {
        sum += progress;
    }
    // No floors reported is no progress; analytics take the value as it is and cannot carry a non-number.
    return status.floor_progress().empty() ? 0.0f : sum / static_cast<float>(status.floor_progress_size());
}

// None means that the delta does not mention the item, which is not the same as an entry with a
// count of 0.
std::optional<int64_t> GetItemCount(const Serverproto::InventoryDelta& delta, uint64_t itemID) {
    const auto* item =
        Lists::FindOrNull(delta.items(), [&](const auto& candidate) { return candidate.id() == itemID; });
    return item != nullptr ? std::optional<int64_t>(item->count()) : std::nullopt;
}

bool IsFloorUnlocked(const Definition& definition, const Status& status, int floor) {
    // Compares by value even if the two types differ in sign, where a plain comparison could turn
    // a negative floor into a huge one.
    return std::cmp_less_equal(floor, status.highest_unlocked_floor()) &&
           !IsWaitingForItsTime(definition, floor);
}

int GetHighestUnlockedFloor(const Definition& definition, const Status& status) {
    const auto highest = static_cast<int>(status.highest_unlocked_floor());
    // Stops at the first floor still waiting, whatever comes after it: with the highest at 4 and
    // only floor 2 waiting, the answer is 1. Floors beyond the list of times cannot wait, so the
    // loop need not visit them.
    for (int floor = 0; floor <= highest && floor < definition.floor_unlock_times_size(); ++floor) {
        if (IsWaitingForItsTime(definition, floor)) {
            return floor - 1;
        }
    }
    return highest;
}

}  // namespace Taviolo::ExpeditionExtensions
