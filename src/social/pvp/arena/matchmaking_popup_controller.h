#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// Shows that a match is being searched for, and offers to cancel.
class MatchmakingPopupController : public APopupController {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(std::string matchmakingText) : MatchmakingText(std::move(matchmakingText)) {}

        std::string MatchmakingText;
    };
};

}  // namespace Taviolo
