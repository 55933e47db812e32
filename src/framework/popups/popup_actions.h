#pragma once

#include "framework/states/transition_context.h"

namespace Tessark {

class APopupController;

/// Opens a popup over the current feature: `DPopupRequestAction{TypeOf<GiftController>(), context}`. The
/// class may be forward-declared.
struct DPopupRequestAction {
    Type PopupControllerType{};
    Ref<ITransitionContext> Context{};
    /// Called when the popup is ready, or the request has been dropped.
    Action PopupInitializedCallback{};
    /// Decides in place of the check of feature locks and contextual messages.
    Predicate CanShow{};
};

/// A popup asks to be closed.
struct DPopupControllerAction {
    enum class ActionType { Close };

    ActionType Action = ActionType::Close;
    Ref<APopupController> PopupController{};
};

/// The number of open popups has changed.
struct DPopupsActiveAction {
    int ActiveCount = 0;
};

}  // namespace Tessark
