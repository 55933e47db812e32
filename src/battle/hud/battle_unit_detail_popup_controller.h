#pragma once

#include "battle/model/battle_records.h"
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
        Context(BattleUnitDetailPopupController::AnchorPos anchorPos, Ref<Taviolo::BattleUnit> battleUnit);

        BattleUnitDetailPopupController::AnchorPos AnchorPos;
        Ref<Taviolo::BattleUnit> BattleUnit;
        /// The record of the unit as it was asked for. The stage hands a fallen unit's object to a later
        /// unit, which the window must not pass off as the one that was pressed.
        Message<BattleBootstrap::Unit> UnitData;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DBattleUnitDetailPopupControllerAction action) override;
};

}  // namespace Taviolo
