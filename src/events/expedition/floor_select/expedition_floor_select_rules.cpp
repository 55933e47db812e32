/*
 * Turns server data and remembered values into what the floor screen shows, with plain functions
 * that keep no state. PlanScene makes the main decision: it takes one bundle of inputs and returns
 * a plan holding the floor counts, the floor to unlock and the opening camera move. Floors are
 * zero-based indices throughout, and a floor counts as open only when the club has reached it and
 * its time has come.
 */
#include "events/expedition/floor_select/expedition_floor_select_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scalar.h"
#include "framework/time/chronos.h"

namespace Taviolo::ExpeditionFloorSelectRules {

namespace {

int NumberOfFloors(const Serverproto::ExpeditionDefinition& definition,
                   const Serverproto::ExpeditionStatus& status) {
    const auto& levels = definition.difficulty_levels();
    // The difficulty indexes the level list, so one beyond its end yields no floors instead of an
    // out-of-range read; std::cmp_greater_equal compares by value whatever the signedness of the
    // two sides.
    if (std::cmp_greater_equal(status.difficulty(), levels.size())) {
        return 0;
    }
    return static_cast<int>(levels[static_cast<int>(status.difficulty())].num_floors());
}

}  // namespace

int HighestAvailableFloor(const Serverproto::ExpeditionDefinition& definition, DateTime now) {
    int highest = 0;
    // Runs through the whole list without stopping at the first future time, so a later floor that
    // is already open still counts.
    for (int floor = 0; floor < definition.floor_unlock_times_size(); ++floor) {
        if (Chronos::FromServerTimestampS(definition.floor_unlock_times(floor)) < now) {
            highest = floor;
        }
    }
    return highest;
}

int ProgressPercent(float progress) {
    // A share from the server that is no number or endless would make the whole number undefined.
    progress = Math::Clamp01(progress);
    const float percent = progress * 100.0f;
    // 0.004 becomes 0.4 and shows as 1, while 0.996 becomes 99.6 and shows as 99; exactly 0 and 1
    // still give 0 and 100.
    return static_cast<int>(progress > 0.5f ? std::floor(percent) : std::ceil(percent));
}

int SeenHighestFloor(const Serverproto::ExpeditionStatus* status, int highestAvailableFloor) {
    const int64_t reached = status ? static_cast<int64_t>(status->highest_unlocked_floor()) : 0;
    // With floor 5 reached but only floor 3 open by time, the result is 3. The comparison is done
    // in 64 bits so that a large server value can't turn negative first.
    return static_cast<int>(std::min<int64_t>(reached, highestAvailableFloor));
}

int FloorInView(const std::vector<float>& entranceXs, float rigX) {
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (int floor = 0; floor < static_cast<int>(entranceXs.size()); ++floor) {
        const float distance = std::abs(entranceXs[static_cast<size_t>(floor)] - rigX);
        // The negative index lets the first entrance in unconditionally; the strict comparison
        // then keeps the lower floor on a tie.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = floor;
            nearestDistance = distance;
        }
    }
    return nearest;
}

ScenePlan PlanScene(const SceneInputs& inputs) {
    ScenePlan plan;
    const Serverproto::ExpeditionStatus* status = inputs.Status;
    const bool started = status != nullptr;
    plan.SelectDifficulty = !started || !inputs.OutroSeen;
    if (started && inputs.Definition) {
        plan.NumberOfFloors = NumberOfFloors(*inputs.Definition, *status);
    }
    if (inputs.NewFloorIndex) {
        // A battle has just opened the floor; the screen turns straight to it.
        plan.UnlockingFloor = static_cast<int>(*inputs.NewFloorIndex);
        plan.UnlockType = inputs.HighestAvailableFloor < *plan.UnlockingFloor ? UnlockTypes::LookAt
                                                                              : UnlockTypes::FullAnimation;
        plan.InitialFloor = 0;
    } else {
        // The floor is set even if its time has not come, but the type then stays None.
        if (started && std::cmp_greater(status->highest_unlocked_floor(), inputs.PreviousHighestFloor)) {
            plan.UnlockingFloor = static_cast<int>(status->highest_unlocked_floor());
            if (inputs.HighestAvailableFloor >= *plan.UnlockingFloor) {
                plan.UnlockType = UnlockTypes::FullAnimation;
            }
        }
        if (inputs.SameSeason) {
            plan.InitialFloor = inputs.LastVisitedFloor;
        } else {
            plan.ResetLastVisitedFloor = true;
        }
    }
    plan.HighestUnlockedFloor = started ? static_cast<int>(std::min<int64_t>(status->highest_unlocked_floor(),
                                                                             inputs.HighestAvailableFloor))
                                        : -1;
    if (!started) {
        plan.Intro = Intro::ZoomIn;
    } else if (!inputs.OutroSeen) {
        // Tested before the season, so RememberSeason stays false until the door has been seen and
        // the flyover is still to come.
        plan.Intro = Intro::DoorOpening;
    } else if (inputs.SameSeason) {
        plan.Intro = Intro::ZoomIn;
    } else {
        plan.Intro = Intro::FirstTime;
        plan.RememberSeason = true;
        // The flyover shows every floor as it stands: a floor prepared for an unlock would stay closed, with
        // no animation to open it.
        plan.UnlockingFloor.reset();
        plan.UnlockType = UnlockTypes::None;
    }
    return plan;
}

}  // namespace Taviolo::ExpeditionFloorSelectRules
