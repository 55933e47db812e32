#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// Explains the season pass, as its template tells it. It opens without a context.
class PassportSeasonInfoController final : public APopupController {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
};

}  // namespace Taviolo
