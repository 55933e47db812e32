#pragma once

#include "framework/features/feature_controller.h"

namespace Taviolo {

/// The battle's HUD. It dispatches `DBattleViewControllerAction` when its views have loaded.
class BattleViewController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;
    void Shutdown() override;
};

}  // namespace Taviolo
