#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The daily login page: the month's calendar, today's claim, its bonus and the buy-back of missed days.
class DailyLoginController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(bool showScrim) : ShowScrim(showScrim) {}

        /// Whether the page shows a scrim of its own.
        bool ShowScrim;
    };
};

}  // namespace Taviolo
