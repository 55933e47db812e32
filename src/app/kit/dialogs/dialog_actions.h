#pragma once

#include "framework/tessark.h"

namespace Taviolo {

class ADialogView;

/// The player has answered a dialog.
struct DDialogViewAction {
    enum class Type { Cancel, ScrimCancel, ButtonOneClick };

    Ref<ADialogView> View{};
    Type ActionType = Type::Cancel;
};

}  // namespace Taviolo
