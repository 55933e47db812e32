#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class BattleUnit;

struct DBattleUnitDetailPopupControllerAction {
    enum class ActionType { Close };
    ActionType Action{};
};

/// Lists the effects on one unit of a battle. It makes way for a tutorial's pointer or a tip's highlight.
class BattleUnitDetailPopupController final
    : public APopupController,
      public Handles<DViewShownAction, DBattleUnitDetailPopupControllerAction> {
public:
    /// The side of the screen that the window is on.
    enum class AnchorPos { Left, Right };

    struct Context : ITransitionContext {
        Context(BattleUnitDetailPopupController::AnchorPos anchorPos, Ref<Taviolo::BattleUnit> battleUnit)
            : AnchorPos(anchorPos), BattleUnit(std::move(battleUnit)) {}

        BattleUnitDetailPopupController::AnchorPos AnchorPos;
        Ref<Taviolo::BattleUnit> BattleUnit;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DBattleUnitDetailPopupControllerAction action) override;
};

}  // namespace Taviolo
