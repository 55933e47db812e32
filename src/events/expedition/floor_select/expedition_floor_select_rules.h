#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo::ExpeditionFloorSelectRules {

/// How the scene presents a floor that opened since the player last looked.
enum class UnlockTypes : int32_t {
    None = 0,
    /// Shown closed, the camera on the floor below, and after the intro the unlock runs up to it.
    FullAnimation = 1,
    /// The camera is placed on the new floor, without animation.
    LookAt = 2,
};

/// Which camera move opens the screen.
enum class Intro {
    /// The zoom-in, after which a new floor is unlocked before the player's eyes.
    ZoomIn,
    /// The flyover of every floor, once a season.
    FirstTime,
    /// The door that opens after the difficulty was chosen; the screen then comes again with the floors.
    DoorOpening,
};

/// The largest floor whose time lies strictly before `now`; 0 when none does.
int HighestAvailableFloor(const Serverproto::ExpeditionDefinition& definition, DateTime now);

/// The whole percent of the club's progress that is shown: rounded down above a half, up below it, so that
/// a run just begun never shows 0 and one nearly done never shows 100.
int ProgressPercent(float progress);

/// The floor the preference keeps as the highest seen: never one that is not open by time yet, so that it
/// is announced again once its time has come.
int SeenHighestFloor(const Serverproto::ExpeditionStatus* status, int highestAvailableFloor);

/// The floor whose entrance stands nearest to the camera rig along the row; on equal distances the lower
/// floor. -1 when there are no entrances.
int FloorInView(const std::vector<float>& entranceXs, float rigX);

/// What the screen found when it loaded.
struct SceneInputs {
    const Serverproto::ExpeditionDefinition* Definition = nullptr;
    /// None while the club has not set out.
    const Serverproto::ExpeditionStatus* Status = nullptr;
    /// Set when a battle has just unlocked this floor and the screen still holds that news.
    std::optional<uint32_t> NewFloorIndex;
    bool OutroSeen = false;
    bool SameSeason = false;
    int PreviousHighestFloor = 0;
    int HighestAvailableFloor = 0;
    int LastVisitedFloor = 0;
};

/// How the scene is set up from them.
struct ScenePlan {
    bool SelectDifficulty = true;
    int NumberOfFloors = 0;
    int InitialFloor = 0;
    /// -1 without a status.
    int HighestUnlockedFloor = -1;
    std::optional<int> UnlockingFloor;
    UnlockTypes UnlockType = UnlockTypes::None;
    Intro Intro = Intro::ZoomIn;
    /// The last visited floor belongs to another season and is to be forgotten.
    bool ResetLastVisitedFloor = false;
    /// The flyover marks this season's floors as seen.
    bool RememberSeason = false;
};

ScenePlan PlanScene(const SceneInputs& inputs);

}  // namespace Taviolo::ExpeditionFloorSelectRules
