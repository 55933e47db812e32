#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/states/transition_context.h"

namespace Tessark {

/// Describes one dialog. Its texts are localized already; empty button texts take the defaults.
class DialogContext : public ITransitionContext {
public:
    struct DCost {
        uint64_t ItemId = 0;
        uint64_t Amount = 0;
    };

    /// How the player may cancel: by a button, by a tap on the scrim, or both.
    enum class CancelTypeEnum { None, ButtonOnly, ScrimOnly, ButtonAndScrim };

    bool CanCancelByButton() const {
        return CancelType == CancelTypeEnum::ButtonOnly || CancelType == CancelTypeEnum::ButtonAndScrim;
    }
    bool CanCancelByScrim() const {
        return CancelType == CancelTypeEnum::ScrimOnly || CancelType == CancelTypeEnum::ButtonAndScrim;
    }

    /// Lets the dialog system recognize a dialog.
    std::string Id;
    std::string TitleText;
    std::string Text;
    std::string CancelText;
    std::string ButtonOneText;
    std::optional<DCost> ButtonOneCost;
    Action Canceled;
    Action ButtonOneClicked;
    CancelTypeEnum CancelType = CancelTypeEnum::None;
    /// What the back key does while a dialog that cannot be cancelled shows; where none is given, the key
    /// leaves it be, as its button is the player's only way on.
    Action BackPressed;
    bool Persist = false;
    bool NeverClose = false;
    bool SwapConfirmAndCancel = false;
};

}  // namespace Tessark
