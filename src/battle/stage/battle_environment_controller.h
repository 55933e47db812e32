#pragma once

#include <string>
#include <vector>

#include "framework/tessark.h"

namespace Taviolo {

/// The scenery of the current encounter, and the battle camera.
class BattleEnvironmentController final : public Object {
public:
    void Initialize();
    void LoadAssets(const std::vector<std::string>& assetIds, Action finished);
    void TickUpdate();
    void Shutdown();

    void PlayVictory();
    /// The height of the ground.
    float CurrentVerticality() const;
    void SetCurrentVerticality(float verticality);
};

}  // namespace Taviolo
