#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo::ExpeditionExtensions {

using Definition = Serverproto::ExpeditionDefinition;
using Status = Serverproto::ExpeditionStatus;

// How analytics name a run, a floor and a room: "season_start_difficulty_floor_room".
std::string expedition_id(const Definition& expedition, const Status& status);
std::string expedition_floor_id(const Definition& expedition, const Status& status, uint64_t floorID);
std::string expedition_room_id(const Definition& expedition, const Status& status, int floorDepth,
                               int roomIndex);
/// Names the room whose reward was claimed.
std::string expedition_floor_id(const Serverproto::ExpeditionClaimRewardResponse& response);

/// The mean progress of the floors, from 0 to 1.
float ExpeditionProgress(const Status& status);
std::optional<int64_t> GetItemCount(const Serverproto::InventoryDelta& delta, uint64_t itemID);

/// A floor opens when the club has reached it and its time, if it has one, has come.
bool IsFloorUnlocked(const Definition& definition, const Status& status, int floor);
/// -1 while the first floor still waits for its time.
int GetHighestUnlockedFloor(const Definition& definition, const Status& status);

}  // namespace Taviolo::ExpeditionExtensions
