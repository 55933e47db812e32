#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

class HudController;
class UnitPromotionCelebrationView;
class ViewSequencerController;

/// Celebrates a promotion: the new star, the level, and the power and main stats counting up from what they
/// were. The top bar is hidden while it is open.
class UnitPromotionCelebrationController final : public APopupController {
public:
    struct DStats {
        explicit DStats(const Serverproto::Unit& unit)
            : Offense(unit.offense()),
              Defense(unit.defense()),
              Health(unit.health()),
              Power(unit.power_rating()),
              Rarity(unit.rarity()),
              Level(unit.level()) {}

        uint64_t Offense;
        uint64_t Defense;
        uint64_t Health;
        uint64_t Power;
        uint64_t Rarity;
        uint64_t Level;
    };

    struct Context : ITransitionContext {
        Context(const Serverproto::Unit& oldUnit, const Serverproto::Unit& newUnit)
            : OldStats(oldUnit), NewStats(newUnit) {}

        DStats OldStats;
        DStats NewStats;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    bool ShouldBeRestoredFromHistory() const override { return false; }

private:
    Inject<ViewSequencerController> _viewSequencerController{this};
    Inject<HudController> _hudController{this};
    Ref<UnitPromotionCelebrationView> _celebrationView;
};

}  // namespace Taviolo
