#pragma once

#include <cstdint>

// The functions that the battle library, vrel-battle, exports. Truth values are integers. The client never
// calls it from two threads at once.
extern "C" {

int32_t Battle_GetVersion();

/// Makes a battle, whose id serves in all later calls.
int32_t Battle_Init(int32_t* battleId);
/// Loads the rules and a serialized `BattleLib_Bootstrap`. A failure shows as a fatal error.
void Battle_Bootstrap(int32_t battleId, const char* script, int32_t scriptLength, const char* bootstrap,
                      int32_t bootstrapLength, int32_t debug);
void Battle_Begin(int32_t battleId);

/// Takes one serialized `BattleLib_PlayerMessage`.
void Battle_HandlePlayerMessage(int32_t battleId, uint8_t playerId, const char* message, int32_t offset,
                                int32_t length);
void Battle_Update(int32_t battleId, float deltaS, float unscaledDeltaS, int64_t unixTimeS);
/// The update's serialized `BattleLib_UpdateResultList`, or null. Good until `Battle_FinishedReadingBuffer`.
const char* Battle_GetUpdateResultBuffer(int32_t battleId, int32_t* length);
void Battle_FinishedReadingBuffer(int32_t battleId);

/// Whether the battle cannot go on.
int32_t Battle_HadFatalError(int32_t battleId);
/// May be null. Copy it at once.
const char* Battle_GetLastFatalError(int32_t battleId);
uint32_t Battle_GetTotalMem(int32_t battleId);

void Battle_Shutdown(int32_t battleId);
void Battle_ShutdownAll();
}
