#pragma once

#include "events/expedition/board/expedition_board_actions.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// How many rooms of each kind the club has completed on a floor, by the restriction that they require.
class ExpeditionFloorRoomInfoController final : public APopupController,
                                                public Handles<DExpeditionFloorRoomInfoViewAction> {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::ExpFloorProgress> floorProgress,
                Ref<Taviolo::ExpandedRoomTypes> expandedRoomTypes)
            : FloorProgress(std::move(floorProgress)), ExpandedRoomTypes(std::move(expandedRoomTypes)) {}

        /// None when the floor's progress is not known.
        Message<Serverproto::ExpFloorProgress> FloorProgress;
        /// The board's own set, which the board keeps in step with the sections.
        Ref<Taviolo::ExpandedRoomTypes> ExpandedRoomTypes;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    /// The board keeps the sections that are open.
    void HandleDispatchAction(DExpeditionFloorRoomInfoViewAction) override {}

    Ref<Context> _currentContext;
};

}  // namespace Taviolo
