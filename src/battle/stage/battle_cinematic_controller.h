#pragma once

#include <string>
#include <vector>

#include "framework/tessark.h"

namespace Taviolo {

/// Plays the battle's cinematics, and tells the engine when they are over.
class BattleCinematicController final : public Object {
public:
    void Initialize();
    void LoadAssets(const std::vector<std::string>& assetIds, Action finished);
    void TickUpdate();
    void Shutdown();

    bool HasBattleEndedCinematic() const;
    void PlayBattleEndedCinematic(Action finished, bool victory);
    void PlayEventCinematic(uint32_t eventIndex, Action finished);
    void PlayExitCinematicForEncounter(uint32_t encounterIndex);
};

}  // namespace Taviolo
