// The stand-in for the battle library: its exported functions, over the sample rules.

#include "battle/services/battle_library.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "sandbox/battle/library_faults.h"
#include "sandbox/battle/skirmish.h"

using namespace Taviolo::Sandbox;

namespace {

struct LibraryBattle {
    std::unique_ptr<Skirmish> Rules;
    bool HasBegun = false;
    std::string Results;
    /// Empty while all is well.
    std::string FatalError;
};

std::map<int32_t, LibraryBattle> s_battles;
int32_t s_nextBattleId = 0;

/// Asked for by a test, which runs on another thread than the library's updates.
std::mutex s_faultMutex;
std::optional<std::string> s_pendingFault;
std::optional<BattleLib_UpdateResult> s_pendingReport;

/// An id that names no battle gives one that has failed.
LibraryBattle& Find(int32_t battleId) {
    static LibraryBattle s_unknown{nullptr, false, "", "there is no such battle"};
    const auto found = s_battles.find(battleId);
    return found != s_battles.end() ? found->second : s_unknown;
}

}  // namespace

int32_t Battle_GetVersion() {
    return 1;
}

int32_t Battle_Init(int32_t* battleId) {
    *battleId = s_nextBattleId++;
    return s_battles.try_emplace(*battleId).second;
}

void Battle_Bootstrap(int32_t battleId, const char* script, int32_t, const char* bootstrap,
                      int32_t bootstrapLength, int32_t) {
    LibraryBattle& battle = Find(battleId);
    BattleLib_Bootstrap setup;
    if (script == nullptr || !setup.ParseFromArray(bootstrap, bootstrapLength)) {
        battle.FatalError = script == nullptr ? "there is no script" : "the bootstrap is damaged";
        return;
    }
    const uint64_t id = setup.battle_id();
    try {
        battle.Rules = std::make_unique<Skirmish>(std::move(setup), HintsOf(script, id));
    } catch (const std::invalid_argument& error) {
        battle.FatalError = error.what();
    }
}

void Battle_Begin(int32_t battleId) {
    LibraryBattle& battle = Find(battleId);
    battle.HasBegun = battle.Rules != nullptr;
}

void Battle_HandlePlayerMessage(int32_t battleId, uint8_t playerId, const char* message, int32_t offset,
                                int32_t length) {
    LibraryBattle& battle = Find(battleId);
    BattleLib_PlayerMessage input;
    if (battle.Rules && input.ParseFromArray(message + offset, length)) {
        battle.Rules->Receive(playerId, input);
    }
}

void Battle_Update(int32_t battleId, float, float, int64_t) {
    LibraryBattle& battle = Find(battleId);
    {
        const std::lock_guard lock(s_faultMutex);
        if (s_pendingFault && battle.HasBegun) {
            battle.FatalError = *std::exchange(s_pendingFault, std::nullopt);
            return;
        }
        if (s_pendingReport && battle.HasBegun) {
            battle.Rules->Report(*std::exchange(s_pendingReport, std::nullopt));
        }
    }
    if (battle.HasBegun) {
        battle.Results = battle.Rules->Advance().SerializeAsString();
    }
}

const char* Battle_GetUpdateResultBuffer(int32_t battleId, int32_t* length) {
    const std::string& results = Find(battleId).Results;
    *length = static_cast<int32_t>(results.size());
    return results.empty() ? nullptr : results.data();
}

void Battle_FinishedReadingBuffer(int32_t battleId) {
    Find(battleId).Results.clear();
}

int32_t Battle_HadFatalError(int32_t battleId) {
    return !Find(battleId).FatalError.empty();
}

const char* Battle_GetLastFatalError(int32_t battleId) {
    return Find(battleId).FatalError.c_str();
}

uint32_t Battle_GetTotalMem(int32_t battleId) {
    return static_cast<uint32_t>(sizeof(Skirmish) + Find(battleId).Results.capacity());
}

void Battle_Shutdown(int32_t battleId) {
    s_battles.erase(battleId);
}

void Battle_ShutdownAll() {
    s_battles.clear();
    const std::lock_guard lock(s_faultMutex);
    s_pendingReport.reset();
}

void Taviolo::Sandbox::FailLibraryBattles(std::string error) {
    const std::lock_guard lock(s_faultMutex);
    s_pendingFault = std::move(error);
}

void Taviolo::Sandbox::ReportFromLibraryBattles(const BattleLib_UpdateResult& result) {
    const std::lock_guard lock(s_faultMutex);
    s_pendingReport = result;
}
